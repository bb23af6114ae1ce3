#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<detail::Slot> slots{1};  // slot 0 is the empty handle
    std::vector<uint32_t> freeSlots;
    int32_t nextInstanceId = 0;
    size_t live = 0;
};

Registry& registry() {
    // Never destroyed: objects owned by other statics may be freed during static destruction.
    static auto* r = new Registry;
    return *r;
}

}  // namespace

constinit detail::SlotView detail::slotView;
constinit uint64_t detail::objectsFreed = 0;

Object::Object() {
    Registry& r = registry();
    // Instance ids count up in unsigned arithmetic and skip 0, so they never overflow into UB.
    uint32_t next = static_cast<uint32_t>(r.nextInstanceId) + 1u;
    if (next == 0 || next > 0x7fffffffu) next = 1;
    r.nextInstanceId = static_cast<int32_t>(next);
    instanceId_ = r.nextInstanceId;
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
        detail::slotView = {r.slots.data(), static_cast<uint32_t>(r.slots.size())};
    }
    detail::Slot& s = r.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    detail::Slot& s = r.slots[slot_];
    assert(s.object == this);
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    r.freeSlots.push_back(slot_);
    --r.live;
    ++detail::objectsFreed;
}

size_t Object::LiveCount() noexcept { return registry().live; }

}  // namespace engine
