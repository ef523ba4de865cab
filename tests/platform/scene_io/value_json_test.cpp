/*
 * Exercises the conversion between engine values and JSON in both directions. Writing is checked
 * by comparing dumped text, and reading by parsing against a declared type and writing the result
 * back, so the reading tests also depend on the writer. References are turned into handles by a
 * resolver that the caller passes in; the tests supply one that refuses every name or one that
 * returns live objects. Failures are expected as an error carrying the path to the bad spot and a
 * message, and the tables check both.
 */
#include "platform/scene_io/value_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/registry.h"
#include "scene_io_fixture.h"

namespace scene_io_test {
namespace {

using engine::TypeDesc;
using engine::Value;
using engine::ValueKind;
using nlohmann::json;

// Describes a type by its kind alone. The third member is the element type, which stays empty
// here; lists need it and go through list_of instead.
TypeDesc kind(ValueKind k) {
  return {k, {}, {}};
}
// The element description is copied into shared storage, so calls can nest:
// list_of(list_of(kind(ValueKind::string))) describes a list of lists of strings.
TypeDesc list_of(const TypeDesc& element) {
  return {ValueKind::list, {}, std::make_shared<const TypeDesc>(element)};
}

// Throws for any name, so a case that reaches the resolver fails unless it expects that. The error
// tables rely on its text coming back inside a ValueJsonError, as with "/Nowhere".
const engine::ReferenceResolver kNoReferences = [](const std::string& text,
                                                   const TypeDesc&) -> Value {
  throw std::runtime_error("no object \"" + text + "\"");
};

TEST(ValueToJson, PlainValuesKeepTheirKind) {
  struct Case {
    Value value;
    const char* expected;
  };
  // Expectations are exact dump text, so number form counts: vector and colour parts print as
  // "1.0", while the integer 42 prints without a decimal point. Empty references of either sort
  // print as null, just like an empty value.
  const std::vector<Case> cases = {
      {Value(), "null"},
      {Value(true), "true"},
      {Value(std::int64_t{42}), "42"},
      {Value(2.5), "2.5"},
      // A float field reads back as the decimal that was written, not 0.10000000149.
      {Value(0.1f), "0.1"},
      {Value(0.1), "0.1"},
      {Value("Home"), "\"Home\""},
      {Value(engine::Vec3(1.0f, -0.2f, 3.5f)), "[1.0,-0.2,3.5]"},
      {Value(engine::Color{1.0f, 0.5f, 0.0f, 0.25f}), "[1.0,0.5,0.0,0.25]"},
      {Value(Value::List{Value(1), Value("a"), Value()}), "[1,\"a\",null]"},
      {Value(engine::Ref<engine::Object>()), "null"},
      {Value(engine::Ref<engine::Component>()), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::value_to_json(c.value).dump(), c.expected);
  }
  EXPECT_TRUE(engine::value_to_json(Value(std::int64_t{42})).is_number_integer());
}

// Adds nothing to the fixture; it groups the tests that need a world with live objects, while the
// plain TEST cases run without one.
class ValueJsonTest : public SceneIoTest {};

TEST_F(ValueJsonTest, HandlesReportObjectAndComponentOrNullOnceDead) {
  engine::Object& parent = world().create_object("Canvas");
  engine::Object& child = world().create_object("Panel", &parent);
  // Both flags are switched off so that the expected JSON shows the real state and not the value a
  // fresh object or component starts with.
  child.set_active(false);
  auto& target = child.add_component<TestTarget>();
  target.set_enabled(false);

  EXPECT_EQ(engine::value_to_json(Value(child.handle())),
            json::parse(R"({"object": "Panel", "path": "/Canvas/Panel", "active": false})"));
  EXPECT_EQ(engine::value_to_json(Value(target.handle())),
            json::parse(R"({"type": "TestTarget", "object": "/Canvas/Panel", "enabled": false})"));

  // A binding is written as a list of target, method and argument, with the target in the same
  // form as a component handle on its own.
  engine::HandlerCall call{target.handle(), "Add", 3};
  EXPECT_EQ(engine::value_to_json(engine::handler_call_to_value(call)),
            json::parse(R"([{"type": "TestTarget", "object": "/Canvas/Panel", "enabled": false},
                            "Add", 3])"));

  // These values are made while the objects are alive. Destroying the parent takes the child and
  // its component too, and after the step the stored handles must read as null instead of reaching
  // freed objects.
  const Value dead_object(child.handle());
  const Value dead_component(target.handle());
  parent.destroy();
  step();
  EXPECT_TRUE(engine::value_to_json(dead_object).is_null());
  EXPECT_TRUE(engine::value_to_json(dead_component).is_null());
}

TEST(ValueFromJson, ParsesByDeclaredType) {
  struct Case {
    TypeDesc type;
    const char* input;
    const char* expected;  // the parsed value written back as JSON
  };
  // The expected text shows where parsing normalises its input: "-3.0" is accepted as an integer
  // because it has no fraction, a colour of three parts gets alpha 1.0, and a binding without
  // "arg" ends in null. A null target is allowed, and its method name is then taken as it stands.
  const std::vector<Case> cases = {
      {kind(ValueKind::boolean), "false", "false"},
      {kind(ValueKind::integer), "7", "7"},
      {kind(ValueKind::integer), "-3.0", "-3"},
      {kind(ValueKind::real), "2", "2"},
      {kind(ValueKind::real), "0.25", "0.25"},
      {kind(ValueKind::string), "\"Asphalt\"", "\"Asphalt\""},
      {kind(ValueKind::vec3), "[1, 2.5, -3]", "[1.0,2.5,-3.0]"},
      {kind(ValueKind::color), "[1, 0.5, 0]", "[1.0,0.5,0.0,1.0]"},
      {kind(ValueKind::color), "[1, 0.5, 0, 0.25]", "[1.0,0.5,0.0,0.25]"},
      {kind(ValueKind::object_ref), "null", "null"},
      {kind(ValueKind::component_ref), "null", "null"},
      {list_of(kind(ValueKind::integer)), "[1, 2, 3]", "[1,2,3]"},
      {list_of(kind(ValueKind::integer)), "[]", "[]"},
      {list_of(list_of(kind(ValueKind::string))), "[[\"a\"], []]", "[[\"a\"],[]]"},
      {kind(ValueKind::handler_call), R"({"target": null, "method": "Ping"})",
       "[null,\"Ping\",null]"},
      {kind(ValueKind::handler_call), R"({"target": null, "method": "Add", "arg": 2})",
       "[null,\"Add\",2]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Value parsed = engine::value_from_json(json::parse(c.input), c.type, kNoReferences);
    EXPECT_EQ(engine::value_to_json(parsed).dump(), c.expected);
  }
  // Integers stay integers, so integer fields never see a rounded double.
  EXPECT_TRUE(
      engine::value_from_json(json(7), kind(ValueKind::integer), kNoReferences).is<std::int64_t>());
  // A real accepts an integer without turning it into a double, so code reading a real value has
  // to handle both forms. That is also why "2" above is written back as "2" and not "2.0".
  EXPECT_TRUE(
      engine::value_from_json(json(7), kind(ValueKind::real), kNoReferences).is<std::int64_t>());
}

// The location is relative to the value being parsed, so a fault in the value itself gives an
// empty path. For "[[true], [true, 0]]" the outer index 1 picks [true, 0] and the inner index 1
// picks 0, which gives "[1][1]".
TEST(ValueFromJson, ErrorsNameTheSpotWhatWasExpectedAndWhatWasFound) {
  struct Case {
    TypeDesc type;
    const char* input;
    const char* where;
    const char* message_part;
  };
  const TypeDesc handler = kind(ValueKind::handler_call);
  // The range cases sit past different limits: 18446744073709551615 is 2^64 - 1 and exceeds a
  // signed 64-bit integer, 1e300 exceeds a float, and 3000000000 exceeds the 2147483647 of a
  // 32-bit int. The last shows that a handler argument has a tighter limit than a plain integer,
  // even with a null target.
  const std::vector<Case> cases = {
      {kind(ValueKind::boolean), "1", "", "expected a boolean, found 1"},
      {kind(ValueKind::integer), "\"seven\"", "", "expected an integer, found \"seven\""},
      {kind(ValueKind::integer), "2.5", "", "expected an integer, found 2.5"},
      {kind(ValueKind::integer), "18446744073709551615", "", "out of range"},
      {kind(ValueKind::real), "true", "", "expected a number, found true"},
      {kind(ValueKind::string), "null", "", "expected a string, found null"},
      {kind(ValueKind::vec3), "[1, 2]", "", "expected a vector [x, y, z], found an array of 2"},
      {kind(ValueKind::vec3), "[1, 2, \"z\"]", "", "expected a vector"},
      {kind(ValueKind::vec3), "[1, 2, 1e300]", "", "out of range"},
      {kind(ValueKind::color), "[1, 2, 3, 4, 5]", "", "expected a colour"},
      {kind(ValueKind::object_ref), "5", "", "expected an object reference"},
      {kind(ValueKind::object_ref), "\"/Nowhere\"", "", "no object \"/Nowhere\""},
      {list_of(kind(ValueKind::integer)), "[1, \"x\"]", "[1]", "expected an integer, found \"x\""},
      {list_of(kind(ValueKind::integer)), "{}", "", "expected an array"},
      {list_of(list_of(kind(ValueKind::boolean))), "[[true], [true, 0]]", "[1][1]",
       "expected a boolean"},
      {handler, "\"Ping\"", "", "expected a handler binding"},
      {handler, R"({"target": null})", ".method", "expected a handler name, found nothing"},
      {handler, R"({"method": "Ping"})", "", "needs a \"target\""},
      {handler, R"({"target": null, "method": "Ping", "when": 1})", "", "unknown key \"when\""},
      {handler, R"({"target": "/Gone", "method": "Ping"})", ".target", "no object \"/Gone\""},
      {handler, R"({"target": null, "method": "Add", "arg": [1]})", ".arg",
       "expected a string, an integer or a number"},
      {handler, R"({"target": null, "method": "Add", "arg": 3000000000})", ".arg", "out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    try {
      engine::value_from_json(json::parse(c.input), c.type, kNoReferences);
      // Reached only when parsing succeeds. An exception of another type is not caught below, so
      // googletest reports that as a failure as well.
      ADD_FAILURE() << "no error";
    } catch (const engine::ValueJsonError& e) {
      EXPECT_EQ(e.where(), c.where);
      // Only part of the message is compared, which leaves its remaining wording free to change;
      // the full text is printed on a mismatch.
      EXPECT_NE(e.message().find(c.message_part), std::string::npos) << e.message();
    }
  }
}

TEST_F(ValueJsonTest, ResolverGetsTheTextAndTheDeclaredType) {
  engine::Object& holder = world().create_object("Holder");
  auto& target = holder.add_component<TestTarget>();
  std::vector<std::string> asked;
  // Records each request and answers with a handle of the kind asked for: the object for an object
  // reference, otherwise the component.
  const engine::ReferenceResolver resolve = [&](const std::string& text,
                                                const TypeDesc& want) -> Value {
    asked.push_back(text + " as " + want.describe());
    if (want.kind == ValueKind::object_ref) {
      return Value(holder.handle());
    }
    return Value(target.handle());
  };
  // Taken from the field traits because the description must name the component type; kind() alone
  // would leave out the "TestTarget" that the resolver is expected to see.
  const TypeDesc target_ref = engine::FieldTraits<engine::Ref<TestTarget>>::desc();
  const Value list = engine::value_from_json(json::parse(R"(["/Holder", null])"),
                                             list_of(kind(ValueKind::object_ref)), resolve);
  const Value component = engine::value_from_json(json("#holder"), target_ref, resolve);
  // Three references were parsed but two requests arrive: the null in the list becomes an empty
  // value without the resolver being asked.
  EXPECT_EQ(asked, (std::vector<std::string>{"/Holder as object", "#holder as TestTarget"}));
  EXPECT_EQ(list.get_if<Value::List>()->at(0).get_if<engine::Ref<engine::Object>>()->get(),
            &holder);
  EXPECT_TRUE(list.get_if<Value::List>()->at(1).is_null());
  EXPECT_EQ(component.get_if<engine::Ref<engine::Component>>()->get(), &target);
}

TEST_F(ValueJsonTest, HandlerBindingsAreCheckedAgainstALiveTarget) {
  engine::Object& holder = world().create_object("Holder");
  auto& target = holder.add_component<TestTarget>();
  // Ignores the text and always returns the live component, so each failure below comes from
  // checking the method and argument, not from finding the target.
  const engine::ReferenceResolver resolve = [&](const std::string&, const TypeDesc&) -> Value {
    return Value(target.handle());
  };
  const TypeDesc handler = kind(ValueKind::handler_call);
  struct Bad {
    const char* input;
    const char* where;
    const char* message_part;
  };
  // With a live target the method must be registered on its type and the argument must fit the
  // handler's parameter. A missing argument is reported at ".arg" as null, as "Say" without one
  // shows, and strings are not converted to numbers: "3" is refused for "Add".
  const std::vector<Bad> bad = {
      {R"({"target": "/Holder", "method": "Pong"})", ".method",
       "TestTarget has no handler \"Pong\""},
      {R"({"target": "/Holder", "method": "Ping", "arg": 1})", ".arg", "takes no argument"},
      {R"({"target": "/Holder", "method": "Say"})", ".arg", "takes a string argument, found null"},
      {R"({"target": "/Holder", "method": "Say", "arg": 1})", ".arg", "takes a string argument"},
      {R"({"target": "/Holder", "method": "Add", "arg": "3"})", ".arg",
       "takes an integer argument, found \"3\""},
      {R"({"target": "/Holder", "method": "Add", "arg": 1.5})", ".arg", "takes an integer"},
      {R"({"target": "/Holder", "method": "Scale", "arg": "x"})", ".arg", "takes a number"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.input);
    try {
      engine::value_from_json(json::parse(c.input), handler, resolve);
      ADD_FAILURE() << "no error";
    } catch (const engine::ValueJsonError& e) {
      EXPECT_EQ(e.where(), c.where);
      EXPECT_NE(e.message().find(c.message_part), std::string::npos) << e.message();
    }
  }

  // A good binding becomes the list a HandlerCall field reads, and calls through.
  const Value value = engine::value_from_json(
      json::parse(R"({"target": "/Holder", "method": "Scale", "arg": 2})"), handler, resolve);
  // The integer 2 passes for the float parameter of "Scale", so the call arrives as 2.0f and
  // records "Scale:2.000000".
  const engine::HandlerCall call = engine::handler_call_from_value(value);
  EXPECT_TRUE(call.invoke());
  EXPECT_EQ(target.calls, (std::vector<std::string>{"Scale:" + std::to_string(2.0f)}));
}

}  // namespace
}  // namespace scene_io_test
