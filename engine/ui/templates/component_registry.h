#pragma once
// The component registry: component types by name, with typed property setters, so templates can add
// components and set their fields from JSON, and live objects can be copied.
//
//     ComponentRegistry::Register<Hub>("HubUI")
//         .Inherit<UIBase>()                                   // the base's properties too
//         .Field("closeBtn", &Hub::closeBtn)                   // Ref<SceneObject>: {"$ref": "Panel/Close"}
//         .Field("title", &Hub::title)                         // Ref<Label>: the path's Label
//         .Property("speed", &Hub::speed, &Hub::set_speed);    // through getter and setter
//
// Values in JSON: bool, numbers (an int field takes a whole number that fits 32 bits), strings, vectors as
// [x, y(, z)], colours as "#RRGGBB(AA)" or [r, g, b(, a)], enums by member name or number, sprites and
// fonts by resource path, object and component references as {"$ref": path, "type": name} (a path from
// the template's root, "" for the root itself; the type picks a component when the field's type does
// not), lists as arrays, and UI events as arrays of persistent calls {"target": ref, "method": name,
// "argument": value, "mode": "void" | "int" | "float" | "string" | "bool" | "object"}. A value of the
// wrong kind, an unknown property, a missing sprite or an unresolved reference is reported with the
// template's path and leaves the field as it was.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/core/math.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/text/json.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/tweens/tween.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/selectable.h"

namespace engine::ui {

// Where templates, sprites and fonts come from (the asset store by default).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual const JsonAsset* LoadTemplate(std::string_view path) = 0;
    virtual SpriteAsset* LoadSprite(std::string_view path) = 0;
    virtual FontAsset* LoadFont(std::string_view path) = 0;
    // A style token's colour ("@name" in a template).
    virtual std::optional<Color> LoadStyleColor(std::string_view token) = 0;
};

class AssetTemplateSource final : public TemplateSource {
public:
    explicit AssetTemplateSource(AssetStore& store) : store_(store) {}
    const JsonAsset* LoadTemplate(std::string_view path) override;
    SpriteAsset* LoadSprite(std::string_view path) override;
    FontAsset* LoadFont(std::string_view path) override;
    std::optional<Color> LoadStyleColor(std::string_view token) override;

private:
    AssetStore& store_;
};

// The source used from now on (null: the shared asset store again).
void SetTemplateSource(std::shared_ptr<TemplateSource> source);
TemplateSource& GetTemplateSource();

// Reports problems of one template, each once, with its path.
class TemplateReport {
public:
    explicit TemplateReport(std::string path) : path_(std::move(path)) {}
    const std::string& path() const noexcept { return path_; }
    void Problem(std::string_view node, std::string_view what);

private:
    std::string path_;
    std::vector<std::string> reported_;
};

// What a property's value needs while a template is instantiated.
class InstanceContext {
public:
    InstanceContext(SceneObject* scope, TemplateReport& report, std::string_view node)
        : scope_(scope), report_(report), node_(node) {}

    SceneObject* scope() const noexcept { return scope_; }
    void Problem(std::string_view what) const { report_.Problem(node_, what); }
    // The object at a path from the scope's root; "" and "." are the root.
    SceneObject* FindObject(std::string_view path) const;

private:
    SceneObject* scope_;
    TemplateReport& report_;
    std::string_view node_;
};

// What a value needs while a template is compiled.
struct CompileContext {
    TemplateReport& report;
    std::string node;
    TemplateSource& source;
    std::string property;  // "Image.sprite" while a property is read
    void Problem(std::string_view what) const {
        report.Problem(node, property.empty() ? std::string(what) : property + ": " + std::string(what));
    }
};

