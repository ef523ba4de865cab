#pragma once

#include <string_view>

/// Every key of the saved progress, in one place. Each entry is a 32-bit
/// signed integer; an absent key reads as 0 (only "boolDataName" is read with
/// an explicit default). Keys are exact and case-sensitive: "Water_Road" and
/// "Water_Road_" are two different keys.
namespace progress_keys {

/// The road level to play, 0-19, chosen in the menu.
inline constexpr std::string_view level = "level";
/// Highest open level of the first mode; no upper clamp.
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";
/// Highest open level of the second mode as an absolute level number: 0 until
/// level 10 is completed, then 11-20.
inline constexpr std::string_view LevelsUnlocked_1 = "LevelsUnlocked_1";
/// Cash shown in the menu; +1000 per completed level, never lowered.
inline constexpr std::string_view cash = "cash";
/// Highest open house level, 0-4.
inline constexpr std::string_view House_Levels = "House_Levels";
/// 1 while the menu is to start the following level directly.
inline constexpr std::string_view IsNext = "IsNext";
/// 1 once the first mode lock is removed.
inline constexpr std::string_view modelocked = "modelocked";
/// 1 once the second mode lock is removed.
inline constexpr std::string_view modelocked2 = "modelocked2";
/// 1 once the menu has started at least once.
inline constexpr std::string_view levelpassed = "levelpassed";
/// First-run marker, 1 after the first menu start.
inline constexpr std::string_view boolDataName = "boolDataName";
/// Which driving control the next press of the control switch selects:
/// 0 touch buttons, 1 steering wheel.
inline constexpr std::string_view ChangeControl = "ChangeControl";

// Road-stage flags: set to 1 when a stage of the road is finished, never
// set back, read by nothing in the game.
inline constexpr std::string_view Road = "Road";
inline constexpr std::string_view Truck_Road = "Truck_Road";
inline constexpr std::string_view Clean_Road = "Clean_Road";
inline constexpr std::string_view Clean_Road_ = "Clean_Road_";
inline constexpr std::string_view Water_Road = "Water_Road";
inline constexpr std::string_view Water_Road_ = "Water_Road_";
inline constexpr std::string_view Roller_Road = "Roller_Road";
inline constexpr std::string_view Roller_Road_ = "Roller_Road_";
inline constexpr std::string_view Black_Road = "Black_Road";

/// Every key above, for tools and tests.
inline constexpr std::string_view all[] = {
    level,         LevelsUnlocked, LevelsUnlocked_1, cash,         House_Levels,
    IsNext,        modelocked,     modelocked2,      levelpassed,  boolDataName,
    ChangeControl, Road,           Truck_Road,       Clean_Road,   Clean_Road_,
    Water_Road,    Water_Road_,    Roller_Road,      Roller_Road_, Black_Road};

}  // namespace progress_keys
