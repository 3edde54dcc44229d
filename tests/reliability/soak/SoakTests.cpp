// A long stretch of play across level changes under AddressSanitizer and UndefinedBehaviorSanitizer
// (any report ends the run), with the heap measured every simulated minute: the peak of the last
// simulated hour must not pass the peak of the first - pools, caches, recorders and logs stay
// bounded however long the game runs. The game runs as the real program does: the test recorders
// are off and nothing is emptied along the way.
//
// CI soaks two simulated hours at full speed; a day by hand:
//   ORBIT_SOAK_HOURS=24 ctest --preset debug -L soak
// The first WarmUpMinutes are not measured: the first levels fill the pools (income effects, texts,
// tweens) and SQLite its page cache; after that, every hour must stay within the first.
// Diagnostics: ORBIT_SOAK_MEMORY=1 (save.db in memory), ORBIT_SOAK_PROFILE=1 (live heap by
// allocation site at the end), ORBIT_SOAK_SHOW_LOG=1 (the log of the last simulated minute),
// ORBIT_SOAK_TRACE=1 (level, money, purchases, heap and SQLite's memory every simulated minute).
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/core/sim/SimBot.h"
#include "engine/Debug.h"
#include "game/core/CurrencyManager.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"
#include "reliability/GameRun.h"
#include "support/Recorders.h"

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
#else
// Without the sanitizer, this program counts its own allocations: malloc's figure of bytes in use
// also holds freed blocks parked in its per-thread cache, which fills over hours and reads as growth.
// Every new and delete of the program comes here (the array and nothrow forms call these);
// SQLite keeps its own count.
namespace {
std::atomic<std::size_t> countedBytes{0};
// Room before each block for its size, keeping the alignment new promises.
constexpr std::size_t SizeRoom(std::size_t alignment) {
    return std::max(alignment, alignof(std::max_align_t));
}
void* CountedNew(std::size_t size, std::size_t alignment) {
    const std::size_t room = SizeRoom(alignment);
    const std::size_t total = (room + size + alignment - 1) / alignment * alignment;
    auto* block = static_cast<char*>(
        alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, total) : std::malloc(total));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block + room - sizeof(std::size_t)) = size;
    countedBytes.fetch_add(size, std::memory_order_relaxed);
    return block + room;
}
void CountedDelete(void* pointer, std::size_t alignment) noexcept {
    if (!pointer) return;
    char* block = static_cast<char*>(pointer) - SizeRoom(alignment);
    countedBytes.fetch_sub(*reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::size_t)),
                           std::memory_order_relaxed);
    std::free(block);
}
} // namespace
void* operator new(std::size_t size) {
    return CountedNew(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedNew(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept {
    CountedDelete(pointer, alignof(std::max_align_t));
}
void operator delete(void* pointer, std::align_val_t alignment) noexcept {
    CountedDelete(pointer, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedDelete(pointer, alignof(std::max_align_t));
}
void operator delete(void* pointer, std::size_t, std::align_val_t alignment) noexcept {
    CountedDelete(pointer, static_cast<std::size_t>(alignment));
}
#endif

namespace {

// Bytes the program holds on the heap now, exactly: the sanitizer's allocator knows them (its
// quarantine of freed blocks is not counted); without it, the count above and SQLite's.
std::size_t HeapInUse() {
#ifdef ORBIT_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return countedBytes.load(std::memory_order_relaxed) + static_cast<std::size_t>(sqlite3_memory_used());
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
// and timers run too, interstitials as well.
const char* kRemote = R"({"phase_prices":"400*900*1500","double_income_active":true,"auto_boost_active":true,
  "special_ball_active":true,"last_merged_active":true,"is_interstitial_active":true,"rate_us_active":true,
  "double_income_offer_time":60,"auto_boost_start_time":90,"special_ball_start_time":120})";

// Unmeasured minutes at the start: the first level's pools, the database's page cache and the
// game's first records fill here.
constexpr long long kWarmUpMinutes = 5;
// Stored level index the soak starts from.
constexpr int kFirstLevelIndex = 1000;
// Seconds of each level in which the player buys upgrades; after that the money goes to the target.
constexpr int kUpgradeSecondsPerLevel = 120;
// An hour's peak is read at sample moments, and what is in flight then varies: SQLite's page cache
// with the file's layout, and the rows the save writer's thread still holds, by how far it got on a
// busy machine (176 bytes over a 256-byte allowance seen under load). A leak of 140 bytes per level
// change, 30 changes an hour, would pass this allowance; a longer soak (ORBIT_SOAK_HOURS) finds less.
constexpr std::size_t kPeakJitterBytes = 4096;

// Pays the target when the money suffices, then continues from the win screen and starts the next
// level. True when the target was paid.
bool WinIfAffordable(reliability::GameRun& game) {
    if (!game.Tap("NextLevelButton")) return false;
    for (int frame = 0; frame < 600 && !game.Tap("ContinueButton"); ++frame)
        game.Frames(1);
    for (int frame = 0; frame < 600 && !game.Tap("PlayButton"); ++frame)
        game.Frames(1);
    return true;
}

// Watches an advert for every booster on offer and for the free upgrades; a pop-up that is still up
// (its advert not ready) is declined, so the upgrade row comes back.
void TakeOffers(reliability::GameRun& game) {
    for (const char* name : SimBot::kAdvertControls)
        game.Tap(name);
    game.Frames(1);
    for (const char* name :
         {"SpeedBoosterPopUpNoThanksButton", "LastMergedBallPopUpNoThanksButton", "RateUsSubmitButton"})
        game.Tap(name);
}

// Taps every affordable upgrade, over and over, until none takes the click; the number bought.
int BuyGreedily(reliability::GameRun& game) {
    int bought = 0;
    for (bool any = true; any;) {
        any = false;
        for (const std::string& name : reliability::PricedButtons())
            if (name != "NextLevelButton" && game.Tap(name)) any = true, ++bought;
        game.Frames(1);
    }
    return bought;
}

} // namespace

TEST(Soak, MemoryOfTheLastHourStaysWithinTheFirst) {
    // The game turns SQLite's allocation counts off; the heap figure needs them.
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1), SQLITE_OK) << "SQLite started before the soak";
    const double hours = SoakHours();
    const long long minutes = static_cast<long long>(hours * 60.0);
    support::SetRecorders(false); // as the real program runs: no test recorders
    orbit::LogCapture log;        // the game's own log lines would fill the test output; emptied below
    reliability::GameRun game(kRemote, /*onDisk=*/std::getenv("ORBIT_SOAK_MEMORY") == nullptr);
    game.Start();
    // A player far into the game: level numbers keep four digits for thousands of levels, so the
    // texts and keys holding them (a byte longer per digit) do not pass for growth.
    orbit::platform::StoredSettings::SetInt(LevelManager::LevelIndexKey, kFirstLevelIndex);
    ASSERT_TRUE(game.OpenGame());
    const bool trace = std::getenv("ORBIT_SOAK_TRACE") != nullptr;

    // Hour h covers the minutes [WarmUp + 60h, WarmUp + 60(h+1)); the warm-up is not measured.
    const long long measured = minutes - kWarmUpMinutes;
    std::vector<std::size_t> hourPeak(static_cast<std::size_t>((measured + 59) / 60), 0);
    std::size_t atStart = 0, atEnd = 0;
    int levelChanges = 0, purchases = 0;
    const int firstLevel = LevelManager::GetCurrentLevel();
    int secondsOnLevel = 0;
    // Every simulated second, so an hour's peak is the busiest moment of its play, not of 60 samples.
    const auto sample = [&](long long minute) {
        const bool last = minute == minutes - 1;
        if (!last || !std::getenv("ORBIT_SOAK_SHOW_LOG")) log.Clear(); // the test's own capture
        if (minute < kWarmUpMinutes) return;
        const std::size_t now = HeapInUse();
        if (atStart == 0) atStart = now;
        atEnd = now;
        std::size_t& peak = hourPeak[static_cast<std::size_t>((minute - kWarmUpMinutes) / 60)];
        peak = std::max(peak, now);
    };
    for (long long minute = 0; minute < minutes; ++minute) {
        for (int second = 0; second < 60; ++second, ++secondsOnLevel) {
            game.Frames(60);
            const int before = LevelManager::GetCurrentLevel();
            if (WinIfAffordable(game)) {
                if (LevelManager::GetCurrentLevel() != before) ++levelChanges;
                secondsOnLevel = 0;
            } else {
                TakeOffers(game);
                // For the level's first minutes the money goes on upgrades, then on the target.
                if (secondsOnLevel < kUpgradeSecondsPerLevel) purchases += BuyGreedily(game);
            }
            sample(minute);
        }
        if (trace)
            std::cout << "soak: minute " << minute + 1 << " level " << LevelManager::GetCurrentLevel()
                      << " money " << CurrencyManager::CurrentCurrency() << " purchases " << purchases
                      << " level changes " << levelChanges << " heap " << HeapInUse() << " sqlite "
                      << sqlite3_memory_used() << '\n';
        if (minute == minutes - 1 && std::getenv("ORBIT_SOAK_SHOW_LOG"))
            for (const auto& line : log.Lines())
                std::cout << "log: " << line.text << '\n';
    }

    std::cout << "soak: " << hours << " simulated hours (" << minutes * 3600 << " frames), " << levelChanges
              << " level changes (level " << firstLevel << " to " << LevelManager::GetCurrentLevel() << "), "
              << purchases << " purchases; heap after the " << kWarmUpMinutes << "-minute warm-up " << atStart
              << " bytes, at the end " << atEnd << " bytes; peak of the first hour " << hourPeak.front()
              << ", of the last hour " << hourPeak.back() << "; resident " << ResidentBytes() << " bytes\n";
#ifdef ORBIT_SOAK_ASAN
    // Where the heap is, by allocation site, for a soak that grows.
    if (std::getenv("ORBIT_SOAK_PROFILE")) __sanitizer_print_memory_profile(90, 12);
#endif
    for (std::size_t h = 0; h < hourPeak.size(); ++h)
        std::cout << "soak: hour " << h + 1 << " peak " << hourPeak[h] << '\n';
    EXPECT_GE(levelChanges, 2 * static_cast<int>(hours)) << "the soak hardly left its first level";
    EXPECT_LE(hourPeak.back(), hourPeak.front() + kPeakJitterBytes) << "the heap kept growing";
}
