#pragma once
// A tween made of tweens placed on one timeline. Append places a tween after everything so far,
// Join alongside the last appended/joined one, Insert at a given time. A tween put into a
// sequence stops running on its own: the sequence drives it (its delay shifts it on the timeline,
// its loops must be finite). The sequence's ease applies to its whole timeline (default Linear).
// A sequence dies quietly, without OnComplete, when the target of one of its tweens is destroyed
// or killed through Tweens::Kill(target).
#include <functional>

#include "engine/tween/Tween.h"

namespace orbit {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetRealTime(bool realTime = true) {
        Tween::SetRealTime(realTime);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

    // Length of one loop of the timeline, in seconds.
    float Duration() const;

private:
    friend class TweenEngine;
    friend class Tweens;
    explicit Sequence(const Tween& handle) : Tween(handle) {}
};

} // namespace orbit
