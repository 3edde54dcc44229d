#include "engine/tween/TweenEngine.h"

namespace orbit {

TweenEngine::TweenEngine() : _serial(0) {}
TweenEngine::~TweenEngine() = default;
void TweenEngine::Step(Scene&) {}
void TweenEngine::OnSceneUnloaded() {}
TweenEngine* TweenEngine::Current() { return nullptr; }
int TweenEngine::Kill(const Object&, bool) { return 0; }
void TweenEngine::KillAll(bool) {}
bool TweenEngine::IsTweening(const Object&) const { return false; }
int TweenEngine::activeCount() const { return 0; }

} // namespace orbit
