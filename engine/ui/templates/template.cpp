/*
 * Turns JSON object trees, or live objects, into new scene object trees, working in two passes so
 * that references can point anywhere in the tree. JSON is first compiled by CompileNode into
 * CompiledNode records, and nested templates go back through GetCompiled, which caches results per
 * loaded asset. Build then creates the objects and queues the property appliers, and
 * InstantiateCompiled runs that queue once the whole tree exists. Copying a live object follows
 * the same pattern: CloneNode creates the objects and fills a Remap, then the registered
 * properties are copied through it. Both routes hold an ActivationBatch open until the last
 * property is set.
 */
#include "engine/ui/templates/template.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/io/assets.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/templates/component_registry.h"

namespace engine::ui {
namespace {

// An unset optional means "leave as it is", not zero. This matters for a nested template, where
// the outer node's placement is laid over a root that has already been placed.
struct Placement {
    bool rect = false, plain = false;
    std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta;
    std::optional<Vector3> anchoredPosition, position, rotation, scale;
};

struct CompiledTemplate;

// One component of a node, reduced to its registry entry and the appliers for those properties
// whose values compiled. Unset `enabled` leaves the state that adding the component gave it.
struct CompiledComponent {
    const ComponentInfo* info = nullptr;
    std::optional<bool> enabled;
    std::vector<Applier> appliers;
};

struct CompiledNode {
    std::string name = "GameObject";
    // Tells a given name from the default above; only a given one replaces the name of a nested
    // template's root.
    bool hasName = false;
    std::optional<bool> active;
    std::optional<std::string> tag;
    Placement place;
    std::vector<CompiledComponent> components;
    std::vector<CompiledNode> children;
    // Shared ownership keeps the nested tree alive for this node even after the cache has dropped
    // its own entry.
    std::shared_ptr<const CompiledTemplate> nested;
    std::string path;  // for reports
};

// Result of one compile, shared as const between the cache, enclosing templates and running
// instantiations. The report is mutable because appliers can still add problems to it while an
// instance is being built.
struct CompiledTemplate {
    explicit CompiledTemplate(std::string path) : report(std::move(path)) {}
    CompiledNode root;
    mutable TemplateReport report;
    // Stays false when no root could be compiled; such a template is still cached, but yields no
    // objects.
    bool valid = false;
};

struct TemplateCache {
    // Keyed by the asset's slot and generation; the Ref lets GetCompiled notice entries whose
    // asset is gone.
    std::map<std::pair<uint32_t, uint32_t>, std::pair<Ref<JsonAsset>, std::shared_ptr<const CompiledTemplate>>> byAsset;
    std::set<std::string> uncopyable;  // component types already reported as not copyable
};

// The reset hook is registered once, on the first call. It assigns a fresh value in place, so a
// reference returned earlier still refers to the cache, though iterators into its maps do not
// survive.
TemplateCache& Cache() {
    static TemplateCache c;
    static const bool registered = RegisterReset([] { c = TemplateCache{}; });
    (void)registered;
    return c;
}

std::shared_ptr<const CompiledTemplate> GetCompiled(const JsonAsset& asset, std::vector<std::string>& stack);

// A missing key and a malformed value both give nullopt, but only the malformed one is reported.
std::optional<Vector2> Vec2(const Json& rect, const char* key, CompileContext& ctx) {
    const Json* v = json::Find(rect, key);
    if (!v) return std::nullopt;
    auto r = detail::ReadVector2(*v);
    if (!r) ctx.Problem(std::string("\"") + key + "\" is not [x, y]");
    return r;
}

std::optional<Vector3> Vec3(const Json& rect, const char* key, CompileContext& ctx) {
    const Json* v = json::Find(rect, key);
    if (!v) return std::nullopt;
    auto r = detail::ReadVector3(*v);
    if (!r) ctx.Problem(std::string("\"") + key + "\" is not [x, y, z]");
    return r;
}

// Fills `out.place` from "rect" or "transform". Unknown members are reported and otherwise
// ignored, so one misspelt key does not cost the node its other values.
void CompilePlacement(const Json& node, CompiledNode& out, CompileContext& ctx) {
    static const std::set<std::string> rectKeys = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                   "sizeDelta", "rotation",  "scale"};
    static const std::set<std::string> plainKeys = {"position", "rotation", "scale"};
    auto check = [&](const Json& j, const std::set<std::string>& keys, const char* what) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key())) ctx.Problem(std::string(what) + " has no member '" + it.key() + "'");
    };
    if (const Json* r = json::Find(node, "rect")) {
        if (!r->is_object()) {
            ctx.Problem("\"rect\" is not an object");
        } else {
            check(*r, rectKeys, "\"rect\"");
            // Set even for an empty object: "rect": {} alone is enough to make the node a UI
            // object. A "rect" that is not an object leaves this false, so a "transform" beside it
            // is still used.
            out.place.rect = true;
            out.place.anchorMin = Vec2(*r, "anchorMin", ctx);
            out.place.anchorMax = Vec2(*r, "anchorMax", ctx);
            out.place.pivot = Vec2(*r, "pivot", ctx);
            out.place.sizeDelta = Vec2(*r, "sizeDelta", ctx);
            out.place.anchoredPosition = Vec3(*r, "anchoredPosition", ctx);
            out.place.rotation = Vec3(*r, "rotation", ctx);
            out.place.scale = Vec3(*r, "scale", ctx);
        }
    }
    if (const Json* t = json::Find(node, "transform")) {
        if (!t->is_object()) {
            ctx.Problem("\"transform\" is not an object");
        } else if (out.place.rect) {
            ctx.Problem("has both \"rect\" and \"transform\"; the transform is ignored");
        } else {
            check(*t, plainKeys, "\"transform\"");
            out.place.plain = true;
            out.place.position = Vec3(*t, "position", ctx);
            out.place.rotation = Vec3(*t, "rotation", ctx);
            out.place.scale = Vec3(*t, "scale", ctx);
        }
    }
}

