#pragma once

/// Numbers of the road levels: zero-based, 0-9 in the city (first mode) and
/// 10-19 off-road (second mode).
namespace road_levels {

inline constexpr int kLevelCount = 20;
inline constexpr int kLastCityLevel = 9;

constexpr bool is_road_level(int level) {
  return level >= 0 && level < kLevelCount;
}

}  // namespace road_levels
