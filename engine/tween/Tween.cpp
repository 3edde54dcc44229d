#include "engine/tween/Tween.h"

namespace orbit {

Tween& Tween::SetEase(Ease) { return *this; }
Tween& Tween::SetDelay(float) { return *this; }
Tween& Tween::SetLoops(int, LoopType) { return *this; }
Tween& Tween::SetRealTime(bool) { return *this; }
Tween& Tween::SetRelative(bool) { return *this; }
Tween& Tween::OnComplete(std::function<void()>) { return *this; }
void Tween::Kill(bool) {}
void Tween::Complete() {}
void Tween::Pause() {}
void Tween::Play() {}
bool Tween::IsActive() const { return false; }
bool Tween::IsPlaying() const { return false; }
float Tween::ElapsedPercentage(bool) const { return 0.0f; }
TweenEngine* Tween::Resolve() const { return nullptr; }

} // namespace orbit
