/*
 * Checks the registry that lets fields, handlers and statics of a component be reached by name,
 * and then the log and the main-thread queue. Gadget is registered once under "TestGadget"; the
 * fixture looks that type up, and the tests read or write through it and compare with the plain
 * C++ members. Values of the wrong kind must raise FieldError. The same field list also lets
 * instantiate copy a component and turn its handles towards the copy. The last tests use several
 * threads or a temporary file to see what is kept, printed or run later.
 */
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::Value;

/// Holds one field of each supported kind.
class Gadget : public Component {
 public:
  // Statics are shared by all Gadgets and outlast a test's world, which is why the registry can
  // set them back.
  static inline Ref<Gadget> current;
  static inline int counter = 0;

  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  engine::Vec3 offset{0.0f};
  Ref<engine::Object> buddy;
  Ref<Gadget> twin;
  std::vector<Ref<engine::Object>> group;
  std::string last_call;

  void Reset() { last_call = "Reset"; }
  void Named(std::string name) { last_call = "Named:" + name; }
  void Number(int n) { last_call = "Number:" + std::to_string(n); }
  void Scale(float f) { last_call = "Scale:" + std::to_string(f); }
  int Doubled(int n) { return 2 * n; }
};

void register_gadget_once() {
  // The registry is shared by the whole program while SetUp runs for each test, so the flag keeps
  // the type from being registered a second time.
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  engine::registry()
      .component<Gadget>("TestGadget")
      .field("flag", &Gadget::flag)
      .field("count", &Gadget::count)
      .field("speed", &Gadget::speed)
      .field("label", &Gadget::label)
      .field("offset", &Gadget::offset)
      .field("buddy", &Gadget::buddy)
      .field("twin", &Gadget::twin)
      .field("group", &Gadget::group)
      .handler("Reset", &Gadget::Reset)
      .handler("Named", &Gadget::Named)
      .handler("Number", &Gadget::Number)
      .handler("Scale", &Gadget::Scale)
      .handler("Doubled", &Gadget::Doubled)
      .static_field("current", &Gadget::current)
      .static_field("counter", &Gadget::counter);
}

class RegistryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    register_gadget_once();
    type_ = engine::registry().find("TestGadget");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use type_
    // without checking it.
    ASSERT_NE(type_, nullptr);
  }
  Gadget& make(const std::string& name) {
    return world().create_object(name).add_component<Gadget>();
  }
  const engine::ComponentType* type_ = nullptr;
};

TEST_F(RegistryTest, FieldsReadAndWriteThroughTheirKinds) {
  Gadget& g = make("G");
  EXPECT_EQ(g.type(), type_) << "components made in code know their registered type";
  type_->find_field("count")->set(g, Value(7));
  type_->find_field("speed")->set(g, Value(3));  // an integer fits a float field
  type_->find_field("offset")->set(g, Value(engine::Vec3(1, 2, 3)));
  EXPECT_EQ(g.count, 7);
  EXPECT_FLOAT_EQ(g.speed, 3.0f);
  EXPECT_EQ(g.offset, engine::Vec3(1, 2, 3));

  struct Bad {
    const char* field;
    Value value;
  };
  // Conversions that would lose or invent something: an integer for a bool, a fraction for an int,
  // 2 to the power 40 for a 32-bit int, a number for text, text for a vector and a number for a
  // list.
  for (const Bad& bad :
       {Bad{"flag", Value(1)}, Bad{"count", Value(1.5)}, Bad{"count", Value(std::int64_t{1} << 40)},
        Bad{"label", Value(2)}, Bad{"offset", Value("up")}, Bad{"group", Value(3)}}) {
    SCOPED_TRACE(bad.field);
    EXPECT_THROW(type_->find_field(bad.field)->set(g, bad.value), engine::FieldError);
  }
  EXPECT_EQ(g.count, 7) << "a refused value leaves the field as it was";
}

TEST_F(RegistryTest, ComponentReferenceFieldsCheckTheTargetType) {
  Gadget& g = make("G");
  // Has no Gadget, so a handle to it cannot stand for one.
  engine::Object& plain = world().create_object("Plain");
  Gadget& other = make("Other");
  const auto* twin = type_->find_field("twin");
  EXPECT_EQ(twin->type.referenced_type_name(), "TestGadget");
  twin->set(g, Value(Ref<Component>(&other)));
  EXPECT_EQ(g.twin.get(), &other);
  twin->set(g, Value(Ref<engine::Object>(&other.object())));  // an object stands for its component
  EXPECT_EQ(g.twin.get(), &other);
  EXPECT_THROW(twin->set(g, Value(Ref<engine::Object>(&plain))), engine::FieldError);
  // An empty Value clears the reference instead of being refused.
  twin->set(g, Value());
  EXPECT_FALSE(g.twin);
}

TEST_F(RegistryTest, HandlersTakeTheirArgumentKinds) {
  Gadget& g = make("G");
  struct Case {
    const char* handler;
    engine::Arg arg;
    std::string expected;
  };
  // The two Scale cases show that a float handler takes an integer too: 2 arrives as 2.0f, and
  // to_string prints six decimals.
  for (const Case& c :
       {Case{"Reset", {}, "Reset"}, Case{"Named", std::string("Home"), "Named:Home"},
        Case{"Number", 4, "Number:4"}, Case{"Scale", 0.5f, "Scale:0.500000"},
        Case{"Scale", 2, "Scale:2.000000"}}) {
    SCOPED_TRACE(c.handler);
    type_->find_handler(c.handler)->call(g, c.arg);
    EXPECT_EQ(g.last_call, c.expected);
  }
  EXPECT_THROW(type_->find_handler("Named")->call(g, 3), engine::FieldError);
  const Value result = type_->find_handler("Doubled")->call(g, 21);
  // The handler returns int, but a Value carries it as a 64-bit integer. The fatal check comes
  // first because get_if is dereferenced on the next line.
  ASSERT_TRUE(result.is<std::int64_t>());
  EXPECT_EQ(*result.get_if<std::int64_t>(), 42);
}

