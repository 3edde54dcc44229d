#include "engine/tween/Tweens.h"

#include "engine/Transform.h"

namespace orbit {

Tween Tweens::Move(Transform&, Vector3, float) { return {}; }
Tween Tweens::MoveLocal(Transform&, Vector3, float) { return {}; }
Tween Tweens::MoveX(Transform&, float, float) { return {}; }
Tween Tweens::MoveY(Transform&, float, float) { return {}; }
Tween Tweens::MoveZ(Transform&, float, float) { return {}; }
Tween Tweens::MoveLocalX(Transform&, float, float) { return {}; }
Tween Tweens::MoveLocalY(Transform&, float, float) { return {}; }
Tween Tweens::MoveLocalZ(Transform&, float, float) { return {}; }
Tween Tweens::Rotate(Transform&, Vector3, float, RotateMode) { return {}; }
Tween Tweens::RotateLocal(Transform&, Vector3, float, RotateMode) { return {}; }
Tween Tweens::Scale(Transform&, Vector3, float) { return {}; }
Tween Tweens::Scale(Transform&, float, float) { return {}; }
Tween Tweens::ShakeScale(Transform&, float, Vector3, int, float, bool) { return {}; }
Tween Tweens::Path(Transform&, std::vector<Vector3>, float, PathType, PathMode, int) { return {}; }
Tween Tweens::PathLocal(Transform&, std::vector<Vector3>, float, PathType, PathMode, int) { return {}; }
Tween Tweens::To(std::function<float()>, std::function<void(float)>, float, float, const Object*) { return {}; }
Tween Tweens::To(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, const Object*) { return {}; }
Tween Tweens::To(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, const Object*) { return {}; }
Tween Tweens::To(std::function<Color()>, std::function<void(Color)>, Color, float, const Object*) { return {}; }
Tween Tweens::Value(float, float, float, std::function<void(float)>) { return {}; }
Sequence Tweens::NewSequence() { return {}; }
int Tweens::Kill(const Object&, bool) { return 0; }
int Tweens::Kill(const Transform&, bool) { return 0; }
void Tweens::KillAll(bool) {}
bool Tweens::IsTweening(const Object&) { return false; }
bool Tweens::IsTweening(const Transform&) { return false; }
int Tweens::ActiveCount() { return 0; }

} // namespace orbit
