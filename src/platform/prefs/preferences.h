#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/registry/service.h"
#include "platform/prefs/preferences_store.h"

namespace engine {

/// The preferences store as a world service: game code reads and writes
/// through it, and the frame loop commits pending writes once per frame.
class Preferences : public Service {
 public:
  explicit Preferences(std::unique_ptr<PreferencesStore> store) : store_(std::move(store)) {}

  /// The stored value, or `default_value` when the key is absent.
  int32_t get_int(std::string_view key, int32_t default_value = 0) const {
    return store_->get_int(key, default_value);
  }
  void set_int(std::string_view key, int32_t value) { store_->set_int(key, value); }
  bool has_key(std::string_view key) const { return store_->has_key(key); }
  /// Commits every pending write now.
  void flush() { store_->flush(); }
  std::vector<std::pair<std::string, int32_t>> all() const { return store_->all(); }
  void clear() { store_->clear(); }

  PreferencesStore& store() { return *store_; }

  void end_of_frame(World& /*world*/) override { store_->commit_pending(); }

 private:
  std::unique_ptr<PreferencesStore> store_;
};

}  // namespace engine
