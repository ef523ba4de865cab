/*
 * Checks that a terrain's scene fields arrive in the parameters it hands out, and that a value out
 * of range or of the wrong type is refused with nothing changed. Writes go through `set_field`,
 * and results are read from copies of `params()`.
 */
#include "platform/media/terrain_shape.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace {

using engine::TerrainShape;
using engine::Value;

class TerrainShapeTest : public media_test::MediaTest {
 protected:
  TerrainShape& shape() { return world().create_object("Valley").add_component<TerrainShape>(); }
};

TEST_F(TerrainShapeTest, SceneFieldsShapeTheTerrain) {
  TerrainShape& terrain = shape();
  // The numbers all differ, so two fields that were crossed would show.
  set_field(terrain, "seed", 12);
  set_field(terrain, "octaves", 6);
  set_field(terrain, "flatWidth", 400.0);
  set_field(terrain, "flatDepth", 300.0);
  set_field(terrain, "blend", 120.0);
  set_field(terrain, "openMiddle", true);
  const engine::TerrainParams params = terrain.params();
  EXPECT_EQ(params.seed, 12);
  EXPECT_EQ(params.octaves, 6);
  EXPECT_FLOAT_EQ(params.flat_width, 400.0f);
  EXPECT_FLOAT_EQ(params.flat_depth, 300.0f);
  EXPECT_FLOAT_EQ(params.blend, 120.0f);
  EXPECT_TRUE(params.open_middle);
}

struct RefusedCase {
  const char* field;
  Value value;
};

TEST_F(TerrainShapeTest, ValuesThatMakeNoTerrainAreFieldErrorsAndChangeNothing) {
  // `octaves` is refused at 0 and at 9, and `blend` already at zero; an infinite size is as bad as
  // a negative one.
  const RefusedCase cases[] = {
      {"seed", -1},
      {"octaves", 0},
      {"octaves", 9},
      {"flatWidth", -10.0},
      {"flatDepth", std::numeric_limits<double>::infinity()},
      {"blend", 0.0},
      {"blend", "wide"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh terrain for each case, so no case starts from what an earlier one left behind.
    TerrainShape& terrain = shape();
    const engine::TerrainParams before = terrain.params();
    EXPECT_THROW(set_field(terrain, c.field, c.value), engine::FieldError);
    const engine::TerrainParams after = terrain.params();
    EXPECT_EQ(after.seed, before.seed);
    EXPECT_EQ(after.octaves, before.octaves);
    EXPECT_EQ(after.flat_width, before.flat_width);
    EXPECT_EQ(after.flat_depth, before.flat_depth);
    EXPECT_EQ(after.blend, before.blend);
  }
}

}  // namespace
