#pragma once
// The six priced buttons of the upgrade row, in the row's order, which is also the order of the
// window's keys 1 ... 6 and of the bot's purchases: the one table the scene's builders, the free
// offers, the window and the bot read their names from.
namespace UpgradeButtons {

struct UpgradeButton {
    const char* name;
    const char* icon;
    const char* label;
    const char* econKey;   // remote economy key of its price parameters; empty: the level's target
    const char* eventName; // analytics source of a purchase
    int buttonId;          // number inside its save keys
};

inline constexpr UpgradeButton kAll[] = {
    {"AddBallButton", "icon_add_ball", "ADD BALL", "ball_coefficients", "add_ball", 0},
    {"MergeButton", "icon_merge", "MERGE", "merge_coefficients", "merge", 1},
    {"AddRingButton", "icon_ring", "ADD RING", "ring_coefficients", "add_ring", 2},
    {"IncomeButton", "icon_income", "INCOME", "income_coefficients", "income", 3},
    {"AddSystemButton", "icon_system", "NEW ORBIT", "route_coefficients", "add_system", 4},
    {"NextLevelButton", "icon_next", "NEXT LEVEL", "", "next_level", 5},
};
// Positions in kAll, for code that wants one button of the row by what it buys.
enum Position : int { kAddBall, kMerge, kAddRing, kIncome, kAddSystem, kNextLevel };
inline constexpr int kCount = 6;
inline constexpr int kUpgradeCount = 5; // the first five are upgrades; the sixth wins the level

} // namespace UpgradeButtons
