/*
 * Does the token arithmetic for one install's bucket and keeps no bucket itself: Refill brings it
 * up to date, then Wait judges the batch.
 */
#include "app/core/live/InstallRateLimiter.h"

#include <algorithm>
#include <cmath>

// The lower bounds keep the divisions by the rate defined and let a single event always fit.
InstallRateLimiter::InstallRateLimiter(double perSecond, double burst)
    : _perSecond(std::max(perSecond, 1e-9)), _burst(std::max(burst, 1.0)) {}

InstallRateLimiter::Bucket InstallRateLimiter::Refill(const std::optional<Bucket>& kept,
                                                      std::int64_t nowMs) const {
    if (!kept) return {_burst, nowMs};
    const double elapsed = static_cast<double>(std::max<std::int64_t>(nowMs - kept->updatedMs, 0)) / 1000.0;
    // Keeping the later time stops a clock that went back from refilling the same span twice.
    return {std::min(_burst, kept->tokens + elapsed * _perSecond), std::max(nowMs, kept->updatedMs)};
}

double InstallRateLimiter::Wait(const Bucket& bucket, int count) const {
    // A batch larger than the whole bucket could never go: it waits for a full bucket instead.
    const double need = std::min<double>(count, _burst);
    return bucket.tokens >= need ? 0.0 : (need - bucket.tokens) / _perSecond;
}

std::int64_t InstallRateLimiter::FullAfterMs() const {
    return static_cast<std::int64_t>(std::ceil(_burst / _perSecond * 1000.0));
}
