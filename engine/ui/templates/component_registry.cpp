/*
 * Turns the JSON of UI templates into typed C++ values and keeps the table of component types that
 * templates name. The work has two stages: a codec's Compile reads the JSON once and returns a
 * producer, and the producer runs later for an instance, so a reference is kept as text until
 * there is a tree to resolve it in. Failures are reported through TemplateReport and come back as
 * an empty optional or a null pointer, which lets the caller drop one value and go on. The
 * template source and the registry are shared state, both set up on first use. A component type
 * has to be registered before a template that names it is compiled, because ReadRef rejects names
 * the registry does not know.
 */
#include "engine/ui/templates/component_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/ui/templates/ui_components.h"
#include "engine/ui/widgets/style.h"

namespace engine::ui {

// ---- template sources -------------------------------------------------------------------------------

const JsonAsset* AssetTemplateSource::LoadTemplate(std::string_view path) {
    // The cast also yields null when the store returns an asset of another class, so callers have
    // a single failure to test for.
    return dynamic_cast<const JsonAsset*>(store_.Load(path, AssetKind::Template));
}

SpriteAsset* AssetTemplateSource::LoadSprite(std::string_view path) {
    return dynamic_cast<SpriteAsset*>(store_.Load(path, AssetKind::Sprite));
}

FontAsset* AssetTemplateSource::LoadFont(std::string_view path) { return FontAsset::Load(path, store_); }
std::optional<Color> AssetTemplateSource::LoadStyleColor(std::string_view token) {
    return FindStyleColor(token, store_);
}

namespace {

// Holds the source in a function-local static, so it exists whenever it is first asked for. The
// second static registers the reset callback once, on the first call; the callback only empties
// the slot, and GetTemplateSource fills it again on demand.
std::shared_ptr<TemplateSource>& SourceSlot() {
    static std::shared_ptr<TemplateSource> slot;
    static const bool registered = RegisterReset([] { slot.reset(); });
    (void)registered;
    return slot;
}

}  // namespace

void SetTemplateSource(std::shared_ptr<TemplateSource> source) { SourceSlot() = std::move(source); }

// Creates the default source lazily, which is also how a null passed to SetTemplateSource leads
// back to the shared store. The slot owns the object behind the reference, so do not keep the
// reference across a SetTemplateSource call or a reset.
TemplateSource& GetTemplateSource() {
    auto& slot = SourceSlot();
    if (!slot) slot = std::make_shared<AssetTemplateSource>(AssetStore::Shared());
    return *slot;
}

// Builds the whole message first and compares that text with those already reported. The object's
// name is part of it, so the same mistake on two objects is logged twice, while a second instance
// repeating it through this report stays silent.
void TemplateReport::Problem(std::string_view node, std::string_view what) {
    std::string text = "Template '" + path_ + "'";
    if (!node.empty()) text += ", object '" + std::string(node) + "'";
    text += ": ";
    text += what;
    if (std::find(reported_.begin(), reported_.end(), text) != reported_.end()) return;
    reported_.push_back(text);
    Log::Error(text);
}

// A null scope finds nothing, not even the root. Member and the SpriteState codec run producers
// with such a context, where no tree exists yet.
SceneObject* InstanceContext::FindObject(std::string_view path) const {
    if (!scope_) return nullptr;
    if (path.empty() || path == ".") return scope_;
    return scope_->Find(path);
}

// ---- readers ----------------------------------------------------------------------------------------

namespace detail {

const char* KindText(const Json& j) { return json::KindName(json::KindOf(j)); }

// Narrows the double to float, so digits beyond float precision are lost here.
std::optional<float> ReadNumber(const Json& j) {
    if (auto d = json::GetDouble(j)) return static_cast<float>(*d);
    return std::nullopt;
}

std::optional<Vector2> ReadVector2(const Json& j) {
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    auto x = ReadNumber(j[0]), y = ReadNumber(j[1]);
    if (!x || !y) return std::nullopt;
    return Vector2{*x, *y};
}

// A missing z counts as 0, so [4, 5] gives (4, 5, 0). A z that is present but not a number fails
// the whole vector.
std::optional<Vector3> ReadVector3(const Json& j) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return std::nullopt;
    auto x = ReadNumber(j[0]), y = ReadNumber(j[1]);
    auto z = j.size() == 3 ? ReadNumber(j[2]) : std::optional<float>(0.0f);
    if (!x || !y || !z) return std::nullopt;
    return Vector3{*x, *y, *z};
}

// A text is left entirely to ParseHtmlColor, with no second try as an array. Style tokens starting
// with @ do not get this far, since the Color codec handles them first.
std::optional<Color> ReadColor(const Json& j) {
    if (auto s = json::GetString(j)) return ParseHtmlColor(*s);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red. Components are taken as written,
    // without clamping to 0..1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        auto v = ReadNumber(j[i]);
        if (!v) return std::nullopt;
        c[i] = *v;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Reads the members of an object through per-member readers; unknown members are reported.
template <class S>
std::optional<Producer<S>> ReadStruct(
    const Json& j, CompileContext& ctx, const char* what,
    const std::vector<std::pair<const char*, std::function<bool(S&, const Json&, CompileContext&)>>>& members) {
    if (!j.is_object()) {
        ctx.Problem(std::string("expected ") + what + " (an object), found " + KindText(j));
        return std::nullopt;
    }
    // The struct starts from its own defaults, not from what the component's field holds. A member
    // that is left out therefore ends up at the default once the struct is assigned: a padding of
    // {"left": 8} replaces all four sides.
    S value{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto m = std::find_if(members.begin(), members.end(), [&](auto& p) { return it.key() == p.first; });
        if (m == members.end()) {
            ctx.Problem(std::string(what) + " has no member '" + it.key() + "'");
            continue;
        }
        // The result is not needed: the member's codec has reported any failure, and the member
        // keeps its default while the others are still read.
        m->second(value, it.value(), ctx);
    }
    return Constant(std::move(value));
}

// Pairs a JSON name with a function that compiles the value by the field's own codec and stores it
// at once. The value type V comes from the member pointer, so a new struct member needs only one
// more entry in the list handed to ReadStruct.
template <class S, class V>
std::pair<const char*, std::function<bool(S&, const Json&, CompileContext&)>> Member(const char* name, V S::*field) {
    return {name, [field](S& s, const Json& j, CompileContext& ctx) {
                auto p = ValueCodec<V>::Compile(j, ctx);
                if (!p) return false;
                // Struct members hold plain values: their producers are constants.
                InstanceContext none(nullptr, ctx.report, ctx.node);
                // Runs the producer during compilation, with no tree behind it. A field whose
                // producer looks up scene objects would not resolve here, so keep Member to plain
                // values.
                s.*field = (*p)(none);
                return true;
            }};
}

}  // namespace detail

// Accepts a list or an object. The list is all or nothing, in the order left, right, top, bottom:
// [10, 10, 4, 6] gives top 4 and bottom 6. The object form may name just some of the sides.
std::optional<Producer<RectOffset>> ValueCodec<RectOffset>::Compile(const Json& j, CompileContext& ctx) {
    if (j.is_array()) {
        if (j.size() == 4) {
            int v[4];
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                auto n = json::GetInt(j[i]);
                ok = ok && n.has_value();
                // The 0 only fills the slot; ok is already false then, and the array is not used.
                v[i] = n.value_or(0);
            }
            if (ok) return detail::Constant(RectOffset{v[0], v[1], v[2], v[3]});
        }
        ctx.Problem("expected a padding [left, right, top, bottom] of whole numbers");
        return std::nullopt;
    }
    return detail::ReadStruct<RectOffset>(
        j, ctx, "a padding",
        {detail::Member("left", &RectOffset::left), detail::Member("right", &RectOffset::right),
         detail::Member("top", &RectOffset::top), detail::Member("bottom", &RectOffset::bottom)});
}

