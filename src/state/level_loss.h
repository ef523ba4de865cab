#pragma once

#include "platform/core/handle.h"

namespace engine {
class Component;
}  // namespace engine

/// Why a road level was lost, for the words on its failed panel. The code
/// that fails a level notes its reason just before it asks the result screen
/// to fail it; the first reason noted while one result screen is live stays,
/// as the first failure is the one that decides the level.
namespace level_loss {

enum class Reason {
  none,
  time_up,        // the level timer ran out
  off_the_road,   // the truck touched a marker it must keep away from
  hit_a_car,      // the truck ran into a car in the street
  into_the_river  // the machine drove into the river
};

/// Notes `reason` for the result screen `result_screen`, unless a reason is
/// already noted while that screen is live. An empty screen notes nothing.
void note(engine::Ref<engine::Component> result_screen, Reason reason);

/// The reason noted for the result screen still live; none when nothing was
/// noted or that screen has gone (a new scene load starts with none).
Reason noted();

}  // namespace level_loss
