#include "platform/render/particle_specks.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kGravity = 9.81f;

/// A small repeatable pseudo-random number in 0..1 for speck `i`, stream `k`.
float scatter(int i, int k) {
  const float x = std::sin(static_cast<float>(i * 12 + k) * 12.9898f + 78.233f) * 43758.5453f;
  return x - std::floor(x);
}

/// Where speck `i` is in its own cycle of `length` seconds (0 at its start),
/// or below 0 before its first: the specks set off one after another, over
/// a cycle or, for a burst, within a quarter second.
float age_in_cycle(float time, int i, float length, bool burst) {
  const float t = time - scatter(i, 7) * (burst ? 0.25f : length);
  return t < 0.0f ? t : t - std::floor(t / length) * length;
}

/// Seconds until a speck thrown from `height` above the ground with upward
/// speed `up` lands.
float landing_time(float height, float up) {
  const float h = std::max(height, 0.05f);
  return (up + std::sqrt(up * up + 2.0f * kGravity * h)) / kGravity;
}

engine::Vec3 level(engine::Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : engine::Vec3(0.0f, 0.0f, 1.0f);
}

void append_dust(const EffectDraw& e, int count, std::vector<Speck>& out) {
  for (int i = 0; i < count; ++i) {
    const float life = 1.8f + 0.9f * scatter(i, 3);
    const float age = age_in_cycle(e.time, i, life, e.burst);
    if (age < 0.0f) {
      continue;
    }
    const float p = age / life;
    const float angle = 6.2831853f * scatter(i, 0);
    const float reach = 0.9f * std::sqrt(scatter(i, 2));
    const engine::Vec3 out_dir{std::cos(angle), 0.0f, std::sin(angle)};
    // Thrown out and up, slowing as the cloud spreads.
    const float slowed = age * (1.0f - 0.35f * p);
    const engine::Vec3 at =
        e.origin + out_dir * (reach + 0.45f * slowed) +
        engine::Vec3(0.0f, 0.15f + (0.35f + 0.4f * scatter(i, 1)) * slowed, 0.0f);
    const float shade = 0.9f + 0.2f * scatter(i, 5);
    Speck s;
    s.position = at;
    s.size = (0.7f + 0.5f * scatter(i, 4)) * (1.0f + 2.2f * p);
    s.shape = SpeckShape::puff;
    // Pale brown-grey earth, lighter as it thins, so that it shows over
    // the dirt it rises from.
    s.color = {std::min(1.0f, (0.70f + 0.10f * p) * shade),
               std::min(1.0f, (0.65f + 0.10f * p) * shade),
               std::min(1.0f, (0.57f + 0.10f * p) * shade),
               0.75f * std::min(1.0f, p * 8.0f) * std::pow(1.0f - p, 1.2f)};
    out.push_back(s);
  }
}

/// Falling specks (water and concrete): each is thrown from the origin with
/// its own speed, falls with gravity and ends in a splash where it lands.
struct Throw {
  engine::Vec3 start;
  engine::Vec3 velocity;
  float splash_seconds;
};

void append_falling(const EffectDraw& e, int i, const Throw& t, const Speck& look,
                    float stretch_seconds, const Speck& splash_look, std::vector<Speck>& out) {
  const float airborne = landing_time(t.start.y - e.ground, t.velocity.y);
  const float life = airborne + t.splash_seconds;
  const float age = age_in_cycle(e.time, i, life, e.burst);
  if (age < 0.0f) {
    return;
  }
  if (age < airborne) {
    const engine::Vec3 velocity = t.velocity - engine::Vec3(0.0f, kGravity * age, 0.0f);
    Speck s = look;
    s.position = t.start + t.velocity * age - engine::Vec3(0.0f, 0.5f * kGravity * age * age, 0.0f);
    s.stretch = velocity * stretch_seconds;
    out.push_back(s);
    return;
  }
  const float q = (age - airborne) / t.splash_seconds;
  engine::Vec3 landed = t.start + t.velocity * airborne;
  landed.y = e.ground + 0.03f;
  Speck s = splash_look;
  s.position = landed;
  s.size = splash_look.size * (0.4f + 0.6f * q);
  s.color.a *= 1.0f - q;
  out.push_back(s);
}

void append_water(const EffectDraw& e, int count, std::vector<Speck>& out) {
  const engine::Vec3 ahead = level(e.forward);
  for (int i = 0; i < count; ++i) {
    // Nozzles along the bar, each jet fanning out a little.
    const Throw t{e.origin + e.right * (2.2f * (scatter(i, 0) - 0.5f)),
                  ahead * (1.6f + 1.4f * scatter(i, 1)) +
                      e.right * (0.9f * (scatter(i, 2) - 0.5f)) +
                      engine::Vec3(0.0f, -0.6f - 0.8f * scatter(i, 3), 0.0f),
                  0.22f};
    Speck streak;
    streak.size = 0.05f;
    streak.shape = SpeckShape::streak;
    streak.color = {0.82f, 0.90f, 1.0f, 0.55f};
    Speck splash;
    splash.size = 0.45f;
    splash.shape = SpeckShape::splash;
    splash.color = {0.88f, 0.93f, 1.0f, 0.35f};
    append_falling(e, i, t, streak, 0.08f, splash, out);
  }
}

void append_concrete(const EffectDraw& e, int count, std::vector<Speck>& out) {
  for (int i = 0; i < count; ++i) {
    // A thick stream off the chute's lip: slow, heavy, hardly spread.
    const Throw t{
        e.origin + e.right * (0.22f * (scatter(i, 0) - 0.5f)),
        e.forward * (0.9f + 0.5f * scatter(i, 1)) + e.right * (0.25f * (scatter(i, 2) - 0.5f)),
        0.45f};
    const float shade = 0.92f + 0.12f * scatter(i, 4);
    Speck drop;
    drop.size = 0.15f + 0.1f * scatter(i, 3);
    drop.shape = SpeckShape::drop;
    drop.color = {0.64f * shade, 0.64f * shade, 0.61f * shade, 1.0f};
    Speck splat;
    splat.size = 0.5f;
    splat.shape = SpeckShape::splash;
    splat.color = {0.52f * shade, 0.52f * shade, 0.50f * shade, 0.8f};
    append_falling(e, i, t, drop, 0.045f, splat, out);
  }
}

}  // namespace

int speck_count(engine::ParticleKind kind, int preset_count) {
  const int n = std::max(preset_count, 0);
  switch (kind) {
    case engine::ParticleKind::dust:
      return (n + 1) / 2;
    case engine::ParticleKind::water:
      return n * 3;
    case engine::ParticleKind::concrete:
      return n + n / 2;
  }
  return n;
}

void append_specks(const EffectDraw& effect, int preset_count, std::vector<Speck>& out) {
  const int count = speck_count(effect.kind, preset_count);
  switch (effect.kind) {
    case engine::ParticleKind::dust:
      append_dust(effect, count, out);
      break;
    case engine::ParticleKind::water:
      append_water(effect, count, out);
      break;
    case engine::ParticleKind::concrete:
      append_concrete(effect, count, out);
      break;
  }
}

}  // namespace render