std::optional<Producer<ColorBlock>> ValueCodec<ColorBlock>::Compile(const Json& j, CompileContext& ctx) {
    return detail::ReadStruct<ColorBlock>(j, ctx, "a colour block",
                                          {detail::Member("normalColor", &ColorBlock::normalColor),
                                           detail::Member("highlightedColor", &ColorBlock::highlightedColor),
                                           detail::Member("pressedColor", &ColorBlock::pressedColor),
                                           detail::Member("selectedColor", &ColorBlock::selectedColor),
                                           detail::Member("disabledColor", &ColorBlock::disabledColor),
                                           detail::Member("colorMultiplier", &ColorBlock::colorMultiplier),
                                           detail::Member("fadeDuration", &ColorBlock::fadeDuration)});
}

std::optional<Producer<AnimationTriggers>> ValueCodec<AnimationTriggers>::Compile(const Json& j, CompileContext& ctx) {
    return detail::ReadStruct<AnimationTriggers>(
        j, ctx, "animation triggers",
        {detail::Member("normalTrigger", &AnimationTriggers::normalTrigger),
         detail::Member("highlightedTrigger", &AnimationTriggers::highlightedTrigger),
         detail::Member("pressedTrigger", &AnimationTriggers::pressedTrigger),
         detail::Member("selectedTrigger", &AnimationTriggers::selectedTrigger),
         detail::Member("disabledTrigger", &AnimationTriggers::disabledTrigger)});
}