// Compiles each entry on its own, so a bad one is skipped without affecting its neighbours.
// Entries keep their list order, which is also the order in which AddParts adds them.
void CompileComponents(const Json& list, CompiledNode& out, CompileContext& ctx) {
    if (!list.is_array()) {
        ctx.Problem("\"components\" is not a list");
        return;
    }
    for (const Json& c : list) {
        const Json* typeJson = json::Find(c, "type");
        auto type = typeJson ? json::GetString(*typeJson) : std::nullopt;
        if (!type) {
            ctx.Problem("a component without a \"type\" is skipped");
            continue;
        }
        const ComponentInfo* info = ComponentRegistry::Find(*type);
        if (!info) {
            ctx.Problem("unknown component '" + *type + "' is skipped");
            continue;
        }
        CompiledComponent cc;
        cc.info = info;
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            // Handled apart from the registered properties because it is applied when the
            // component is added, before any applier runs.
            if (key == "enabled") {
                if (auto b = json::GetBool(it.value()))
                    cc.enabled = *b;
                else
                    ctx.Problem(*type + ".enabled is not true or false");
                continue;
            }
            const PropertyInfo* prop = info->Find(key);
            if (!prop) {
                ctx.Problem(*type + " has no property '" + key + "'");
                continue;
            }
            // Names the property in problems reported during its compile; cleared afterwards so
            // that later problems are not put down to it.
            ctx.property = *type + "." + key;
            // A value that gives no applier is simply not queued, so instantiation never touches
            // that property.
            if (auto applier = prop->compile(it.value(), ctx)) cc.appliers.push_back(std::move(*applier));
            ctx.property.clear();
        }
        out.components.push_back(std::move(cc));
    }
}