// Maps objects of a copied tree to their copies; anything else maps to itself.
class Remap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* operator()(const Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? const_cast<Object*>(o) : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

struct ComponentInfo;

// A JSON reference {"$ref": path, "type": name}, read once and resolved per instance.
struct RefSpec {
    std::string path;
    std::string type;
};
std::optional<RefSpec> ReadRef(const Json& j, const CompileContext& ctx);
// The object at the reference: the scene object, or its component of `want` (and of the named type).
Object* ResolveRef(const RefSpec& spec, InstanceContext& ic, const std::function<Object*(SceneObject*)>& pick);

// ---- value codecs -----------------------------------------------------------------------------------
// A codec reads a JSON value into a producer of the C++ value (run per instance, so references resolve in
// it) and copies a value for a cloned tree.

template <class V>
using Producer = std::function<V(InstanceContext&)>;

template <class V, class = void>
struct ValueCodec;  // no codec: the property cannot be registered

namespace detail {
template <class V>
Producer<V> Constant(V v) {
    return [v = std::move(v)](InstanceContext&) { return v; };
}
std::optional<float> ReadNumber(const Json& j);
std::optional<Vector2> ReadVector2(const Json& j);
std::optional<Vector3> ReadVector3(const Json& j);
std::optional<Color> ReadColor(const Json& j);
const char* KindText(const Json& j);
}  // namespace detail

template <>
struct ValueCodec<bool> {
    static std::optional<Producer<bool>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = json::GetBool(j)) return detail::Constant(*v);
        ctx.Problem(std::string("expected true or false, found ") + detail::KindText(j));
        return std::nullopt;
    }
    static bool Copy(bool v, const Remap&) { return v; }
};

template <>
struct ValueCodec<int> {
    static std::optional<Producer<int>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = json::GetInt(j)) return detail::Constant(static_cast<int>(*v));
        ctx.Problem(std::string("expected a whole number of 32 bits, found ") + detail::KindText(j));
        return std::nullopt;
    }
    static int Copy(int v, const Remap&) { return v; }
};

template <>
struct ValueCodec<float> {
    static std::optional<Producer<float>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = detail::ReadNumber(j)) return detail::Constant(*v);
        ctx.Problem(std::string("expected a number, found ") + detail::KindText(j));
        return std::nullopt;
    }
    static float Copy(float v, const Remap&) { return v; }
};

template <>
struct ValueCodec<std::string> {
    static std::optional<Producer<std::string>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = json::GetString(j)) return detail::Constant(std::move(*v));
        ctx.Problem(std::string("expected a text, found ") + detail::KindText(j));
        return std::nullopt;
    }
    static std::string Copy(const std::string& v, const Remap&) { return v; }
};

template <>
struct ValueCodec<Vector2> {
    static std::optional<Producer<Vector2>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = detail::ReadVector2(j)) return detail::Constant(*v);
        ctx.Problem(std::string("expected [x, y], found ") + detail::KindText(j));
        return std::nullopt;
    }
    static Vector2 Copy(Vector2 v, const Remap&) { return v; }
};

template <>
struct ValueCodec<Vector3> {
    static std::optional<Producer<Vector3>> Compile(const Json& j, CompileContext& ctx) {
        if (auto v = detail::ReadVector3(j)) return detail::Constant(*v);
        ctx.Problem(std::string("expected [x, y, z], found ") + detail::KindText(j));
        return std::nullopt;
    }
    static Vector3 Copy(Vector3 v, const Remap&) { return v; }
};

template <>
struct ValueCodec<Color> {
    static std::optional<Producer<Color>> Compile(const Json& j, CompileContext& ctx) {
        if (auto text = json::GetString(j); text && text->starts_with('@')) {
            if (auto v = ctx.source.LoadStyleColor(text->substr(1))) return detail::Constant(*v);
            ctx.Problem("no style colour '" + *text + "'");
            return std::nullopt;
        }
        if (auto v = detail::ReadColor(j)) return detail::Constant(*v);
        ctx.Problem(std::string("expected a colour (\"#RRGGBBAA\", \"@token\" or [r, g, b, a]), found ") +
                    detail::KindText(j));
        return std::nullopt;
    }
    static Color Copy(Color v, const Remap&) { return v; }
};

