#pragma once
// Engine objects and weak handles.
//
// Every engine object (scene object, component, asset) registers itself in a slot table for as long as it
// exists. A Ref<T> is a weak handle (slot + generation): once the object is freed its slot's generation
// moves on and every Ref to it reads as empty. Use Ref for anything that can outlive its target; raw
// pointers only for the span of one call.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slot table as handles read it: a plain view, zero before any object exists, so that a handle
// resolves inline, without a call.
struct SlotView {
    const Slot* slots = nullptr;
    uint32_t size = 0;
};
extern constinit SlotView slotView;
extern constinit uint64_t objectsFreed;
inline Object* Resolve(uint32_t slot, uint32_t generation) noexcept {
    if (slot >= slotView.size) return nullptr;
    const Slot& s = slotView.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Non-zero and never reused within a run.
    int32_t GetInstanceID() const noexcept { return instanceId_; }

    const std::string& name() const noexcept { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // True from the Destroy call until the object is freed at the end of the frame.
    bool IsDestroyPending() const noexcept { return destroyPending_; }

    uint32_t slot() const noexcept { return slot_; }
    uint32_t generation() const noexcept { return generation_; }

    // Number of live engine objects (for leak checks in tests).
    static size_t LiveCount() noexcept;
    // Objects freed so far: a handle can only have gone dead when this moved.
    static uint64_t FreedCount() noexcept { return detail::objectsFreed; }

protected:
    friend struct World;
    void MarkDestroyPending() noexcept { destroyPending_ = true; }

private:
    int32_t instanceId_;
    uint32_t slot_;
    uint32_t generation_;
    bool destroyPending_ = false;
    std::string name_;
};

// Weak handle to an engine object of type T (or a base of it). Reads as empty once the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_) {}

    T* get() const noexcept {
        if (slot_ == 0) return nullptr;
        return static_cast<T*>(detail::Resolve(slot_, generation_));
    }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    bool alive() const noexcept { return get() != nullptr; }
    // True when this handle was never set (as opposed to set and now dead).
    bool empty_handle() const noexcept { return slot_ == 0; }
    void reset() noexcept { slot_ = generation_ = 0; }

    // Identity comparison: two handles to the same object, alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }

    // Checked downcast: empty when the object is dead or not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    template <class>
    friend class Ref;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

using ObjectRef = Ref<Object>;

// Liveness test of a raw pointer that may be stale is impossible; this one is for pointers known valid
// or null, and for handles.
template <class T>
bool IsAlive(const Ref<T>& ref) noexcept {
    return ref.alive();
}

}  // namespace engine
