#include "engine/ui/templates/ui_components.h"

#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/widgets/particle_system.h"
#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/tweens/tween_animation.h"

namespace engine::ui {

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
    std::optional<Producer<UIEvent<BaseEventData*>>> calls;
    if (cb) calls = ValueCodec<UIEvent<BaseEventData*>>::Compile(*cb, ctx);
    return [type = *type, calls](InstanceContext& ic) {
        EventTrigger::Entry e;
        e.eventID = type(ic);
        if (calls) e.callback = (*calls)(ic);
        return e;
    };
}

EventTrigger::Entry ValueCodec<EventTrigger::Entry>::Copy(const EventTrigger::Entry& e, const Remap& r) {
    EventTrigger::Entry out;
    out.eventID = e.eventID;
    out.callback = ValueCodec<UIEvent<BaseEventData*>>::Copy(e.callback, r);
    return out;
}

namespace {

template <class T>
void GraphicProperties(ComponentType<T> t) {
    t.Property("color", &Graphic::color, &Graphic::set_color)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget);
}

template <class T>
ComponentType<T> SelectableProperties(ComponentType<T> t) {
    return t.Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("animationTriggers", &Selectable::animationTriggers)
        .Field("navigation", &Selectable::navigation)
        .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::set_targetGraphic);
}

template <class T>
void LayoutGroupProperties(ComponentType<T> t) {
    t.Property("padding", &LayoutGroup::padding, &LayoutGroup::set_padding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::set_childAlignment);
}

template <class T>
void RowProperties(ComponentType<T> t) {
    using G = HorizontalOrVerticalLayoutGroup;
    LayoutGroupProperties(t);
    t.Property("spacing", &G::spacing, &G::set_spacing)
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::set_childForceExpandWidth)
        .Property("childForceExpandHeight", &G::childForceExpandHeight, &G::set_childForceExpandHeight)
        .Property("childControlWidth", &G::childControlWidth, &G::set_childControlWidth)
        .Property("childControlHeight", &G::childControlHeight, &G::set_childControlHeight)
        .Property("childScaleWidth", &G::childScaleWidth, &G::set_childScaleWidth)
        .Property("childScaleHeight", &G::childScaleHeight, &G::set_childScaleHeight)
        .Property("reverseArrangement", &G::reverseArrangement, &G::set_reverseArrangement);
}

template <class T>
void LabelProperties(ComponentType<T> t) {
    GraphicProperties(t);
    t.Property("text", &Label::text, &Label::set_text)
        .Property("font", &Label::font, &Label::set_font)
        .Property("fontSize", &Label::fontSize, &Label::set_fontSize)
        .Property("fontStyle", &Label::fontStyle, &Label::set_fontStyle)
        .Property("alignment", &Label::alignment, &Label::set_alignment)
        .Property("horizontalOverflow", &Label::horizontalOverflow, &Label::set_horizontalOverflow)
        .Property("verticalOverflow", &Label::verticalOverflow, &Label::set_verticalOverflow)
        .Property("resizeTextForBestFit", &Label::resizeTextForBestFit, &Label::set_resizeTextForBestFit)
        .Property("resizeTextMinSize", &Label::resizeTextMinSize, &Label::set_resizeTextMinSize)
        .Property("resizeTextMaxSize", &Label::resizeTextMaxSize, &Label::set_resizeTextMaxSize)
        .Property("lineSpacing", &Label::lineSpacing, &Label::set_lineSpacing)
        .Property("supportRichText", &Label::supportRichText, &Label::set_supportRichText);
}