template <Enumerated E>
struct ValueCodec<E> {
    static std::optional<Producer<E>> Compile(const Json& j, CompileContext& ctx) {
        if (auto name = json::GetString(j)) {
            if (auto v = EnumFromName<E>(*name)) return detail::Constant(*v);
            ctx.Problem("'" + *name + "' is not a " + std::string(EnumTypeName<E>()));
            return std::nullopt;
        }
        if (auto n = json::GetLong(j)) {
            if (auto v = EnumFromInteger<E>(*n)) return detail::Constant(*v);
            ctx.Problem(std::to_string(*n) + " is not a " + std::string(EnumTypeName<E>()));
            return std::nullopt;
        }
        ctx.Problem("expected a " + std::string(EnumTypeName<E>()) + " name, found " + detail::KindText(j));
        return std::nullopt;
    }
    static E Copy(E v, const Remap&) { return v; }
};

template <>
struct ValueCodec<RectOffset> {
    static std::optional<Producer<RectOffset>> Compile(const Json& j, CompileContext& ctx);
    static RectOffset Copy(RectOffset v, const Remap&) { return v; }
};

template <>
struct ValueCodec<ColorBlock> {
    static std::optional<Producer<ColorBlock>> Compile(const Json& j, CompileContext& ctx);
    static ColorBlock Copy(ColorBlock v, const Remap&) { return v; }
};

template <>
struct ValueCodec<AnimationTriggers> {
    static std::optional<Producer<AnimationTriggers>> Compile(const Json& j, CompileContext& ctx);
    static AnimationTriggers Copy(AnimationTriggers v, const Remap&) { return v; }
};

template <>
struct ValueCodec<AnimationCurve> {
    static std::optional<Producer<AnimationCurve>> Compile(const Json& j, CompileContext& ctx);
    static AnimationCurve Copy(AnimationCurve v, const Remap&) { return v; }
};

// Sprites and fonts by resource path.
template <>
struct ValueCodec<SpriteAsset*> {
    static std::optional<Producer<SpriteAsset*>> Compile(const Json& j, CompileContext& ctx);
    static SpriteAsset* Copy(SpriteAsset* v, const Remap&) { return v; }
};
template <>
struct ValueCodec<Ref<SpriteAsset>> {
    static std::optional<Producer<Ref<SpriteAsset>>> Compile(const Json& j, CompileContext& ctx) {
        auto p = ValueCodec<SpriteAsset*>::Compile(j, ctx);
        if (!p) return std::nullopt;
        return [p = *p](InstanceContext& ic) { return Ref<SpriteAsset>(p(ic)); };
    }
    static Ref<SpriteAsset> Copy(const Ref<SpriteAsset>& v, const Remap&) { return v; }
};
template <>
struct ValueCodec<SpriteState> {
    static std::optional<Producer<SpriteState>> Compile(const Json& j, CompileContext& ctx);
    static SpriteState Copy(SpriteState v, const Remap&) { return v; }
};
template <>
struct ValueCodec<FontAsset*> {
    static std::optional<Producer<FontAsset*>> Compile(const Json& j, CompileContext& ctx);
    static FontAsset* Copy(FontAsset* v, const Remap&) { return v; }
};

// Objects and components of the instantiated tree, by reference.
template <class X>
requires(std::is_base_of_v<Object, X> && !std::is_base_of_v<Asset, X> &&
         !std::is_same_v<X, FontAsset>) struct ValueCodec<X*> {
    static X* Pick(SceneObject* go) {
        if constexpr (std::is_same_v<X, SceneObject> || std::is_same_v<X, Object>) {
            return go;
        } else {
            return go->GetComponent<X>();
        }
    }
    static std::optional<Producer<X*>> Compile(const Json& j, CompileContext& ctx) {
        if (j.is_null()) return detail::Constant<X*>(nullptr);
        auto spec = ReadRef(j, ctx);
        if (!spec) return std::nullopt;
        return [spec = *spec](InstanceContext& ic) -> X* {
            Object* o = ResolveRef(spec, ic, [](SceneObject* go) -> Object* { return Pick(go); });
            X* x = dynamic_cast<X*>(o);
            if (o && !x) ic.Problem("'" + spec.path + "' is not of the field's type");
            return x;
        };
    }
    static X* Copy(X* v, const Remap& r) { return dynamic_cast<X*>(r(v)); }
};

