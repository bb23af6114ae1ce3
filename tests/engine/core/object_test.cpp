/*
 * Checks that handles to engine objects read as empty once the object is destroyed, and that
 * downcasts through a handle test the object's real type.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"

namespace {

struct Thing : engine::Object {};
struct Other : engine::Object {};

TEST(ObjectRef, ReadsEmptyAfterDestructionAndSlotReuse) {
    engine::Ref<Thing> ref;
    int32_t id = 0;
    {
        Thing t;
        id = t.GetInstanceID();
        ref = &t;
        EXPECT_EQ(ref.get(), &t);
        EXPECT_NE(id, 0);
    }
    EXPECT_FALSE(ref);
    Thing reused;  // likely takes the freed slot; the old handle must still read as empty
    EXPECT_FALSE(ref);
    // Ids are not recycled with the memory, which is how an old handle can tell the two objects
    // apart.
    EXPECT_NE(reused.GetInstanceID(), id);
}

TEST(ObjectRef, CheckedDowncastAndIdentity) {
    Thing t;
    engine::ObjectRef base = engine::Ref<Thing>(&t);
    EXPECT_TRUE(base.As<Thing>());
    EXPECT_FALSE(base.As<Other>());
    EXPECT_TRUE(base == engine::Ref<Thing>(&t));
    EXPECT_TRUE(engine::Ref<Thing>().empty_handle());
}

}  // namespace