// Bad keys are reported and left out, so the curve is built from the remaining ones, and an empty
// list compiles to a curve without keys. Keys are passed on in the order written; nothing here
// sorts them by time.
std::optional<Producer<AnimationCurve>> ValueCodec<AnimationCurve>::Compile(const Json& j, CompileContext& ctx) {
    if (!j.is_array()) {
        ctx.Problem(std::string("expected a curve (a list of [time, value, inTangent, outTangent]), found ") +
                    detail::KindText(j));
        return std::nullopt;
    }
    std::vector<Keyframe> keys;
    for (const Json& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            ctx.Problem("a curve key is not [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        // Tangents stay 0 for the short form: [0.5, 1] becomes time 0.5, value 1 and flat
        // tangents.
        float v[4] = {0, 0, 0, 0};
        bool ok = true;
        for (size_t i = 0; i < k.size(); ++i) {
            auto n = detail::ReadNumber(k[i]);
            ok = ok && n.has_value();
            v[i] = n.value_or(0);
        }
        if (ok)
            keys.push_back({v[0], v[1], v[2], v[3]});
        else
            ctx.Problem("a curve key holds something that is not a number");
    }
    return detail::Constant(AnimationCurve(std::move(keys)));
}

namespace {

// An asset found when the template was compiled, found again when it has been unloaded since (a sweep of
// unused assets at a stage change frees what no instance holds; the next instance must not come out blank).
template <class T>
Producer<T*> Reloading(Ref<T> found, std::string_view path, T* (TemplateSource::*load)(std::string_view),
                       const char* what) {
    // Shared between the copies of the producer, since std::function copies its target. An asset
    // loaded again through one copy is then there for the others too.
    struct Held {
        Ref<T> asset;
        std::string path;
    };
    auto held = std::make_shared<Held>(Held{std::move(found), std::string(path)});
    // The label is captured as a bare pointer, so it must outlive the producer; the callers pass
    // string literals.
    return [held, load, what](InstanceContext& ic) -> T* {
        if (!held->asset) {
            // Asks the source in force now, which may differ from the one used at compile time;
            // the compile context's source is not kept. The call through the member pointer is
            // still virtual. If loading fails, the field gets null and the next instance tries
            // again.
            held->asset = (GetTemplateSource().*load)(held->path);
            if (!held->asset) ic.Problem(std::string("missing ") + what + " '" + held->path + "'");
        }
        return held->asset.get();
    };
}

}  // namespace

std::optional<Producer<SpriteAsset*>> ValueCodec<SpriteAsset*>::Compile(const Json& j, CompileContext& ctx) {
    // Null and an empty path are valid ways to clear a sprite: they give a producer of nullptr,
    // which overwrites the field. An empty optional would mean failure instead and leave the field
    // untouched.
    if (j.is_null()) return detail::Constant<SpriteAsset*>(nullptr);
    auto path = json::GetString(j);
    if (!path) {
        ctx.Problem(std::string("expected a sprite path, found ") + detail::KindText(j));
        return std::nullopt;
    }
    if (path->empty()) return detail::Constant<SpriteAsset*>(nullptr);
    // Loading during compilation reports a missing sprite before any instance is made. The Ref is
    // then handed to the producer as its starting asset.
    Ref<SpriteAsset> sprite(ctx.source.LoadSprite(*path));
    if (!sprite) {
        ctx.Problem("missing sprite '" + *path + "'");
        return std::nullopt;
    }
    return Reloading<SpriteAsset>(std::move(sprite), *path, &TemplateSource::LoadSprite, "sprite");
}

// Sprites are fetched while compiling and kept inside the constant by Ref. A member with a bad
// path is reported and stays empty without spoiling the other states.
std::optional<Producer<SpriteState>> ValueCodec<SpriteState>::Compile(const Json& j, CompileContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem(std::string("expected sprite states (an object), found ") + detail::KindText(j));
        return std::nullopt;
    }
    SpriteState s;
    const std::pair<const char*, Ref<SpriteAsset> SpriteState::*> members[] = {
        {"highlightedSprite", &SpriteState::highlightedSprite},
        {"pressedSprite", &SpriteState::pressedSprite},
        {"selectedSprite", &SpriteState::selectedSprite},
        {"disabledSprite", &SpriteState::disabledSprite}};
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto m = std::find_if(std::begin(members), std::end(members), [&](auto& p) { return it.key() == p.first; });
        if (m == std::end(members)) {
            ctx.Problem("sprite states have no member '" + it.key() + "'");
            continue;
        }
        auto p = ValueCodec<SpriteAsset*>::Compile(it.value(), ctx);
        InstanceContext none(nullptr, ctx.report, ctx.node);
        if (p) s.*(m->second) = (*p)(none);
    }
    return detail::Constant(std::move(s));
}