// Compiles one node and, depth first, its children. Returns nullopt when the node must be left
// out: the caller then drops just that child, or for a root marks the template invalid. `stack`
// holds the paths of the templates now being compiled, outermost first.
std::optional<CompiledNode> CompileNode(const Json& node, const std::string& parentPath, TemplateReport& report,
                                        std::vector<std::string>& stack) {
    // Problems count against the parent until this node's own path is known.
    CompileContext ctx{report, parentPath, GetTemplateSource(), {}};
    if (!node.is_object()) {
        ctx.Problem("a child is not an object and is skipped");
        return std::nullopt;
    }
    static const std::set<std::string> known = {"name",       "active",   "tag",       "rect",    "transform",
                                                "components", "children", "$template", "$comment"};
    CompiledNode out;
    if (const Json* n = json::Find(node, "name")) {
        if (auto s = json::GetString(*n)) {
            out.name = *s;
            out.hasName = true;
        } else {
            ctx.Problem("\"name\" is not a text");
        }
    }
    // Names joined from the root down: "Close" under "Dialog" gives "Dialog/Close". An unnamed
    // node uses "GameObject" for now.
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    ctx.node = out.path;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!known.count(it.key())) ctx.Problem("unknown member '" + it.key() + "'");
    if (const Json* t = json::Find(node, "$template")) {
        auto path = json::GetString(*t);
        if (!path) {
            ctx.Problem("\"$template\" is not a path; the object is left out");
            return std::nullopt;
        }
        // If A nests B and B nests A, the stack is [A, B] when B's node asks for A. The match ends
        // the recursion, which would otherwise never finish.
        if (std::find(stack.begin(), stack.end(), *path) != stack.end()) {
            ctx.Problem("'" + *path + "' would contain itself; the nested template is left out");
            return std::nullopt;
        }
        const JsonAsset* asset = GetTemplateSource().LoadTemplate(*path);
        if (!asset) {
            ctx.Problem("missing template '" + *path + "'; the object is left out");
            return std::nullopt;
        }
        out.nested = GetCompiled(*asset, stack);
        // Nothing is reported here, as the nested template's own report already holds the reason.
        if (!out.nested || !out.nested->valid) return std::nullopt;
        // An unnamed node takes the nested root's name. Under "Dialog", with a nested root
        // "Header", the path changes from "Dialog/GameObject" to "Dialog/Header". This has to
        // happen before the children are compiled, since their paths start with it.
        if (!out.hasName) {
            out.name = out.nested->root.name;
            out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
            ctx.node = out.path;
        }
    }
    if (const Json* a = json::Find(node, "active")) {
        if (auto b = json::GetBool(*a))
            out.active = *b;
        else
            ctx.Problem("\"active\" is not true or false");
    }
    if (const Json* t = json::Find(node, "tag")) {
        if (auto s = json::GetString(*t))
            out.tag = *s;
        else
            ctx.Problem("\"tag\" is not a text");
    }
    CompilePlacement(node, out, ctx);
    if (const Json* comps = json::Find(node, "components")) CompileComponents(*comps, out, ctx);
    if (const Json* kids = json::Find(node, "children")) {
        if (!kids->is_array()) {
            ctx.Problem("\"children\" is not a list");
        } else {
            for (const Json& k : *kids)
                if (auto child = CompileNode(k, out.path, report, stack)) out.children.push_back(std::move(*child));
        }
    }
    return out;
}

// Always returns an object, never null; failure shows in `valid`. The path is on the stack exactly
// as long as its tree is being compiled, so the same template may appear twice side by side, just
// not inside itself.
std::shared_ptr<const CompiledTemplate> Compile(const Json& tree, const std::string& path,
                                                std::vector<std::string>& stack) {
    auto t = std::make_shared<CompiledTemplate>(path);
    stack.push_back(path);
    if (auto root = CompileNode(tree, "", t->report, stack)) {
        t->root = std::move(*root);
        t->valid = true;
    } else {
        t->report.Problem("", "the template has no root object");
    }
    stack.pop_back();
    return t;
}

std::shared_ptr<const CompiledTemplate> GetCompiled(const JsonAsset& asset, std::vector<std::string>& stack) {
    TemplateCache& cache = Cache();
    const auto key = std::make_pair(asset.slot(), asset.generation());
    auto it = cache.byAsset.find(key);
    // A matching key is not enough: the stored Ref must also lead to this very asset, or the
    // template is compiled again and the entry overwritten.
    if (it != cache.byAsset.end() && it->second.first.get() == &asset) return it->second.second;
    // Can re-enter this function for nested templates and change the map, so `it` must not be used
    // after this call.
    auto compiled = Compile(asset.json(), asset.path(), stack);
    // Each miss also clears out entries whose assets are no longer alive, which keeps the cache
    // from growing with every reload.
    std::erase_if(cache.byAsset, [](const auto& e) { return !e.second.first.alive(); });
    cache.byAsset[key] = {Ref<JsonAsset>(&asset), compiled};
    return compiled;
}

// ---- instantiation ----------------------------------------------------------------------------------

