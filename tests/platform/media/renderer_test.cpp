#include "platform/media/renderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/media/material.h"

namespace {

using engine::Material;
using engine::Renderer;
using engine::Value;

class RendererTest : public media_test::MediaTest {
 protected:
  /// A renderer built from scene fields, then created.
  Renderer& from_scene(const std::vector<std::pair<const char*, Value>>& fields) {
    engine::Object& object = world().create_object("Road");
    object.set_active(false);
    Renderer& renderer = object.add_component<Renderer>();
    for (const auto& [name, value] : fields) {
      set_field(renderer, name, value);
    }
    object.set_active(true);
    return renderer;
  }
};

TEST_F(RendererTest, MaterialsAreFieldsWrittenAsTheirNames) {
  Renderer& renderer = from_scene({{"material", "asphalt"}, {"visible", false}});
  EXPECT_EQ(renderer.material(), Material{"asphalt"});
  EXPECT_FALSE(renderer.visible());
  EXPECT_EQ(*get_field(renderer, "material").get_if<std::string>(), "asphalt");
  EXPECT_THROW(set_field(renderer, "material", 4), engine::FieldError);
  EXPECT_THROW(set_field(renderer, "materials", Value::List{"a", 2}), engine::FieldError);
  EXPECT_EQ(renderer.material().name, "asphalt") << "a refused write changes nothing";
}

TEST_F(RendererTest, TheMainMaterialIsTheFirstOfTheList) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Value>> fields;
    Material main;
    std::vector<Material> list;
  };
  const std::vector<Case> cases = {
      {"only the main one", {{"material", "asphalt"}}, {"asphalt"}, {{"asphalt"}}},
      {"only the list",
       {{"materials", Value::List{"wet", "lines"}}},
       {"wet"},
       {{"wet"}, {"lines"}}},
      {"both",
       {{"material", "wet"}, {"materials", Value::List{"wet", "lines"}}},
       {"wet"},
       {{"wet"}, {"lines"}}},
      {"neither", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer& renderer = from_scene(c.fields);
    EXPECT_EQ(renderer.material(), c.main);
    EXPECT_EQ(renderer.materials(), c.list);
  }

  Renderer& renderer = from_scene({{"materials", Value::List{"wet", "lines"}}});
  renderer.set_material({"highlight"});
  EXPECT_EQ(renderer.material(), Material{"highlight"});
  EXPECT_EQ(renderer.materials(), (std::vector<Material>{{"highlight"}, {"lines"}}));
  renderer.set_materials({{"dry"}});
  EXPECT_EQ(renderer.material(), Material{"dry"});
}

TEST_F(RendererTest, TheSkyboxMaterialIsAService) {
  auto& sky = world().service<engine::SkyboxSettings>();
  EXPECT_EQ(sky.material(), Material{});
  sky.set_material({"sunset"});
  EXPECT_EQ(world().service<engine::SkyboxSettings>().material().name, "sunset");
}

}  // namespace
