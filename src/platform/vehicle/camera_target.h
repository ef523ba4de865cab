#pragma once

namespace engine {

class Component;
class Object;

/// The object of the vehicle that the driving camera beside `behaviour`
/// targets; nullptr when there is no camera or no live target.
Object* driving_camera_target(const Component& behaviour);

}  // namespace engine
