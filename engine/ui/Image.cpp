#include "engine/ui/Image.h"

#include <cmath>

#include "engine/Mathf.h"

namespace orbit {

// NaN is tested first, since comparisons cannot clamp it reliably.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace orbit