TEST_F(RegistryTest, HandlerBindingsCallThroughTheBoundary) {
  Gadget& g = make("G");
  engine::HandlerCall call{Ref<Component>(&g), "Named", std::string("skip")};
  EXPECT_TRUE(call.invoke());
  EXPECT_EQ(g.last_call, "Named:skip");
  // Unlike the direct calls above, an unknown name throws nothing here: invoke returns false and
  // the log names the component, its object and the handler.
  engine::HandlerCall unknown{Ref<Component>(&g), "Nope", {}};
  EXPECT_FALSE(unknown.invoke());
  EXPECT_TRUE(logged("TestGadget on /G: Nope: no such handler"));
}

TEST_F(RegistryTest, StaticsResetToTheirStartValues) {
  Gadget& g = make("G");
  Gadget::current = Ref<Gadget>(&g);
  Gadget::counter = 5;
  type_->find_static("counter")->set(Value(9));
  EXPECT_EQ(Gadget::counter, 9);
  // Goes back to an empty handle and 0, whether the static was last changed directly or through
  // the registry.
  engine::registry().reset_statics();
  EXPECT_FALSE(Gadget::current);
  EXPECT_EQ(Gadget::counter, 0);
}

TEST_F(RegistryTest, CopiesPointHandlesIntoTheirOwnSubtree) {
  engine::Object& root = world().create_object("Rig");
  engine::Object& arm = world().create_object("Arm", &root);
  engine::Object& outside = world().create_object("Outside");
  Gadget& g = root.add_component<Gadget>();
  Gadget& arm_gadget = arm.add_component<Gadget>();
  g.count = 3;
  g.buddy = Ref<engine::Object>(&arm);
  g.twin = Ref<Gadget>(&arm_gadget);
  // One target inside the copied subtree and one outside, so a single list shows both rules: the
  // first entry must move to the copied arm, the second must stay.
  g.group = {Ref<engine::Object>(&arm), Ref<engine::Object>(&outside)};

  engine::Object& copy = world().instantiate(root, {5, 0, 0}, engine::Quat(1, 0, 0, 0));
  auto* copied = copy.get_component<Gadget>();
  ASSERT_NE(copied, nullptr);
  // Looked up below the copy, so this is the new Arm and not the original.
  engine::Object* copied_arm = copy.find("Arm");
  ASSERT_NE(copied_arm, nullptr);
  EXPECT_EQ(copied->count, 3);
  EXPECT_EQ(copied->buddy.get(), copied_arm);
  EXPECT_EQ(copied->twin.get(), copied_arm->get_component<Gadget>());
  EXPECT_EQ(copied->group[0].get(), copied_arm);
  EXPECT_EQ(copied->group[1].get(), &outside) << "handles outside the subtree stay";
  EXPECT_EQ(copy.position(), engine::Vec3(5, 0, 0));
  EXPECT_TRUE(copied->is_live());
}

TEST(LogTest, LinesFromManyThreadsAreAllKept) {
  engine::Log log;
  log.set_echo(nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The log is shared by reference, but t is captured by value because the loop goes on changing
    // it while the threads run.
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 500; ++i) {
        log.debug("thread " + std::to_string(t));
      }
    });
  }
  for (auto& thread : threads) {
    // All writers must have ended before the count: 4 threads with 500 lines each give 2000.
    thread.join();
  }
  EXPECT_EQ(log.take_unread().size(), 2000u);
  EXPECT_TRUE(log.take_unread().empty()) << "read lines are not returned twice";
}

TEST(LogTest, WithoutDebugEchoOnlyErrorLinesArePrintedAndEveryLineIsKept) {
  engine::Log log;
  std::FILE* echo = std::tmpfile();
  ASSERT_NE(echo, nullptr);
  log.set_echo(echo);
  // Affects printing only. "OUT" is kept in the log but must not reach the file.
  log.set_echo_debug(false);
  log.debug("OUT");
  log.error("scene \"Nope\" is missing");
  log.set_echo_debug(true);
  log.debug("Unload");
  // Detached before the file is closed below, so that the log no longer holds a closed stream.
  log.set_echo(nullptr);

  std::rewind(echo);
  std::string printed;
  // Kept as int, since EOF lies outside the range of character values that fgetc returns.
  for (int c = std::fgetc(echo); c != EOF; c = std::fgetc(echo)) {
    printed += static_cast<char>(c);
  }
  std::fclose(echo);
  EXPECT_EQ(printed, "error: scene \"Nope\" is missing\ndebug: Unload\n");
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.count_containing("OUT", engine::LogLevel::debug), 1u);
}

TEST_F(RegistryTest, MainThreadQueueRunsPostedCallbacksAtTheNextFrame) {
  int runs = 0;
  std::thread poster([&] { world().main_thread().post([&] { ++runs; }); });
  // After the join the callback has certainly been posted, so a count of 0 shows that post only
  // queues it.
  poster.join();
  EXPECT_EQ(runs, 0);
  step();
  EXPECT_EQ(runs, 1);
  // The exception must not leave the step; it ends up as a log line with its message.
  world().main_thread().post([] { throw std::runtime_error("callback failed"); });
  step();
  EXPECT_TRUE(logged("main-thread callback: callback failed"));
}

}  // namespace
