#pragma once
// How many events each install may send: a bucket of `burst` events per install, refilled at
// `perSecond`, on the collector's own clock. A batch is taken whole or not at all, so a client told
// to wait (429) sends the same batch again later and loses nothing. At most `maxInstalls` buckets
// are kept; the longest idle go first (a forgotten install starts with a full bucket).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class InstallRateLimiter {
public:
    InstallRateLimiter(double perSecond = 50, double burst = 5000, std::size_t maxInstalls = 100000);

    // 0 when `events` may go now (and they are taken); else the seconds to wait.
    int Take(const std::map<std::string, int>& eventsByInstall, double nowSeconds);

private:
    struct Bucket {
        double tokens = 0;
        double updated = 0;
    };
    Bucket& Of(const std::string& install, double nowSeconds);

    double _perSecond;
    double _burst;
    std::size_t _maxInstalls;
    std::mutex _mutex;
    std::map<std::string, Bucket> _buckets;
};