// Works like the sprite codec, except that only a JSON null clears the font; an empty path goes to
// LoadFont like any other.
std::optional<Producer<FontAsset*>> ValueCodec<FontAsset*>::Compile(const Json& j, CompileContext& ctx) {
    if (j.is_null()) return detail::Constant<FontAsset*>(nullptr);
    auto path = json::GetString(j);
    if (!path) {
        ctx.Problem(std::string("expected a font path, found ") + detail::KindText(j));
        return std::nullopt;
    }
    Ref<FontAsset> font(ctx.source.LoadFont(*path));
    if (!font) {
        ctx.Problem("missing font '" + *path + "'");
        return std::nullopt;
    }
    return Reloading<FontAsset>(std::move(font), *path, &TemplateSource::LoadFont, "font");
}

// ---- references -------------------------------------------------------------------------------------

std::optional<RefSpec> ReadRef(const Json& j, const CompileContext& ctx) {
    // The type is optional, and one that is not a text counts as absent. An unknown type name
    // fails here, at compile time, whereas the path can only be checked per instance, in
    // ResolveRef.
    const Json* path = json::Find(j, "$ref");
    auto text = path ? json::GetString(*path) : std::nullopt;
    if (!text) {
        ctx.Problem(std::string("expected a reference {\"$ref\": path}, found ") + detail::KindText(j));
        return std::nullopt;
    }
    RefSpec spec;
    spec.path = std::move(*text);
    if (const Json* type = json::Find(j, "type")) spec.type = json::GetString(*type).value_or("");
    if (!spec.type.empty() && !ComponentRegistry::Find(spec.type)) {
        ctx.Problem("reference to an unknown component type '" + spec.type + "'");
        return std::nullopt;
    }
    return spec;
}

