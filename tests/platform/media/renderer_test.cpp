/*
 * Checks a renderer's materials, mesh shape, size, center and detail: their defaults, how they
 * read back, and which values are refused. `from_scene` writes a set of fields to a new renderer
 * before its object becomes active, and the tests compare the getters with what was written. Bad
 * values come in by three routes with different outcomes: a field write throws, a setter logs an
 * error, and a scene file fails to load as a whole. A refused write must leave the old value in
 * place.
 */
#include "platform/media/renderer.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/core/log.h"
#include "platform/media/material.h"
#include "platform/scene_io/content_scene_source.h"
#include "support/temp_dir.h"

namespace {

using engine::Material;
using engine::MeshShape;
using engine::Renderer;
using engine::Value;
using engine::Vec3;

class RendererTest : public media_test::MediaTest {
 protected:
  /// A renderer built from scene fields, then created.
  Renderer& from_scene(const std::vector<std::pair<const char*, Value>>& fields) {
    engine::Object& object = world().create_object("Road");
    object.set_active(false);
    Renderer& renderer = object.add_component<Renderer>();
    // Fields are written in the order listed. A refused one throws out of this function while the
    // object is still inactive.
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
  // The list has a good entry before the bad one. Since the first entry is the main material, a
  // half-applied list would show up below as `a` in place of `asphalt`.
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
  // With `material` alone the list gets that one entry, and with `materials` alone its first entry
  // becomes the main one. With neither, the main material is the empty one and the list has no
  // entries.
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
  // Setting the main material replaces the first entry and keeps the rest, so `wet, lines` becomes
  // `highlight, lines`.
  renderer.set_material({"highlight"});
  EXPECT_EQ(renderer.material(), Material{"highlight"});
  EXPECT_EQ(renderer.materials(), (std::vector<Material>{{"highlight"}, {"lines"}}));
  // Setting the list replaces it whole, and the main material follows its new first entry.
  renderer.set_materials({{"dry"}});
  EXPECT_EQ(renderer.material(), Material{"dry"});
}

TEST_F(RendererTest, AMeshIsABoxOfOneMetreUnlessTheSceneSaysOtherwise) {
  Renderer& plain = from_scene({});
  EXPECT_EQ(plain.mesh(), MeshShape::box);
  EXPECT_EQ(plain.size(), Vec3(1.0f));
  EXPECT_EQ(plain.center(), Vec3(0.0f));
  EXPECT_EQ(*get_field(plain, "mesh").get_if<std::string>(), "box");

  // Each name is written as a string, checked as an enum value and read back as the same string,
  // so a shape missing from either direction of the mapping fails here.
  for (const auto& [name, shape] :
       std::vector<std::pair<std::string, MeshShape>>{{"box", MeshShape::box},
                                                      {"cylinder", MeshShape::cylinder},
                                                      {"sphere", MeshShape::sphere},
                                                      {"plane", MeshShape::plane},
                                                      {"rounded_box", MeshShape::rounded_box},
                                                      {"cone", MeshShape::cone},
                                                      {"tube", MeshShape::tube},
                                                      {"tyre", MeshShape::tyre},
                                                      {"wedge", MeshShape::wedge},
                                                      {"track", MeshShape::track}}) {
    SCOPED_TRACE(name);
    Renderer& renderer = from_scene(
        {{"mesh", name}, {"size", Vec3(2.0f, 0.5f, 3.0f)}, {"center", Vec3(0.0f, 1.0f, -2.0f)}});
    EXPECT_EQ(renderer.mesh(), shape);
    EXPECT_EQ(renderer.size(), Vec3(2.0f, 0.5f, 3.0f));
    EXPECT_EQ(renderer.center(), Vec3(0.0f, 1.0f, -2.0f));
    EXPECT_EQ(*get_field(renderer, "mesh").get_if<std::string>(), name) << "reads back its name";
  }
}

TEST_F(RendererTest, AnUnknownMeshOrABadSizeIsRefusedAndChangesNothing) {
  Renderer& renderer = from_scene({{"mesh", "sphere"}, {"size", Vec3(2.0f)}});
  // NaN compares false with every number, so a plain `< 0` test would let it through. That is why
  // it is tried beside the negative values.
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Refused {
    const char* field;
    Value value;
  };
  // Covers names that do not match, values of the wrong type, negative numbers and NaN. For the
  // vectors, one bad component is enough to refuse the whole value.
  const std::vector<Refused> refused = {
      {"mesh", "Sphere"},  // names are exact
      {"mesh", "torus"},
      {"mesh", 2},
      {"size", Vec3(1.0f, -0.5f, 1.0f)},
      {"size", Vec3(kNan, 1.0f, 1.0f)},
      {"size", "big"},
      {"center", Vec3(0.0f, kNan, 0.0f)},
      {"detail", -0.1f},
      {"detail", kNan},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.field);
    EXPECT_THROW(set_field(renderer, r.field, r.value), engine::FieldError);
  }
  EXPECT_EQ(renderer.mesh(), MeshShape::sphere);
  EXPECT_EQ(renderer.size(), Vec3(2.0f));
  EXPECT_EQ(renderer.center(), Vec3(0.0f));
  // No scene field set `detail`, so zero is its default, and the two refused writes left it there.
  EXPECT_EQ(renderer.detail(), 0.0f);

