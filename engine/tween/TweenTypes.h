#pragma once
// Small enums shared by the tween factories.
#include <cstdint>

namespace orbit {

// What a finished loop does next: Restart jumps back to the start value, Yoyo plays backwards,
// Incremental carries on from the end value by the same change.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween reaches its target Euler angles.
//   Fast           the shortest way to the target rotation (at most half a turn per axis pair)
//   FastBeyond360  interpolates the Euler values themselves, so 720 on an axis turns twice
//   WorldAxisAdd   rotates by the given Euler amount about the world axes (relative by nature)
//   LocalAxisAdd   rotates by the given Euler amount about the object's own axes
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Straight segments between the waypoints, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

// Orientation along a path. Paths only move positions here; the mode is kept for callers that
// read it back.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

} // namespace orbit
