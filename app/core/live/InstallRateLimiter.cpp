#include "app/core/live/InstallRateLimiter.h"

#include <algorithm>
#include <cmath>

InstallRateLimiter::InstallRateLimiter(double perSecond, double burst, std::size_t maxInstalls)
    : _perSecond(perSecond), _burst(burst), _maxInstalls(maxInstalls) {}

InstallRateLimiter::Bucket& InstallRateLimiter::Of(const std::string& install, double nowSeconds) {
    auto it = _buckets.find(install);
    if (it == _buckets.end()) {
        if (_buckets.size() >= _maxInstalls) {
            const auto idlest =
                std::min_element(_buckets.begin(), _buckets.end(), [](const auto& a, const auto& b) {
                    return a.second.updated < b.second.updated;
                });
            _buckets.erase(idlest);
        }
        it = _buckets.emplace(install, Bucket{_burst, nowSeconds}).first;
    }
    Bucket& bucket = it->second;
    bucket.tokens = std::min(_burst, bucket.tokens + (nowSeconds - bucket.updated) * _perSecond);
    bucket.updated = nowSeconds;
    return bucket;
}

int InstallRateLimiter::Take(const std::map<std::string, int>& eventsByInstall, double nowSeconds) {
    std::lock_guard lock(_mutex);
    double wait = 0;
    for (const auto& [install, count] : eventsByInstall) {
        const Bucket& bucket = Of(install, nowSeconds);
        // A batch larger than the whole bucket could never go: it waits for a full bucket instead.
        const double need = std::min<double>(count, _burst);
        if (bucket.tokens < need) wait = std::max(wait, (need - bucket.tokens) / _perSecond);
    }
    if (wait > 0) return std::max(1, static_cast<int>(std::ceil(wait)));
    for (const auto& [install, count] : eventsByInstall) {
        Bucket& bucket = _buckets[install];
        bucket.tokens = std::max(0.0, bucket.tokens - count);
    }
    return 0;
}