template <class X>
requires(std::is_base_of_v<Object, X> && !std::is_base_of_v<Asset, X>) struct ValueCodec<Ref<X>> {
    static std::optional<Producer<Ref<X>>> Compile(const Json& j, CompileContext& ctx) {
        auto p = ValueCodec<X*>::Compile(j, ctx);
        if (!p) return std::nullopt;
        return [p = *p](InstanceContext& ic) { return Ref<X>(p(ic)); };
    }
    static Ref<X> Copy(const Ref<X>& v, const Remap& r) { return Ref<X>(dynamic_cast<X*>(r(v.get()))); }
};

template <class X>
struct ValueCodec<std::vector<X>> {
    static std::optional<Producer<std::vector<X>>> Compile(const Json& j, CompileContext& ctx) {
        if (!j.is_array()) {
            ctx.Problem(std::string("expected a list, found ") + detail::KindText(j));
            return std::nullopt;
        }
        std::vector<Producer<X>> items;
        for (const Json& e : j) {
            auto p = ValueCodec<X>::Compile(e, ctx);
            if (p) items.push_back(std::move(*p));  // a bad item is reported and left out
        }
        return [items = std::move(items)](InstanceContext& ic) {
            std::vector<X> out;
            out.reserve(items.size());
            for (const auto& p : items) out.push_back(p(ic));
            return out;
        };
    }
    static std::vector<X> Copy(const std::vector<X>& v, const Remap& r) {
        std::vector<X> out;
        out.reserve(v.size());
        for (const X& x : v) out.push_back(ValueCodec<X>::Copy(x, r));
        return out;
    }
};

namespace detail {
// A persistent call as written in the asset.
struct CallSpec {
    RefSpec target;
    std::string method;
    PersistentCall::Mode mode = PersistentCall::Mode::EventDefined;
    std::any argument;
    std::optional<RefSpec> objectArgument;
};
std::optional<std::vector<CallSpec>> ReadCalls(const Json& j, CompileContext& ctx);
// Resolves a call for this instance; empty when its target is missing or has no fitting method.
std::optional<PersistentCall> ResolveCall(const CallSpec& spec, InstanceContext& ic,
                                          const std::vector<std::any>& sampleArgs);
}  // namespace detail

template <class... A>
struct ValueCodec<UIEvent<A...>> {
    static std::optional<Producer<UIEvent<A...>>> Compile(const Json& j, CompileContext& ctx) {
        auto calls = detail::ReadCalls(j, ctx);
        if (!calls) return std::nullopt;
        return [calls = std::move(*calls)](InstanceContext& ic) {
            const std::vector<std::any> sample{std::any(std::decay_t<A>{})...};
            UIEvent<A...> e;
            for (const detail::CallSpec& c : calls)
                if (auto call = detail::ResolveCall(c, ic, sample)) e.AddPersistentCall(std::move(*call));
            return e;
        };
    }
    // Persistent calls are copied with their targets mapped; listeners added by code are not.
    static UIEvent<A...> Copy(const UIEvent<A...>& v, const Remap& r) {
        UIEvent<A...> out;
        for (const PersistentCall& c : v.persistentCalls()) {
            PersistentCall copy = c;
            copy.target = r(c.target.get());
            out.AddPersistentCall(std::move(copy));
        }
        return out;
    }
};

// ---- the registry -----------------------------------------------------------------------------------

using Applier = std::function<void(Component&, InstanceContext&)>;

struct PropertyInfo {
    std::string name;
    std::function<std::optional<Applier>(const Json&, CompileContext&)> compile;
    // Null when the property cannot be read back (it is then not copied).
    std::function<void(const Component& from, Component& to, const Remap&)> copy;
};

struct ComponentInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(SceneObject*)> add;
    std::function<bool(const Object*)> is;
    std::function<std::any(Object*)> pointerAny;  // std::any holding a T*
    std::vector<PropertyInfo> properties;
    const PropertyInfo* Find(std::string_view name) const;
};