  // Game code gets an error line instead, and the old value stays too.
  const std::size_t before = errors();
  renderer.set_size(Vec3(-1.0f));
  renderer.set_center(Vec3(kNan));
  // Counted against `before`, so lines logged earlier do not matter; each refused call adds one.
  EXPECT_EQ(errors(), before + 2);
  EXPECT_EQ(renderer.size(), Vec3(2.0f));
  EXPECT_EQ(renderer.center(), Vec3(0.0f));
  renderer.set_size(Vec3(0.0f, 3.0f, 0.0f));  // a flat or thin mesh is fine
  EXPECT_EQ(renderer.size(), Vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(RendererTest, ASceneWithAnUnknownMeshNamesFileObjectAndFieldAndBuildsNothing) {
  // The directory is laid out as the scene source reads it: a `build.json` that lists the scenes
  // and one file per scene under `scenes`.
  testing_support::TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  std::ofstream(content.path() / "build.json") << R"({"scenes": ["Yard"]})";
  // The fault sits in the second component of a nested object, so the message has to give the path
  // `/Truck/Tank` and the index 1, counted from zero. `Truck` and the first Renderer are valid,
  // which lets the lookup at the end show that the good parts are not left behind in the world.
  std::ofstream(content.path() / "scenes" / "Yard.json") << R"({
  "scene": "Yard",
  "objects": [
    {"name": "Truck", "children": [
      {"name": "Tank", "components": [
        {"type": "Renderer", "fields": {"material": "Blue", "mesh": "cylinder"}},
        {"type": "Renderer", "fields": {"mesh": "barrel", "size": [1, 2, 1]}}
      ]}
    ]}
  ]
})";
  world().scenes().set_source(std::make_unique<engine::ContentSceneSource>(content.path()));
  EXPECT_FALSE(world().scenes().load_now("Yard"));
  EXPECT_TRUE(
      logged("scenes/Yard.json: /Truck/Tank: components[1] Renderer.mesh: unknown mesh \"barrel\"; "
             "expects one of box, cylinder, sphere, plane"));
  EXPECT_EQ(world().scenes().find("/Truck"), nullptr);
}

TEST_F(RendererTest, TheSkyboxMaterialIsAService) {
  auto& sky = world().service<engine::SkyboxSettings>();
  EXPECT_EQ(sky.material(), Material{});
  sky.set_material({"sunset"});
  // Fetched again from the world, to show that the material is kept by the service that every
  // lookup returns.
  EXPECT_EQ(world().service<engine::SkyboxSettings>().material().name, "sunset");
}

}  // namespace
