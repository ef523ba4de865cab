/*
 * Checks the specks worked out for dust, water and concrete effects at a given time. effect_of
 * makes an effect at a fixed place above flat ground, specks_of turns it into a fresh list, and
 * the tests compare counts, shapes, colours and positions at chosen times. Nothing is carried from
 * one call to the next, so a list has to follow from the effect and the preset alone.
 */
#include "platform/render/particle_specks.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ParticleKind;
using render::EffectDraw;
using render::Speck;
using render::SpeckShape;

// The origin hangs 1.5 above the ground and faces down -Z, so falling shows in y and throwing in
// z.
EffectDraw effect_of(ParticleKind kind, float time) {
  EffectDraw e;
  e.kind = kind;
  e.origin = {2.0f, 1.5f, -3.0f};
  e.forward = {0.0f, 0.0f, -1.0f};
  e.right = {-1.0f, 0.0f, 0.0f};
  e.ground = 0.0f;
  e.time = time;
  return e;
}

// append_specks adds to the list it is given, so a new one per call keeps the counts exact.
std::vector<Speck> specks_of(const EffectDraw& e, int preset = 32) {
  std::vector<Speck> out;
  render::append_specks(e, preset, out);
  return out;
}

TEST(ParticleSpecksTest, EachKindHasItsCountItsShapesAndItsColour) {
  // Over a few seconds every speck has set off, so the counts are whole.
  const struct {
    ParticleKind kind;
    int count;
    std::vector<SpeckShape> shapes;
  } cases[] = {
      {ParticleKind::dust, 16, {SpeckShape::puff}},
      {ParticleKind::water, 96, {SpeckShape::streak, SpeckShape::splash}},
      {ParticleKind::concrete, 48, {SpeckShape::drop, SpeckShape::splash}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::particle_kind_name(c.kind)));
    EXPECT_EQ(render::speck_count(c.kind, 32), c.count);
    EXPECT_EQ(render::speck_count(c.kind, 0), 0);
    EXPECT_LT(render::speck_count(c.kind, 16), c.count) << "the low preset shows fewer";
    const std::vector<Speck> specks = specks_of(effect_of(c.kind, 7.3f));
    EXPECT_EQ(specks.size(), static_cast<std::size_t>(c.count));
    for (const Speck& s : specks) {
      // A kind with two shapes may show either at this moment, so a speck need only match one of
      // them.
      EXPECT_NE(std::find(c.shapes.begin(), c.shapes.end(), s.shape), c.shapes.end());
      EXPECT_GE(s.color.a, 0.0f);
      EXPECT_LE(s.color.a, 1.0f);
      EXPECT_GT(s.size, 0.0f);
    }
  }
  // Water is light and blue-white, concrete grey, dust brown-grey.
  const Speck water = specks_of(effect_of(ParticleKind::water, 7.3f)).front();
  EXPECT_GT(water.color.b, water.color.r);
  const Speck concrete = specks_of(effect_of(ParticleKind::concrete, 7.3f)).front();
  EXPECT_NEAR(concrete.color.r, concrete.color.g, 0.02f);
  const Speck dust = specks_of(effect_of(ParticleKind::dust, 7.3f)).front();
  EXPECT_GT(dust.color.r, dust.color.b);
}

TEST(ParticleSpecksTest, FallingSpecksFallAlongTheirStreakAndLandOnTheGround) {
  for (const ParticleKind kind : {ParticleKind::water, ParticleKind::concrete}) {
    SCOPED_TRACE(std::string(engine::particle_kind_name(kind)));
    for (float t = 0.5f; t < 4.0f; t += 0.37f) {
      for (const Speck& s : specks_of(effect_of(kind, t))) {
        EXPECT_GE(s.position.y, -1e-4f) << "never below the ground";
        if (s.shape == SpeckShape::splash) {
          EXPECT_NEAR(s.position.y, 0.03f, 1e-4f) << "a splash lies on the ground";
        } else {
          EXPECT_LT(s.stretch.y, 0.0f) << "drawn along its fall";
          // The origin is at z = -3 and forward is -Z, so a thrown speck has a smaller z. The
          // margin admits one that has only just set off.
          EXPECT_LT(s.position.z, -3.0f + 1e-4f) << "thrown along the effect's forward";
        }
      }
    }
  }
}

TEST(ParticleSpecksTest, SpecksAreWorkedOutFromTheTimeAloneAndStartAtTheOrigin) {
  const EffectDraw at = effect_of(ParticleKind::dust, 2.25f);
  const std::vector<Speck> first = specks_of(at);
  const std::vector<Speck> again = specks_of(at);
  // Stops here on a mismatch, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact equality, not nearness: the same time has to give the same floats.
    EXPECT_EQ(first[i].position, again[i].position) << "a paused effect stands still";
  }
  EXPECT_NE(specks_of(effect_of(ParticleKind::dust, 2.5f)).front().position,
            first.front().position);

  // A one-off puff sets every speck off at once, close to where it is; a
  // looping one lets them out one after another.
  EffectDraw burst = effect_of(ParticleKind::dust, 0.3f);
  burst.burst = true;
  const std::vector<Speck> puff = specks_of(burst);
  EXPECT_EQ(puff.size(), 16u);
  for (const Speck& s : puff) {
    EXPECT_LT(glm::distance(s.position, burst.origin), 1.6f);
  }
  // At 0.3 s the looping effect has let out only part of its 16 specks, while the burst shows them
  // in full.
  EXPECT_LT(specks_of(effect_of(ParticleKind::dust, 0.3f)).size(), puff.size());
  EXPECT_TRUE(specks_of(effect_of(ParticleKind::water, 0.0f)).size() <= 1u);
}

}  // namespace