struct Pending {
    // One property still to be set. The applier, node and report pointers lead into a compiled
    // template, so the caller's shared_ptr must outlive the queue.
    Component* component;
    const Applier* applier;
    SceneObject* scope;
    const CompiledNode* node;
    // The report of the template that declares the component, so a problem inside a nested
    // template is reported under that template.
    TemplateReport* report;
};

// Sets only what was given. The rect comes first, so rotation and scale go to the transform the
// object has after Ensure.
void Place(SceneObject* go, const Placement& p) {
    if (p.rect) {
        RectTransform* r = RectTransform::Ensure(go);
        if (p.anchorMin) r->set_anchorMin(*p.anchorMin);
        if (p.anchorMax) r->set_anchorMax(*p.anchorMax);
        if (p.pivot) r->set_pivot(*p.pivot);
        if (p.sizeDelta) r->set_sizeDelta(*p.sizeDelta);
        if (p.anchoredPosition) r->set_anchoredPosition3D(*p.anchoredPosition);
    } else if (p.plain && p.position) {
        go->transform()->set_localPosition(*p.position);
    }
    if (p.rotation) go->transform()->set_localRotation(Quaternion::Euler(*p.rotation));
    if (p.scale) go->transform()->set_localScale(*p.scale);
}

void AddParts(SceneObject* go, const CompiledNode& node, SceneObject* scope, const CompiledTemplate& t,
              std::vector<Pending>& pending);

// Creates the object for `node` with its whole subtree and queues its appliers. `scope` is the
// object that references are resolved against; null makes the new object its own scope.
SceneObject* Build(const CompiledNode& node, SceneObject* parent, SceneObject* scope, const CompiledTemplate& t,
                   std::vector<Pending>& pending, std::string_view suffix) {
    SceneObject* go;
    if (node.nested) {
        // The nested tree is built completely first, with a null scope so its references stay
        // relative to its own root. This node's values, components and children then go on top,
        // and its appliers run after the nested ones.
        go = Build(node.nested->root, parent, nullptr, *node.nested, pending, {});
        if (node.hasName) go->set_name(node.name);
        // Applies true as well as false, so the outer node can switch on a root that the nested
        // template switched off.
        if (node.active) go->SetActive(*node.active);
    } else {
        go = SceneObject::Create(node.name + std::string(suffix), parent);
        if (node.active && !*node.active) go->SetActive(false);
    }
    if (!scope) scope = go;
    if (node.tag) go->set_tag(*node.tag);
    Place(go, node.place);
    AddParts(go, node, scope, t, pending);
    return go;
}

void AddParts(SceneObject* go, const CompiledNode& node, SceneObject* scope, const CompiledTemplate& t,
              std::vector<Pending>& pending) {
    for (const CompiledComponent& c : node.components) {
        Component* comp = c.info->add(go);
        // Without a component its appliers are not queued either, so every queued entry has a
        // target.
        if (!comp) continue;
        if (c.enabled && !*c.enabled) comp->set_enabled(false);
        for (const Applier& a : c.appliers) pending.push_back({comp, &a, scope, &node, &t.report});
    }
    for (const CompiledNode& child : node.children) Build(child, go, scope, t, pending, {});
}

// Builds first and applies afterwards, because a reference can point forward: a Button on the root
// may target a child that is created after it.
SceneObject* InstantiateCompiled(const CompiledTemplate& t, SceneObject* parent) {
    if (!t.valid) return nullptr;
    SceneObject* root = nullptr;
    {
        // Declared first so that it is destroyed last, after every applier has run; the closing
        // brace ends the batch before the root is returned.
        ActivationBatch batch;
        std::vector<Pending> pending;
        root = Build(t.root, parent, nullptr, t, pending, "(Clone)");
        for (const Pending& p : pending) {
            InstanceContext ic(p.scope, *p.report, p.node->path);
            SafeHook(p.component, [&] { (*p.applier)(*p.component, ic); });
        }
    }
    return root;
}

// ---- copies -----------------------------------------------------------------------------------------

void CopyPlacement(const SceneObject& from, SceneObject* to) {
    // Copies local values, so the copy sits under its new parent as the original sits under its
    // own.
    const Transform* t = from.transform();
    if (const RectTransform* r = RectTransform::Of(&from)) {
        RectTransform* d = RectTransform::Ensure(to);
        d->set_anchorMin(r->anchorMin());
        d->set_anchorMax(r->anchorMax());
        d->set_pivot(r->pivot());
        d->set_sizeDelta(r->sizeDelta());
        d->set_anchoredPosition3D(r->anchoredPosition3D());
    } else {
        to->transform()->set_localPosition(t->localPosition());
    }
    to->transform()->set_localRotation(t->localRotation());
    to->transform()->set_localScale(t->localScale());
}