template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentInfo& info) : info_(info) {}

    template <class C, class M>
    ComponentType& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using Codec = ValueCodec<M>;
        PropertyInfo p;
        p.name = std::move(name);
        p.compile = [member](const Json& j, CompileContext& ctx) -> std::optional<Applier> {
            auto produce = Codec::Compile(j, ctx);
            if (!produce) return std::nullopt;
            return [member, produce = std::move(*produce)](Component& c, InstanceContext& ic) {
                static_cast<T&>(c).*member = produce(ic);
            };
        };
        p.copy = [member](const Component& from, Component& to, const Remap& r) {
            static_cast<T&>(to).*member = Codec::Copy(static_cast<const T&>(from).*member, r);
        };
        return Add(std::move(p));
    }

    template <class C, class G, class D, class S>
    ComponentType& Property(std::string name, G (C::*getter)() const, void (D::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
        using V = std::decay_t<S>;
        using Codec = ValueCodec<V>;
        PropertyInfo p;
        p.name = std::move(name);
        p.compile = [setter](const Json& j, CompileContext& ctx) -> std::optional<Applier> {
            auto produce = Codec::Compile(j, ctx);
            if (!produce) return std::nullopt;
            return [setter, produce = std::move(*produce)](Component& c, InstanceContext& ic) {
                (static_cast<T&>(c).*setter)(produce(ic));
            };
        };
        p.copy = [getter, setter](const Component& from, Component& to, const Remap& r) {
            (static_cast<T&>(to).*setter)(Codec::Copy(V((static_cast<const T&>(from).*getter)()), r));
        };
        return Add(std::move(p));
    }

    // A property set by code of its own (for values that are not one field).
    ComponentType& Custom(
        std::string name,
        std::function<std::optional<std::function<void(T&, InstanceContext&)>>(const Json&, CompileContext&)> compile,
        std::function<void(const T&, T&, const Remap&)> copy = {});

    // Takes the properties of a registered base class.
    template <class B>
    ComponentType& Inherit();

private:
    ComponentType& Add(PropertyInfo p) {
        for (auto& existing : info_.properties) {
            if (existing.name == p.name) {
                existing = std::move(p);
                return *this;
            }
        }
        info_.properties.push_back(std::move(p));
        return *this;
    }
    ComponentInfo& info_;
};

class ComponentRegistry {
public:
    // Registers (or extends) the type under its asset name.
    template <class T>
    static ComponentType<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentInfo& info = Slot(name, typeid(T));
        info.add = [](SceneObject* go) -> Component* { return go->AddComponent<T>(); };
        info.is = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        info.pointerAny = [](Object* o) { return std::any(dynamic_cast<T*>(o)); };
        return ComponentType<T>(info);
    }
    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(std::type_index type);

private:
    static ComponentInfo& Slot(const std::string& name, std::type_index type);
};

template <class T>
ComponentType<T>& ComponentType<T>::Custom(
    std::string name,
    std::function<std::optional<std::function<void(T&, InstanceContext&)>>(const Json&, CompileContext&)> compile,
    std::function<void(const T&, T&, const Remap&)> copy) {
    PropertyInfo p;
    p.name = std::move(name);
    p.compile = [compile = std::move(compile)](const Json& j, CompileContext& ctx) -> std::optional<Applier> {
        auto apply = compile(j, ctx);
        if (!apply) return std::nullopt;
        return [apply = std::move(*apply)](Component& c, InstanceContext& ic) { apply(static_cast<T&>(c), ic); };
    };
    if (copy)
        p.copy = [copy = std::move(copy)](const Component& from, Component& to, const Remap& r) {
            copy(static_cast<const T&>(from), static_cast<T&>(to), r);
        };
    return Add(std::move(p));
}

template <class T>
template <class B>
ComponentType<T>& ComponentType<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    if (const ComponentInfo* base = ComponentRegistry::Find(typeid(B)))
        for (const PropertyInfo& p : base->properties) Add(p);
    return *this;
}

}  // namespace engine::ui
