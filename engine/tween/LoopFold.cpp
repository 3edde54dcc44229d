#include "engine/tween/LoopFold.h"

#include <limits>

namespace orbit {

void LoopFold::Refold(double local, float duration) {
    _duration = duration;
    _loop = LoopAt(local, duration);
    _low = Begins(_loop, duration);
    _high = Begins(_loop + 1, duration);
}

double LoopFold::Begins(int loop, float duration) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (loop <= 0) return -kInfinity;
    // The product is the edge itself while it is exact (a float duration times a loop count below
    // 2^29); past that it rounds, and since the division is monotonic, a walk down below the
    // product and back up finds the first time that reaches the loop either way.
    double x = static_cast<double>(loop) * static_cast<double>(duration);
    while (LoopAt(x, duration) >= loop)
        x = std::nextafter(x, -kInfinity);
    do
        x = std::nextafter(x, kInfinity);
    while (LoopAt(x, duration) < loop);
    return x;
}

} // namespace orbit
