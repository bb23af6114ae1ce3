#pragma once
// The base of every runtime-data item: a text id and an integer id, kept apart from the key a container
// stores the item under. Items are shared (a group item holds the category items of another container),
// so containers hold them by shared pointer.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace RuntimeDataSystem {

class RuntimeInfoBase {
public:
    RuntimeInfoBase() = default;
    // NID is the text parsed as a 32-bit integer, 0 when it does not parse.
    explicit RuntimeInfoBase(std::string sid);
    explicit RuntimeInfoBase(int32_t nid);
    RuntimeInfoBase(std::string sid, int32_t nid) : SID(std::move(sid)), NID(nid) {}
    virtual ~RuntimeInfoBase() = default;

    std::string SID;
    int32_t NID = 0;

    // NID follows the text when it parses, else stays.
    void SetID(const std::string& id);
    void SetID(int32_t id);
    void SetID(std::string sid, int32_t nid);

    virtual std::string ToString() const { return SID; }
    // A member-by-member copy of the item's own type.
    virtual std::shared_ptr<RuntimeInfoBase> Clone() const { return std::make_shared<RuntimeInfoBase>(*this); }
    // The copy as T; nothing when it is not one.
    template <class T>
    std::shared_ptr<T> Clone() const {
        return std::dynamic_pointer_cast<T>(Clone());
    }
};

// Gives an item class its own Clone: class X : public RuntimeInfo<X> {...} or RuntimeInfo<X, Base>.
template <class Derived, class Base = RuntimeInfoBase>
class RuntimeInfo : public Base {
public:
    using Base::Base;
    using Base::Clone;
    std::shared_ptr<RuntimeInfoBase> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

using RuntimeInfoPtr = std::shared_ptr<RuntimeInfoBase>;

}  // namespace RuntimeDataSystem
