#include "engine/tween/Sequence.h"

namespace orbit {

Sequence& Sequence::Append(Tween) { return *this; }
Sequence& Sequence::Join(Tween) { return *this; }
Sequence& Sequence::Insert(float, Tween) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::InsertCallback(float, std::function<void()>) { return *this; }
float Sequence::Duration() const { return 0.0f; }

} // namespace orbit