// With a type name, the registry chooses the component and pick is not called; without one, pick
// chooses by the field's type. The result of a named type may thus not fit the field, which is why
// the pointer codec casts it again.
Object* ResolveRef(const RefSpec& spec, InstanceContext& ic, const std::function<Object*(SceneObject*)>& pick) {
    SceneObject* go = ic.FindObject(spec.path);
    if (!go) {
        ic.Problem("unresolved reference '" + spec.path + "'");
        return nullptr;
    }
    if (!spec.type.empty()) {
        // The first component that passes wins. The test is a dynamic_cast to the registered
        // class, so a component of a derived class also matches the base's name.
        const ComponentInfo* info = ComponentRegistry::Find(spec.type);
        for (const auto& c : go->components())
            if (info && info->is(c.get())) return c.get();
        ic.Problem("'" + spec.path + "' has no " + spec.type);
        return nullptr;
    }
    Object* o = pick(go);
    if (!o) ic.Problem("'" + spec.path + "' has nothing of the field's type");
    return o;
}

// ---- persistent calls -------------------------------------------------------------------------------

namespace detail {

// Reads each call on its own, so a faulty entry is dropped and the rest of the list survives.
// Nothing is looked up in a tree yet; ResolveCall does that per instance.
std::optional<std::vector<CallSpec>> ReadCalls(const Json& j, CompileContext& ctx) {
    if (!j.is_array()) {
        ctx.Problem(std::string("expected a list of calls, found ") + KindText(j));
        return std::nullopt;
    }
    std::vector<CallSpec> out;
    for (const Json& c : j) {
        const Json* target = json::Find(c, "target");
        const Json* method = json::Find(c, "method");
        auto name = method ? json::GetString(*method) : std::nullopt;
        auto ref = target ? ReadRef(*target, ctx) : std::nullopt;
        if (!ref || !name || name->empty()) {
            if (!target || !method) ctx.Problem("a call needs a \"target\" and a \"method\"");
            continue;
        }
        CallSpec spec;
        spec.target = std::move(*ref);
        spec.method = std::move(*name);
        const Json* arg = json::Find(c, "argument");
        const Json* modeJson = json::Find(c, "mode");
        // A mode that is present but not a text becomes "?", which matches no known mode and so
        // ends in a report, instead of passing for an absent mode.
        const std::string mode = modeJson ? json::GetString(*modeJson).value_or("?") : "";
        bool ok = true;
        // The order of these tests matters. Void and event calls need no argument, and one that is
        // given is ignored; a call with neither mode nor argument takes the event's own values.
        // After that, a named mode without an argument is an error.
        if (mode == "void") {
            spec.mode = PersistentCall::Mode::Void;
        } else if (mode == "event" || (mode.empty() && !arg)) {
            spec.mode = PersistentCall::Mode::EventDefined;
        } else if (!arg) {
            ctx.Problem("call of '" + spec.method + "' in mode '" + mode + "' has no \"argument\"");
            ok = false;
        } else {
            spec.mode = PersistentCall::Mode::Fixed;
            const JsonKind kind = json::KindOf(*arg);
            // Without a mode, the JSON kind decides: 3 gives "int", 2.5 gives "float" and "on"
            // gives "string". Long also maps to "int", leaving GetInt to judge the range. Null and
            // lists give "?" and are reported below.
            const std::string m = mode.empty() ? (kind == JsonKind::Int || kind == JsonKind::Long ? "int"
                                                  : kind == JsonKind::Double                      ? "float"
                                                  : kind == JsonKind::String                      ? "string"
                                                  : kind == JsonKind::Bool                        ? "bool"
                                                  : kind == JsonKind::Object                      ? "object"
                                                                                                  : "?")
                                               : mode;
            if (m == "int" && json::GetInt(*arg)) {
                // std::any remembers the exact type stored and gives the value back only as that
                // type, hence the explicit int.
                spec.argument = static_cast<int>(*json::GetInt(*arg));
            } else if (m == "float" && ReadNumber(*arg)) {
                spec.argument = *ReadNumber(*arg);
            } else if (m == "string" && json::GetString(*arg)) {
                spec.argument = *json::GetString(*arg);
            } else if (m == "bool" && json::GetBool(*arg)) {
                spec.argument = *json::GetBool(*arg);
            } else if (m == "object") {
                spec.objectArgument = ReadRef(*arg, ctx);
                // ReadRef has already reported a bad reference, so only the flag is set here.
                ok = spec.objectArgument.has_value();
            } else {
                ctx.Problem("call of '" + spec.method + "': the argument does not fit mode '" + m + "'");
                ok = false;
            }
        }
        if (ok) out.push_back(std::move(spec));
    }
    return out;
}

std::optional<PersistentCall> ResolveCall(const CallSpec& spec, InstanceContext& ic,
                                          const std::vector<std::any>& sampleArgs) {
    // For a target without a type, pick returns the scene object itself, so the method is looked
    // for on the object and not on one of its components.
    Object* target = ResolveRef(spec.target, ic, [](SceneObject* go) -> Object* { return go; });
    if (!target) return std::nullopt;
    PersistentCall call;
    call.target = target;
    call.method = spec.method;
    call.mode = spec.mode;
    call.argument = spec.argument;
    if (spec.objectArgument) {
        Object* o = ResolveRef(*spec.objectArgument, ic, [](SceneObject* go) -> Object* { return go; });
        if (!o) return std::nullopt;
        const ComponentInfo* info =
            spec.objectArgument->type.empty() ? nullptr : ComponentRegistry::Find(spec.objectArgument->type);
        // The argument must sit in std::any under its exact pointer type, since an Object* would
        // not be read back as, say, a Label*. pointerAny casts to the registered class before
        // wrapping; an untyped reference is wrapped as SceneObject*.
        call.argument = info ? info->pointerAny(o) : std::any(dynamic_cast<SceneObject*>(o));
    }
    // Checked per instance, because the target's class is known only now. The sample arguments are
    // default values of the event's parameter types, standing in for what an event-defined call
    // would pass. A call that does not fit is dropped here rather than added to the event.
    if (!IsPersistentCallValid(call, sampleArgs)) {
        ic.Problem("no method '" + spec.method + "' taking these arguments on '" + spec.target.path + "'" +
                   (spec.target.type.empty() ? std::string() : " (" + spec.target.type + ")"));
        return std::nullopt;
    }
    return call;
}

}  // namespace detail

