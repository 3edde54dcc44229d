#pragma once
// How many events each install may send: a bucket of `burst` events per install, refilled at
// `perSecond`, on the collectors' own clock (never the device's). The buckets are kept in the event
// store, so every collector writing into one store draws on the same bucket of an install. A batch is
// taken whole or not at all, so a client told to wait (429) sends the same batch again later and
// loses nothing. This class is the arithmetic; EventStore::Add keeps the buckets.
#include <cstdint>
#include <optional>

class InstallRateLimiter {
public:
    struct Bucket {
        double tokens = 0;
        std::int64_t updatedMs = 0;
    };

    InstallRateLimiter(double perSecond = 50, double burst = 5000);

    // The bucket as kept (a full one for an install not kept) refilled up to `nowMs`. A clock that
    // went back refills nothing.
    Bucket Refill(const std::optional<Bucket>& kept, std::int64_t nowMs) const;
    // Seconds until `count` events may go from `bucket`; 0: now.
    double Wait(const Bucket& bucket, int count) const;
    // A bucket left alone this long is full again, so forgetting it changes nothing.
    std::int64_t FullAfterMs() const;

private:
    double _perSecond;
    double _burst;
};
