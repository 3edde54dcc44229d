/*
 * Rounds the raw step span / count up to a round one.
 */
#include "app/core/sim/NiceStep.h"

#include <cmath>
#include <initializer_list>

double NiceStep(double span, int count) {
    if (span <= 0) return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Span 70 over 5 gives raw 14 and power 10, so 20; raw 7 gives 10.
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}