// ---- registry ---------------------------------------------------------------------------------------

namespace {

struct Registry {
    // Each info has its own allocation, so the pointers from Find and the reference held by a
    // ComponentType stay valid while the list grows.
    std::vector<std::unique_ptr<ComponentInfo>> infos;
    bool builtIns = false;
};

Registry& TheRegistry() {
    static Registry r;
    if (!r.builtIns) {
        // Must be set before the call: registering a type goes through Slot, which comes back into
        // this function, and the flag is what stops endless recursion.
        r.builtIns = true;
        RegisterUIComponents();
    }
    return r;
}

}  // namespace

const PropertyInfo* ComponentInfo::Find(std::string_view n) const {
    for (const PropertyInfo& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// Finds or creates the entry for a name. Registering a known name again replaces its C++ type but
// keeps the properties, so a second registration extends the first; Register then overwrites the
// add, is and pointerAny functions to match the new type.
ComponentInfo& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
    Registry& r = TheRegistry();
    for (auto& info : r.infos)
        if (info->name == name) {
            info->type = type;
            return *info;
        }
    auto info = std::make_unique<ComponentInfo>();
    info->name = name;
    info->type = type;
    r.infos.push_back(std::move(info));
    return *r.infos.back();
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) {
    for (const auto& info : TheRegistry().infos)
        if (info->name == name) return info.get();
    return nullptr;
}

// Matches the exact registered class, not its bases. ComponentType::Inherit looks a base up this
// way and adds nothing when it is not found, so register a base before the types that inherit from
// it. If one class is registered under two names, the earlier entry is returned.
const ComponentInfo* ComponentRegistry::Find(std::type_index type) {
    for (const auto& info : TheRegistry().infos)
        if (info->type == type) return info.get();
    return nullptr;
}

}  // namespace engine::ui
