/*
 * Builds a sequence's timeline by resolving the handle, checking the record and letting the engine
 * link each child in. timelineEnd is where the next appended item goes, and lastAt is where Join
 * places its tween. No item is added once the sequence has advanced past time zero.
 */
#include "engine/tween/Sequence.h"

#include "engine/Debug.h"
#include "engine/tween/TweenEngine.h"

namespace orbit {

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenEngine* engine = Resolve();
    TweenEngine::Record* s = (engine ? engine->Buildable(_slot, _generation) : nullptr);
    if (!s) return *this;
    TweenEngine* childEngine = tween.Resolve();
    if (childEngine != engine) return *this;
    TweenEngine::Record* c = engine->Find(tween._slot, tween._generation);
    // The child must be alive, not this sequence itself, not held by another sequence and still at
    // position 0, so the sequence can drive it from its own beginning.
    if (!c || c == s || c->nested || c->position > 0.0) {
        Debug::LogWarning("Sequence: a tween can join one sequence only, before it has run.");
        return *this;
    }
    engine->AddToSequence(_slot, tween._slot, atSeconds > 0.0f ? atSeconds : 0.0f);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenEngine* engine = Resolve();
    if (!engine) return *this;
    float at = engine->Find(_slot, _generation)->timelineEnd;
    // Insert may refuse the tween, so lastAt moves only when the item count grew and a later Join
    // still lines up with a tween that was placed.
    std::size_t before = engine->Find(_slot, _generation)->items.size();
    Insert(at, tween);
    TweenEngine::Record* s = engine->Find(_slot, _generation);
    if (s->items.size() > before) s->lastAt = at;
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenEngine* engine = Resolve();
    if (!engine) return *this;
    return Insert(engine->Find(_slot, _generation)->lastAt, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenEngine* engine = Resolve();
    TweenEngine::Record* s = (engine ? engine->Buildable(_slot, _generation) : nullptr);
    if (!s || seconds <= 0.0f) return *this;
    // The gap becomes the last placed item: with timelineEnd 2 and seconds 1, a following Join
    // starts at 2 and a following Append at 3.
    s->lastAt = s->timelineEnd;
    s->timelineEnd += seconds;
    s->duration = s->timelineEnd;
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenEngine* engine = Resolve();
    if (!engine || !engine->Buildable(_slot, _generation)) return *this;
    // The callback is a zero-length record, so it lengthens the timeline only when placed beyond
    // its present end.
    std::uint32_t slot = engine->Allocate(TweenEngine::Kind::Callback, 0.0f);
    engine->_records[slot].onComplete = std::move(callback);
    engine->AddToSequence(_slot, slot, atSeconds > 0.0f ? atSeconds : 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenEngine* engine = Resolve();
    if (!engine) return *this;
    float at = engine->Find(_slot, _generation)->timelineEnd;
    InsertCallback(at, std::move(callback));
    engine->Find(_slot, _generation)->lastAt = at;
    return *this;
}

float Sequence::Duration() const {
    TweenEngine* engine = Resolve();
    return engine ? engine->Find(_slot, _generation)->timelineEnd : 0.0f;
}

} // namespace orbit
