// What moves or reacts: the animator, colliders, particles, the event system and triggers, and tweens.
#include "engine/ui/templates/ui_component_parts.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/tweens/tween_animation.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/widgets/particle_system.h"

namespace engine::ui {

// Turns one entry of an event trigger into a producer that builds the Entry for each instance. The
// work is split in two: the JSON is checked and compiled here, and the returned function only runs
// the compiled parts. A missing or unusable "eventID" drops the entry, while "callback" is
// optional.
std::optional<Producer<EventTrigger::Entry>> ValueCodec<EventTrigger::Entry>::Compile(const Json& j,
                                                                                      CompileContext& ctx) {
    const Json* id = json::Find(j, "eventID");
    const Json* cb = json::Find(j, "callback");
    if (!id) {
        ctx.Problem("an event trigger entry needs an \"eventID\"");
        return std::nullopt;
    }
    auto type = ValueCodec<EventTriggerType>::Compile(*id, ctx);
    if (!type) return std::nullopt;
    // Stays empty when there is no "callback" or when it doesn't compile; the entry is then still
    // produced, with the default callback.
    std::optional<Producer<UIEvent<BaseEventData*>>> calls;
    if (cb) calls = ValueCodec<UIEvent<BaseEventData*>>::Compile(*cb, ctx);
    // Both parts are captured by value because the producer outlives this call. It holds no
    // reference to the JSON or to the compile context.
    return [type = *type, calls](InstanceContext& ic) {
        EventTrigger::Entry e;
        e.eventID = type(ic);
        if (calls) e.callback = (*calls)(ic);
        return e;
    };
}

// Builds the entry for a copied object. The event ID is a plain value, but the callback goes
// through its own codec with the remap, so that what it refers to can be redirected to the copy;
// assigning the whole entry would skip that step.
EventTrigger::Entry ValueCodec<EventTrigger::Entry>::Copy(const EventTrigger::Entry& e, const Remap& r) {
    EventTrigger::Entry out;
    out.eventID = e.eventID;
    out.callback = ValueCodec<UIEvent<BaseEventData*>>::Copy(e.callback, r);
    return out;
}

namespace {

// Adds the Collider2D keys and returns nothing, so callers chain the shape's own key first and
// pass the result in.
template <class T>
void ColliderProperties(ComponentType<T> t) {
    t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

// The controller of an animator, read once per template.
struct LayerSpec {
    // These defaults stand when a layer leaves the key out: {"name": "Arms"} gives a layer called
    // Arms with weight 1.
    std::string name = "Base Layer";
    float weight = 1;
    // Empty means that the template named no default state; SetDefaultState is then not called.
    std::string defaultState;
    std::vector<Animator::State> states;
    std::vector<Animator::Transition> transitions;
    std::vector<Animator::Event> events;
};

// Reads one optional key into `out`. The result is true only when the key is there and its value
// compiles; otherwise `out` is left untouched, so the caller's default survives. Callers use the
// result to enforce required keys and to tell whether a key was given.
template <class V>
bool Read(const Json& obj, const char* key, V& out, CompileContext& ctx) {
    const Json* j = json::Find(obj, key);
    if (!j) return false;
    auto p = ValueCodec<V>::Compile(*j, ctx);
    if (!p) return false;
    // The producer is run at once, with no instance behind it, so that the value is worked out
    // once per template. V therefore has to be a plain value such as a string, number or flag,
    // whose producer doesn't need an instance.
    InstanceContext none(nullptr, ctx.report, ctx.node);
    out = (*p)(none);
    return true;
}

// Compiles the "layers" list into a function that adds the layers to an Animator. Only a value
// that isn't a list fails the whole property; a bad layer, state, transition or event is reported
// and skipped, and the rest is kept. An empty list gives a function that adds nothing.
std::optional<std::function<void(Animator&, InstanceContext&)>> CompileLayers(const Json& j, CompileContext& ctx) {
    if (!j.is_array()) {
        ctx.Problem("Animator.layers is not a list");
        return std::nullopt;
    }
    std::vector<LayerSpec> layers;
    for (const Json& l : j) {
        if (!l.is_object()) {
            ctx.Problem("an animator layer is not an object");
            continue;
        }
        LayerSpec spec;
        Read(l, "name", spec.name, ctx);
        Read(l, "weight", spec.weight, ctx);
        Read(l, "default", spec.defaultState, ctx);
        if (const Json* states = json::Find(l, "states"); states && states->is_array()) {
            for (const Json& s : *states) {
                Animator::State st;
                // The name is required because the default state, transitions and events refer to
                // states by name. The other keys keep the defaults of Animator::State.
                if (!Read(s, "name", st.name, ctx)) {
                    ctx.Problem("an animator state has no name");
                    continue;
                }
                Read(s, "length", st.length, ctx);
                Read(s, "loop", st.loop, ctx);
                Read(s, "speed", st.speed, ctx);
                spec.states.push_back(std::move(st));
            }
        }
        if (const Json* ts = json::Find(l, "transitions"); ts && ts->is_array()) {
            for (const Json& t : *ts) {
                Animator::Transition tr;
                // A missing "from" is accepted without a report and leaves the default of
                // Animator::Transition, whereas "to" is required.
                Read(t, "from", tr.from, ctx);
                if (!Read(t, "to", tr.to, ctx)) {
                    ctx.Problem("an animator transition has no \"to\"");
                    continue;
                }
                Read(t, "trigger", tr.trigger, ctx);
                Read(t, "bool", tr.boolParam, ctx);
                Read(t, "value", tr.boolValue, ctx);
                // The flag records whether the key was given, not its value: "exitTime": 0 sets
                // hasExitTime to true with a time of 0, while leaving the key out sets it to
                // false.
                tr.hasExitTime = Read(t, "exitTime", tr.exitTime, ctx);
                Read(t, "duration", tr.duration, ctx);
                spec.transitions.push_back(std::move(tr));
            }
        }
        if (const Json* es = json::Find(l, "events"); es && es->is_array()) {
            for (const Json& e : *es) {
                Animator::Event ev;
                // The second read is skipped when the first fails, so an event that lacks both
                // keys is reported once.
                if (!Read(e, "state", ev.state, ctx) || !Read(e, "function", ev.function, ctx)) {
                    ctx.Problem("an animation event needs a \"state\" and a \"function\"");
                    continue;
                }
                Read(e, "time", ev.normalizedTime, ctx);
                Read(e, "parameter", ev.stringParameter, ctx);
                spec.events.push_back(std::move(ev));
            }
        }
        layers.push_back(std::move(spec));
    }
    // The specs are moved into the function, which owns them and can be run for one Animator after
    // another without going back to the JSON.
    return [layers = std::move(layers)](Animator& a, InstanceContext&) {
        for (const LayerSpec& l : layers) {
            // The index comes from AddLayer rather than the loop, so it is right even if the list
            // had skipped layers or the Animator already has some. States go in before the default
            // state, transitions and events that name them.
            const int index = a.AddLayer(l.name, l.weight);
            for (const auto& s : l.states) a.AddState(index, s);
            if (!l.defaultState.empty()) a.SetDefaultState(index, l.defaultState);
            for (const auto& t : l.transitions) a.AddTransition(index, t);
            for (const auto& e : l.events) a.AddEvent(index, e);
        }
    };
}

}  // namespace

void RegisterMotionComponents() {
    // layers has no single member behind it, so it is registered with its own compile and copy
    // functions. A copied Animator takes the controller from the source through
    // CopyControllerFrom; the remap is not used.
    ComponentRegistry::Register<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Custom("layers", CompileLayers,
                [](const Animator& from, Animator& to, const Remap&) { to.CopyControllerFrom(from); });

    ColliderProperties(ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size));
    ColliderProperties(
        ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius));
    ColliderProperties(ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
                           .Field("points", &PolygonCollider2D::points));

    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    ComponentRegistry::Register<Renderer>("Renderer");

    ComponentRegistry::Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    // The entries of triggers are read and copied by the EventTrigger::Entry codec at the top.
    ComponentRegistry::Register<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);

    // All keys are plain fields, so setting them runs no tween code and their order doesn't
    // matter. The float, vector and color end values are separate members and don't overwrite one
    // another.
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation")
        .Field("id", &TweenAnimation::id)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("target", &TweenAnimation::target)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("easeType", &TweenAnimation::easeType)
        .Field("useCurve", &TweenAnimation::useCurve)
        .Field("easeCurve", &TweenAnimation::easeCurve)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isFrom", &TweenAnimation::isFrom)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("endValueFloat", &TweenAnimation::endValueFloat)
        .Field("endValueV3", &TweenAnimation::endValueV3)
        .Field("endValueColor", &TweenAnimation::endValueColor)
        .Field("onStart", &TweenAnimation::onStart)
        .Field("onComplete", &TweenAnimation::onComplete);
    ComponentRegistry::Register<TweenVisualManager>("TweenVisualManager")
        .Field("onEnableBehaviour", &TweenVisualManager::onEnableBehaviour)
        .Field("onDisableBehaviour", &TweenVisualManager::onDisableBehaviour);
}

}  // namespace engine::ui
