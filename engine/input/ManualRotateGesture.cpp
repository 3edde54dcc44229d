/*
 * Scales the amount to degrees, limits the vertical part and applies each nonzero turn to the
 * target.
 */
#include "engine/input/ManualRotateGesture.h"

#include "engine/Mathf.h"

namespace orbit {

bool ManualRotateGesture::Rotate(const Vector2& amount) {
    if (!isActiveAndEnabled()) return false;
    float ax = amount.x * xMultiplier;
    float ay = amount.y * yMultiplier;
    // With maxY 80 and 75 accumulated, a turn of 10 is cut to 5.
    if (limitY) ay = Mathf::Clamp(_accumulatedY + ay, minY, maxY) - _accumulatedY;
    _accumulatedY += ay;
    Transform& t = targetTransform();
    if (ax != 0.0f) t.Rotate(xAxis, ax, xSpace);
    if (ay != 0.0f) t.Rotate(yAxis, ay, ySpace);
    return ax != 0.0f || ay != 0.0f;
}

} // namespace orbit
