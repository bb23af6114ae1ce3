/*
 * Keeps the element and controller lists of rects, combines what the elements report into one size
 * per property, and runs rebuilds from them. Changes bump counters in one shared LayoutState, and
 * RebuildIfNeeded compares them with the values stored by the last RebuildAll. A rebuild starts at
 * a layout root and runs Calc, then Control, first for the horizontal axis and then for the
 * vertical one. Sizes read through GetSizes are kept on the rect until its stamp no longer equals
 * sizesEpoch.
 */
#include "engine/ui/layout/layout.h"

#include <algorithm>
#include <climits>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas/ui_pass.h"

namespace engine::ui {
namespace {

// epoch starts above builtEpoch, so the first RebuildIfNeeded with a controlled rect rebuilds.
// childrenEpoch starts at 1 so that a group's cleared stamp of 0 cannot match it.
struct LayoutState {
    std::vector<Ref<RectTransform>> controlled;  // rects with at least one controller
    uint64_t epoch = 1;
    uint64_t builtEpoch = 0;
    uint64_t builtHierarchy = 0;
    uint64_t childrenEpoch = 1;
    bool rebuilding = false;
};

// Apart from the rest and never 0 (a rect's 0 means "nothing kept"): every size query of a pass reads it.
uint64_t sizesEpoch = 1;

// The reset handler is registered by the first call, so code that changes sizesEpoch must have
// come through here before.
LayoutState& State() {
    static LayoutState s;
    static const bool registered = RegisterReset([] {
        s = LayoutState{};
        sizesEpoch = 1;
    });
    (void)registered;
    return s;
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Children before parents. Only rects holding a layout group need the children below them calculated
// first: other elements answer their sizes on demand, and a group below a rect without one is a root of
// its own.
// The group's controller of the rect (its children lists), null when it has none.
ILayoutController* GroupOf(const RectTransform* rect) {
    // The flag test spares rects without a group the walk over their controllers. Calling
    // ControlledChildren also refreshes the group's child lists, which Calc and Control rely on
    // when they then ask for the nested ones.
    if (!rect->hasLayoutGroup()) return nullptr;
    for (ILayoutController* c : rect->layoutControllers())
        if (c->ControlledChildren()) return c;
    return nullptr;
}

void Calc(RectTransform* rect, int axis) {
    // The recursion comes first because a group totals its children's sizes in its own calculate
    // call below.
    if (ILayoutController* group = GroupOf(rect))
        if (const auto* nested = group->ChildrenWithGroups())
            for (RectTransform* child : *nested) Calc(child, axis);
    for (ILayoutElement* e : rect->layoutElements())
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Parents before children. A group's rebuild reaches the children it places; any other rect with
// controllers below is a root of its own.
void Control(RectTransform* rect, int axis) {
    const auto& controllers = rect->layoutControllers();
    if (controllers.empty()) return;
    // Fitters set the size of this rect itself, so they run before the group, which divides that
    // size among the children.
    for (ILayoutController* c : controllers)
        if (!c->isLayoutGroup()) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (ILayoutController* c : controllers)
        if (c->isLayoutGroup()) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    // Children are visited last, once the group above has given them their size on this axis.
    if (ILayoutController* group = GroupOf(rect))
        if (const auto* nested = group->ChildrenWithControllers())
            for (RectTransform* child : *nested) Control(child, axis);
}

// A rect placed by its parent's group belongs to the parent's layout; one that ignores layout does not.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    // Climbs while the parent's group places the current rect. For a label in a row that sits in a
    // column, the result is the column's rect.
    for (RectTransform* p = root->parentRect(); p && p->hasLayoutGroup() && !LayoutUtility::IgnoresLayout(root);
         p = p->parentRect())
        root = p;
    return root;
}

int Depth(const RectTransform* rect) {
    int d = 0;
    for (const Transform* t = rect->parent(); t; t = t->parent()) ++d;
    return d;
}

void Rebuild(RectTransform* root) {
    LayoutState& s = State();
    // A rebuild started from inside another one must leave the flag set, or the outer one would
    // begin counting its own writes as changes.
    const bool outer = !s.rebuilding;
    s.rebuilding = true;
    Calc(root, 0);
    Control(root, 0);
    Calc(root, 1);
    Control(root, 1);
    if (outer) s.rebuilding = false;
}

// Without an answer the result is 0. A negative answer is skipped before maxPriority rises, so it
// does not silence lower priorities: with 80 at priority 0, an answer of -1 at priority 1 leaves
// 80, while 50 at priority 1 replaces it.
float Property(const RectTransform* rect, float (ILayoutElement::*get)() const) {
    float value = 0;
    int maxPriority = INT_MIN;
    if (!rect) return value;
    for (const ILayoutElement* e : rect->layoutElements()) {
        const int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        const float v = (e->*get)();
        if (v < 0) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    LayoutSizes out;
    if (!rect) return out;
    if (rect->isDirty()) rect->localToWorldMatrix();  // a new size of the rect forgets the kept sizes
    const uint64_t epoch = sizesEpoch;
    float* kept = rect->layoutCache_[axis];
    // The stamp is 0 after SizesChanged and sizesEpoch is never 0, so forgotten sizes cannot pass
    // this test.
    if (rect->layoutCacheEpoch_[axis] == epoch) return {kept[0], kept[1], kept[2]};
    bool cacheable = true;
    // Priorities are tracked per property, since one element may decide the minimum and another
    // the preferred size.
    int pMin = INT_MIN, pPref = INT_MIN, pFlex = INT_MIN;
    float pref = 0;
    auto take = [](float v, int priority, float& value, int& maxPriority) {
        if (priority < maxPriority || v < 0) return;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    };
    for (const ILayoutElement* e : rect->layoutElements()) {
        // One element that cannot promise to report its changes keeps the whole rect from being
        // cached.
        cacheable = cacheable && e->sizesCacheable();
        const int priority = e->layoutPriority();
        if (axis == 0) {
            take(e->minWidth(), priority, out.min, pMin);
            take(e->preferredWidth(), priority, pref, pPref);
            take(e->flexibleWidth(), priority, out.flexible, pFlex);
        } else {
            take(e->minHeight(), priority, out.min, pMin);
            take(e->preferredHeight(), priority, pref, pPref);
            take(e->flexibleHeight(), priority, out.flexible, pFlex);
        }
    }
    // A minimum of 100 with a preferred size of 60 gives a preferred size of 100.
    out.preferred = std::max(out.min, pref);
    if (cacheable) {
        kept[0] = out.min;
        kept[1] = out.preferred;
        kept[2] = out.flexible;
        rect->layoutCacheEpoch_[axis] = epoch;
    }
    return out;
}

void LayoutRegistration::SizesChanged(RectTransform* rect) noexcept {
    if (rect) rect->layoutCacheEpoch_[0] = rect->layoutCacheEpoch_[1] = 0;
}

void LayoutRegistration::AllSizesChanged() noexcept {
    // Called for its side effect: it registers the reset that puts sizesEpoch back to 1.
    State();
    // Makes the stamps of all rects stale at once, without visiting them.
    ++sizesEpoch;
}

void LayoutRegistration::AddElement(RectTransform* rect, ILayoutElement* e) {
    if (!rect ||
        std::find(rect->layoutElements_.begin(), rect->layoutElements_.end(), e) != rect->layoutElements_.end())
        return;
    rect->layoutElements_.push_back(e);
    SizesChanged(rect);
    // A new element may ignore layout, which changes the child list of the parent's group.
    LayoutRebuilder::ChildrenChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutRegistration::RemoveElement(RectTransform* rect, ILayoutElement* e) {
    if (!rect) return;
    EraseOne(rect->layoutElements_, e);
    SizesChanged(rect);
    LayoutRebuilder::ChildrenChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutRegistration::AddController(RectTransform* rect, ILayoutController* c) {
    if (!rect) return;
    auto& list = rect->layoutControllers_;
    if (std::find(list.begin(), list.end(), c) != list.end()) return;
    EnsureUIPass();
    list.push_back(c);
    // isLayoutGroup must answer the same here and in RemoveController, or the count drifts.
    if (c->isLayoutGroup()) ++rect->layoutGroups_;
    // Entered with the first controller and erased with the last, so a rect with a fitter and a
    // group is listed once.
    if (list.size() == 1) State().controlled.emplace_back(rect);
    LayoutRebuilder::ChildrenChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutRegistration::RemoveController(RectTransform* rect, ILayoutController* c) {
    if (!rect) return;
    auto& list = rect->layoutControllers_;
    auto it = std::find(list.begin(), list.end(), c);
    // Returning for an unknown controller keeps the group count from dropping twice.
    if (it == list.end()) return;
    list.erase(it);
    if (c->isLayoutGroup()) --rect->layoutGroups_;
    if (list.empty()) std::erase(State().controlled, Ref<RectTransform>(rect));
    LayoutRebuilder::ChildrenChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// Asks the elements anew and neither reads nor fills what GetSizes keeps.
float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(GetMinSize(rect, axis),
                    Property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight);
}

// One element is enough, whatever its priority. A null rect counts as ignoring layout.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const ILayoutElement* e : rect->layoutElements())
        if (e->ignoreLayout()) return true;
    return false;
}

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform*) noexcept {
    LayoutState& s = State();
    // Writes made during a rebuild are not counted, so a change made inside a SetLayout call does
    // not request another pass.
    if (!s.rebuilding) ++s.epoch;
}

bool LayoutRebuilder::isRebuilding() noexcept { return State().rebuilding; }
uint64_t LayoutRebuilder::childrenEpoch() noexcept { return State().childrenEpoch; }
void LayoutRebuilder::ChildrenChanged() noexcept { ++State().childrenEpoch; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Leaves builtEpoch alone, so a pending change still leads to a full rebuild in the UI pass.
    Rebuild(LayoutRoot(rect));
}

void LayoutRebuilder::RebuildIfNeeded() {
    LayoutState& s = State();
    if (s.controlled.empty()) return;
    if (s.builtEpoch == s.epoch && s.builtHierarchy == HierarchyVersion()) return;
    RebuildAll();
}

void LayoutRebuilder::RebuildAll() {
    LayoutState& s = State();
    // Dead references go first, because the loop below dereferences what remains.
    std::erase_if(s.controlled, [](const Ref<RectTransform>& r) { return !r.alive(); });
    std::vector<std::pair<int, RectTransform*>> roots;
    for (const auto& ref : s.controlled) {
        RectTransform* r = ref.get();
        if (!r->gameObject()->activeInHierarchy()) continue;
        RectTransform* root = LayoutRoot(r);
        // Several controlled rects can share a root, which must be rebuilt once.
        if (std::none_of(roots.begin(), roots.end(), [root](auto& p) { return p.second == root; }))
            roots.emplace_back(Depth(root), root);
    }
    // Outer roots come first, since their layout can change the size an inner root works with.
    // Equal depths keep their order in the list.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, root] : roots) Rebuild(root);
    // Both values are read after the loop, so changes the rebuild itself made to the tree count as
    // built.
    s.builtEpoch = s.epoch;
    s.builtHierarchy = HierarchyVersion();
}

// ---- LayoutElement ----------------------------------------------------------------------------------

void LayoutElement::OnEnable() { LayoutRegistration::AddElement(RectTransform::Ensure(gameObject()), this); }
void LayoutElement::OnDisable() { LayoutRegistration::RemoveElement(RectTransform::Of(gameObject()), this); }

// An unchanged value costs no rebuild. The SizesChanged call below keeps the promise made by
// sizesCacheable.
void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    LayoutRegistration::SizesChanged(RectTransform::Of(gameObject()));
    LayoutRebuilder::MarkLayoutForRebuild();
}

void LayoutElement::set_ignoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    LayoutRegistration::SizesChanged(RectTransform::Of(gameObject()));
    // Unlike a size, this flag decides whether the parent's group lists the rect at all.
    LayoutRebuilder::ChildrenChanged();
    LayoutRebuilder::MarkLayoutForRebuild();
}

void LayoutElement::set_layoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    // Another priority can let a different element decide, so the kept sizes are stale although no
    // value changed.
    LayoutRegistration::SizesChanged(RectTransform::Of(gameObject()));
    LayoutRebuilder::MarkLayoutForRebuild();
}

}  // namespace engine::ui
