#pragma once
// Execution orders of the components whose start-up order the game relies on: the locator registers
// first, the remote values are read next, the game manager loads the money before any other start
// handler, and the level manager loads the level after it. Everything else runs at 0.
namespace ExecutionOrder {
constexpr int kManagerLocator = -1000;
constexpr int kRemoteConfigManager = -900;
constexpr int kGameManager = -800;
constexpr int kLevelManager = -700;
constexpr int kDefault = 0;
} // namespace ExecutionOrder
