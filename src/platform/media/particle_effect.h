#pragma once

#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/registry/field_traits.h"

namespace engine {

class Registry;

/// What an effect shows, which says how its specks look and move:
/// - dust: big soft puffs that rise, grow and fade;
/// - water: fine streaks thrown out and falling, with a short splash;
/// - concrete: heavy drops poured along the object's forward axis.
enum class ParticleKind { dust, water, concrete };

/// "dust", "water" or "concrete".
std::string_view particle_kind_name(ParticleKind kind);
/// The kind of that name, exactly as written; nullopt for any other text.
std::optional<ParticleKind> particle_kind_from_name(std::string_view name);

/// Scene files write a kind by its name.
template <>
struct FieldTraits<ParticleKind> {
  static TypeDesc desc() { return {ValueKind::string, {}, {}}; }
  static Value to_value(ParticleKind v) { return std::string(particle_kind_name(v)); }
  static void from_value(const Value& v, ParticleKind& out);
  static void remap(ParticleKind&, const HandleRemap&) {}
};

/// A particle effect. A non-looping effect with a duration stops by itself
/// once that much scaled time has passed; disabling it stops it.
class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  /// Copies the fields; the copy starts stopped.
  ParticleEffect(const ParticleEffect& other);

  bool play_on_awake() const { return play_on_awake_; }
  bool loop() const { return loop_; }
  /// Scaled seconds of one run.
  float duration() const { return duration_; }
  ParticleKind kind() const { return kind_; }

  /// Starts from the beginning; counted even when not live, but only a live
  /// effect starts playing.
  void play();
  void stop() { playing_ = false; }
  bool is_playing() const;
  /// Times play() was called.
  int play_count() const { return play_count_; }
  /// Scaled seconds since the effect last started playing.
  float seconds_playing() const;

  void on_enabled() override;
  void on_disabled() override { stop(); }

 private:
  friend void register_particle_effect(Registry& registry);

  bool play_on_awake_ = true;               // "playOnAwake"
  bool loop_ = true;                        // "loop"
  float duration_ = 5.0f;                   // "duration"
  ParticleKind kind_ = ParticleKind::dust;  // "kind"

  bool playing_ = false;
  bool awoken_ = false;
  int play_count_ = 0;
  double started_at_ = 0.0;  // scaled seconds
};

void register_particle_effect(Registry& registry);

}  // namespace engine
