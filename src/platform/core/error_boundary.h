#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

/// Writes the one error line for a failed call: component, callback, reason.
void report_callback_error(const Component* component, std::string_view callback,
                           std::string_view reason);

/// Runs a call from the engine into game code. An exception stops only this
/// call: it is logged with the component and callback, and false is returned.
template <class F>
bool guarded(const Component* component, std::string_view callback, F&& call) noexcept {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    report_callback_error(component, callback, e.what());
  } catch (...) {
    report_callback_error(component, callback, "unknown exception");
  }
  return false;
}

}  // namespace engine