template <class T>
void ScrollProperties(ComponentType<T> t) {
    t.Property("content", &ScrollRect::content, &ScrollRect::set_content)
        .Property("viewport", &ScrollRect::viewport, &ScrollRect::set_viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("passDragToParent", &ScrollRect::passDragToParent)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

template <class T>
void ColliderProperties(ComponentType<T> t) {
    t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

// The controller of an animator, read once per template.
struct LayerSpec {
    std::string name = "Base Layer";
    float weight = 1;
    std::string defaultState;
    std::vector<Animator::State> states;
    std::vector<Animator::Transition> transitions;
    std::vector<Animator::Event> events;
};

template <class V>
bool Read(const Json& obj, const char* key, V& out, CompileContext& ctx) {
    const Json* j = json::Find(obj, key);
    if (!j) return false;
    auto p = ValueCodec<V>::Compile(*j, ctx);
    if (!p) return false;
    InstanceContext none(nullptr, ctx.report, ctx.node);
    out = (*p)(none);
    return true;
}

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
                Read(t, "from", tr.from, ctx);
                if (!Read(t, "to", tr.to, ctx)) {
                    ctx.Problem("an animator transition has no \"to\"");
                    continue;
                }
                Read(t, "trigger", tr.trigger, ctx);
                Read(t, "bool", tr.boolParam, ctx);
                Read(t, "value", tr.boolValue, ctx);
                tr.hasExitTime = Read(t, "exitTime", tr.exitTime, ctx);
                Read(t, "duration", tr.duration, ctx);
                spec.transitions.push_back(std::move(tr));
            }
        }
        if (const Json* es = json::Find(l, "events"); es && es->is_array()) {
            for (const Json& e : *es) {
                Animator::Event ev;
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
    return [layers = std::move(layers)](Animator& a, InstanceContext&) {
        for (const LayerSpec& l : layers) {
            const int index = a.AddLayer(l.name, l.weight);
            for (const auto& s : l.states) a.AddState(index, s);
            if (!l.defaultState.empty()) a.SetDefaultState(index, l.defaultState);
            for (const auto& t : l.transitions) a.AddTransition(index, t);
            for (const auto& e : l.events) a.AddEvent(index, e);
        }
    };
}

}  // namespace

void RegisterUIComponents() {
    ComponentRegistry::Register<Canvas>("Canvas")
        .Property("renderMode", &Canvas::renderMode, &Canvas::set_renderMode)
        .Property("worldCamera", &Canvas::worldCamera, &Canvas::set_worldCamera)
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::set_planeDistance)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting)
        .Property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::set_sortingLayerName)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::set_scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Field("pixelPerfect", &Canvas::pixelPerfect);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    ComponentRegistry::Register<Camera>("Camera")
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);

    auto image = ComponentRegistry::Register<Image>("Image");
    GraphicProperties(image);
    image.Property("sprite", &Image::sprite, &Image::set_sprite)
        .Property("type", &Image::type, &Image::set_type)
        // "type" names the component in a template, so the image type goes by this name there.
        .Property("imageType", &Image::type, &Image::set_type)
        .Property("fillMethod", &Image::fillMethod, &Image::set_fillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
        .Property("fillOrigin", &Image::fillOrigin, &Image::set_fillOrigin)
        .Property("fillClockwise", &Image::fillClockwise, &Image::set_fillClockwise)
        .Property("fillCenter", &Image::fillCenter, &Image::set_fillCenter)
        .Property("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect);
    LabelProperties(ComponentRegistry::Register<Label>("Label"));
    LabelProperties(ComponentRegistry::Register<Label>("Text"));
    ComponentRegistry::Register<Mask>("Mask").Property("showMaskGraphic", &Mask::showMaskGraphic,
                                                       &Mask::set_showMaskGraphic);
    ComponentRegistry::Register<RectMask2D>("RectMask2D");

    SelectableProperties(ComponentRegistry::Register<Button>("Button")).Field("onClick", &Button::onClick);
    SelectableProperties(ComponentRegistry::Register<Toggle>("Toggle"))
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Property("graphic", &Toggle::graphic, &Toggle::set_graphic)
        .Property("group", &Toggle::group, &Toggle::set_group)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    SelectableProperties(ComponentRegistry::Register<Slider>("Slider"))
        .Property("fillRect", &Slider::fillRect, &Slider::set_fillRect)
        .Property("handleRect", &Slider::handleRect, &Slider::set_handleRect)
        .Property("direction", &Slider::direction, &Slider::set_direction)
        .Property("minValue", &Slider::minValue, &Slider::set_minValue)
        .Property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);
    SelectableProperties(ComponentRegistry::Register<Scrollbar>("Scrollbar"))
        .Property("handleRect", &Scrollbar::handleRect, &Scrollbar::set_handleRect)
        .Property("direction", &Scrollbar::direction, &Scrollbar::set_direction)
        .Property("size", &Scrollbar::size, &Scrollbar::set_size)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::set_numberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
    SelectableProperties(ComponentRegistry::Register<InputField>("InputField"))
        .Property("textComponent", &InputField::textComponent, &InputField::set_textComponent)
        .Property("placeholder", &InputField::placeholder, &InputField::set_placeholder)
        .Property("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
        .Property("contentType", &InputField::contentType, &InputField::set_contentType)
        .Field("lineType", &InputField::lineType)
        .Field("inputType", &InputField::inputType)
        .Field("keyboardType", &InputField::keyboardType)
        .Field("characterValidation", &InputField::characterValidation)
        .Field("readOnly", &InputField::readOnly)
        .Field("restoreOriginalTextOnEscape", &InputField::restoreOriginalTextOnEscape)
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Field("onSelect", &InputField::onSelect)
        .Field("onDeselect", &InputField::onDeselect);

    ScrollProperties(ComponentRegistry::Register<ScrollRect>("ScrollRect"));
    auto list = ComponentRegistry::Register<RecyclingList>("RecyclingList");
    ScrollProperties(list);
    list.Property("direction", &RecyclingList::direction, &RecyclingList::set_direction)
        .Property("cellTemplate", &RecyclingList::cellTemplate, &RecyclingList::set_cellTemplate)
        .Field("spacing", &RecyclingList::spacing)
        .Field("paddingStart", &RecyclingList::paddingStart)
        .Field("paddingEnd", &RecyclingList::paddingEnd)
        .Field("cellSize", &RecyclingList::cellSize)
        .Property("totalCount", &RecyclingList::totalCount, &RecyclingList::set_totalCount);

    RowProperties(ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    RowProperties(ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    auto grid = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupProperties(grid);
    grid.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::set_ignoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::set_minWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::set_minHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::set_preferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::set_preferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::set_flexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::set_flexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::set_layoutPriority);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit);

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
    ComponentRegistry::Register<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);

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