// First pass of a copy: creates objects and components and records each original with its copy in
// `remap`. Properties wait for the second pass, when references to any part of the tree can be
// mapped.
SceneObject* CloneNode(const SceneObject& from, SceneObject* parent, Remap& remap,
                       std::vector<std::pair<const Component*, Component*>>& pairs, bool root) {
    SceneObject* go = SceneObject::Create(root ? from.name() + "(Clone)" : from.name(), parent);
    if (!from.activeSelf()) go->SetActive(false);
    go->set_tag(from.tag());
    CopyPlacement(from, go);
    remap.Add(&from, go);
    // Comes after CopyPlacement, so the transform recorded is the one the copy has once its
    // RectTransform is ensured.
    remap.Add(from.transform(), go->transform());
    for (const auto& c : from.components()) {
        const ComponentInfo* info = ComponentRegistry::Find(std::type_index(typeid(*c)));
        if (!info) {
            const std::string type = typeid(*c).name();
            // insert() succeeds only the first time, so each type is warned about once until the
            // cache is reset.
            if (Cache().uncopyable.insert(type).second)
                Log::Warning("Instantiate: a component of type " + type + " is not registered and is not copied");
            continue;
        }
        Component* copy = info->add(go);
        if (!copy) continue;
        if (!c->enabled()) copy->set_enabled(false);
        remap.Add(c.get(), copy);
        pairs.emplace_back(c.get(), copy);
    }
    for (size_t i = 0; i < from.childCount(); ++i) CloneNode(*from.GetChild(i), go, remap, pairs, false);
    return go;
}

}  // namespace

SceneObject* Instantiate(const JsonAsset& asset, SceneObject* parent) {
    std::vector<std::string> stack;
    auto compiled = GetCompiled(asset, stack);
    // The local shared_ptr keeps the compiled tree alive during the build, even if an applier
    // causes the cache to be changed.
    return InstantiateCompiled(*compiled, parent);
}

SceneObject* InstantiateTemplate(std::string_view path, SceneObject* parent) {
    const JsonAsset* asset = GetTemplateSource().LoadTemplate(path);
    if (!asset) {
        Log::Error("Template '" + std::string(path) + "' cannot be loaded");
        return nullptr;
    }
    return Instantiate(*asset, parent);
}

// Only the outer tree bypasses the cache; templates nested in it still go through GetCompiled.
SceneObject* InstantiateJson(const Json& tree, std::string_view path, SceneObject* parent) {
    std::vector<std::string> stack;
    auto compiled = Compile(tree, std::string(path), stack);
    return InstantiateCompiled(*compiled, parent);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    SceneObject* root = nullptr;
    {
        ActivationBatch batch;
        Remap remap;
        std::vector<std::pair<const Component*, Component*>> pairs;
        root = CloneNode(original, parent, remap, pairs, true);
        for (const auto& pair : pairs) {
            const Component* from = pair.first;  // not a structured binding: clang 14 cannot capture one
            Component* to = pair.second;
            // Cannot be null: CloneNode pairs only components whose type it found in the registry.
            const ComponentInfo* info = ComponentRegistry::Find(std::type_index(typeid(*from)));
            for (const PropertyInfo& p : info->properties)
                if (p.copy) SafeHook(to, [&] { p.copy(*from, *to, remap); });
        }
        // CloneNode kept the local placement. With unscaled, unrotated parents, an original at
        // local x 10 under a parent at x 100 would land at x 10 as a scene root; this moves it to
        // its world x of 110.
        if (worldPositionStays) {
            const Transform* t = original.transform();
            root->transform()->set_rotation(t->rotation());
            root->transform()->set_position(t->position());
        }
    }
    return root;
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    SceneObject* root = nullptr;
    {
        // Encloses the batch of the inner call and stays open until the world placement is set.
        ActivationBatch batch;
        root = Instantiate(original, parent, false);
        root->transform()->set_rotation(rotation);
        root->transform()->set_position(position);
    }
    return root;
}

}  // namespace engine::ui
