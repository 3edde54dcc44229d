// A long stretch of play across level changes under AddressSanitizer and UndefinedBehaviorSanitizer
// (any report ends the run), with the heap measured every simulated minute: the peak of the last
// simulated hour must not pass the peak of the first - pools, caches, recorders and logs stay
// bounded however long the game runs.
//
// CI soaks two simulated hours at full speed; a day by hand:
//   ORBIT_SOAK_HOURS=24 ctest --preset debug -L soak
// Diagnostics: ORBIT_SOAK_MEMORY=1 (save.db in memory), ORBIT_SOAK_PROFILE=1 (live heap by
// allocation site at the end), ORBIT_SOAK_SHOW_LOG=1 (the log of the last simulated minute).
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/effects/AudioListener.h"
#include "game/core/CurrencyManager.h"
#include "game/level/LevelManager.h"
#include "game/services/LocalPublisherServices.h"
#include "game/services/PublisherServices.h"
#include "reliability/GameRun.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORBIT_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIT_SOAK_ASAN 1
#endif
#endif
#ifdef ORBIT_SOAK_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer runtime's own count
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_contexts);
#endif

namespace {

// Bytes the program holds on the heap now: the sanitizer's allocator knows them exactly (its
// quarantine of freed blocks is not counted); without it, what malloc reports in use.
std::size_t HeapInUse() {
#ifdef ORBIT_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double SoakHours() {
    const char* text = std::getenv("ORBIT_SOAK_HOURS");
    const double hours = text && *text ? std::strtod(text, nullptr) : 2.0;
    return hours >= 2.0 ? hours : 2.0; // a first and a last hour that are not the same
}

// Cheap levels so a few hours of honest play cross many level changes; offers on so their pools
// and timers run too. Interstitials stay off: the simulated network records every call it gets.
const char* kRemote = R"({"phase_prices":"400*900*1500","double_income_active":true,"auto_boost_active":true,
  "special_ball_active":true,"last_merged_active":true,"is_interstitial_active":false,"rate_us_active":true,
  "double_income_offer_time":60,"auto_boost_start_time":90,"special_ball_start_time":120})";

} // namespace

TEST(Soak, MemoryOfTheLastHourStaysWithinTheFirst) {
    const double hours = SoakHours();
    const long long minutes = static_cast<long long>(hours * 60.0);
    orbit::LogCapture log; // the game's own log lines would fill the test output; also bounded below
    reliability::GameRun game(kRemote, /*onDisk=*/std::getenv("ORBIT_SOAK_MEMORY") == nullptr);
    ASSERT_TRUE(game.OpenGame());

    std::vector<std::size_t> hourPeak(static_cast<std::size_t>((minutes + 59) / 60), 0);
    std::size_t atStart = 0, atEnd = 0;
    int levelChanges = 0, purchases = 0;
    const int firstLevel = LevelManager::GetCurrentLevel();
    for (long long minute = 0; minute < minutes; ++minute) {
        for (int second = 0; second < 60; ++second) {
            game.Frames(60);
            // A player who buys whatever is affordable, wins and goes on, and takes every offer.
            for (const std::string& name : reliability::PricedButtons())
                if (name != "NextLevelButton" && game.Tap(name)) ++purchases;
            if (second % 10 == 0) {
                const int before = LevelManager::GetCurrentLevel();
                game.Tap("NextLevelButton");
                game.Frames(2);
                game.Tap("ContinueButton");
                game.Frames(2);
                game.Tap("PlayButton");
                if (LevelManager::GetCurrentLevel() != before) ++levelChanges;
            }
        }
        if (minute == minutes - 1 && std::getenv("ORBIT_SOAK_SHOW_LOG"))
            for (const auto& line : log.Lines()) std::cout << "log: " << line.text << '\n';
        log.Clear();
        // The recorders are test aids with caps of their own (the newest 10,000 analytics events,
        // 256 audio calls); at a few entries a minute they fill over hours or days, so they are
        // emptied here to measure everything else.
        if (auto* local = dynamic_cast<LocalPublisherServices*>(&PublisherServices::Instance()))
            local->analytics().ClearRecorded();
        orbit::AudioListener::recorder().Clear();
        const std::size_t now = HeapInUse();
        if (minute == 0) atStart = now;
        atEnd = now;
        std::size_t& peak = hourPeak[static_cast<std::size_t>(minute / 60)];
        peak = std::max(peak, now);
    }

    std::cout << "soak: " << hours << " simulated hours (" << minutes * 3600 << " frames), " << levelChanges
              << " level changes (level " << firstLevel << " to " << LevelManager::GetCurrentLevel() << "), "
              << purchases << " purchases; heap after the first minute " << atStart << " bytes, at the end " << atEnd
              << " bytes; peak of the first hour " << hourPeak.front() << ", of the last hour " << hourPeak.back()
              << "; resident " << ResidentBytes() << " bytes\n";
#ifdef ORBIT_SOAK_ASAN
    // Where the heap is, by allocation site, for a soak that grows.
    if (std::getenv("ORBIT_SOAK_PROFILE")) __sanitizer_print_memory_profile(90, 12);
#endif
    for (std::size_t h = 0; h < hourPeak.size(); ++h) std::cout << "soak: hour " << h + 1 << " peak " << hourPeak[h] << '\n';
    EXPECT_GT(levelChanges, 0) << "the soak never left its first level";
    EXPECT_LE(hourPeak.back(), hourPeak.front()) << "the heap kept growing";
}
