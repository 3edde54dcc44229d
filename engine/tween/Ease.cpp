#include "engine/tween/Ease.h"

namespace orbit {

float Evaluate(Ease, float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

} // namespace orbit
