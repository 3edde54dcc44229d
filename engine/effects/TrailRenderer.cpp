/*
 * Keeps the trail in a fixed ring of kMaxPoints: Update drops expired points at the head, then
 * appends the present position behind the newest.
 */
#include "engine/effects/TrailRenderer.h"

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace orbit {

void TrailRenderer::Clear() {
    _head = 0;
    _count = 0;
}

void TrailRenderer::OnEnable() {
    Clear();
}
void TrailRenderer::OnDisable() {
    Clear();
}

void TrailRenderer::Update() {
    if (!Application::isDrawn()) return;
    float now = Time::time();
    while (_count > 0 && now - _points[_head].at > time) {
        _head = (_head + 1) % kMaxPoints;
        --_count;
    }
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    if (_count == kMaxPoints) {
        _head = (_head + 1) % kMaxPoints;
        --_count;
    }
    _points[(_head + _count) % kMaxPoints] = {transform().position(), now};
    ++_count;
}

} // namespace orbit
