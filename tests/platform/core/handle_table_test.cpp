// The handle table under every Ref: a slot handed out again must not let an
// old handle reach the new target, and what is removed, null or out of range
// reads as nothing.

#include "platform/core/handle.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "support/engine_fixture.h"

namespace {

using engine::HandleId;
using engine::HandleTable;

TEST(HandleTableTest, AStaleHandleReadsAsMissingOnceItsSlotIsReused) {
  HandleTable<int> table;
  int first = 1;
  int second = 2;
  const HandleId old_id = table.add(&first);
  EXPECT_EQ(table.get(old_id), &first);

  table.remove(old_id);
  EXPECT_EQ(table.get(old_id), nullptr);
  const HandleId new_id = table.add(&second);
  ASSERT_EQ(new_id.index, old_id.index) << "the freed slot is the one handed out again";
  EXPECT_NE(new_id.generation, old_id.generation);
  EXPECT_EQ(table.get(new_id), &second);
  EXPECT_EQ(table.get(old_id), nullptr);
  EXPECT_EQ(table.live_count(), 1u);
}

TEST(HandleTableTest, AStaleRemoveFreesNothingAndNullOrUnknownIdsReadAsNothing) {
  HandleTable<int> table;
  int a = 1;
  int b = 2;
  int c = 3;
  const HandleId gone = table.add(&a);
  table.remove(gone);
  const HandleId kept = table.add(&b);
  table.remove(gone);  // stale: must not free the slot that `kept` now holds
  const HandleId other = table.add(&c);
  EXPECT_NE(other.index, kept.index);
  EXPECT_EQ(table.get(kept), &b);
  EXPECT_EQ(table.get(other), &c);

  EXPECT_EQ(table.get(HandleId{}), nullptr);
  EXPECT_EQ(table.get(HandleId{kept.index, 0}), nullptr);
  EXPECT_EQ(table.get(HandleId{1000, 1}), nullptr);
}

class RefSlotReuseTest : public testing_support::EngineTest {};

TEST_F(RefSlotReuseTest, ARefToADestroyedObjectStaysEmptyWhenAnotherObjectTakesItsSlot) {
  engine::Object& first = world().create_object("First");
  const engine::Ref<engine::Object> old_ref(first);
  world().destroy_now(first);
  EXPECT_FALSE(old_ref.alive());

  engine::Object& second = world().create_object("Second");
  const engine::Ref<engine::Object> new_ref(second);
  EXPECT_EQ(new_ref.id().index, old_ref.id().index) << "the freed slot is reused";
  EXPECT_FALSE(old_ref.alive());
  EXPECT_THROW(old_ref.checked(), engine::MissingReference);
  EXPECT_EQ(new_ref.get(), &second);
  EXPECT_FALSE(old_ref == new_ref);
}

}  // namespace
