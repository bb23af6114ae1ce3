// What the player works: buttons, toggles, sliders, scroll bars and input fields.
#include "engine/ui/templates/ui_component_parts.h"

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"

namespace engine::ui {

namespace {

// Adds the keys shared by the controls built on Selectable, so T has to derive from it: the member
// pointers name Selectable, not T. The handle is returned so that the caller can go on chaining
// the control's own keys in the same statement.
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

}  // namespace

void RegisterControlComponents() {
    SelectableProperties(ComponentRegistry::Register<Button>("Button")).Field("onClick", &Button::onClick);
    // isOn is read by its normal getter but written by SetIsOnWithoutNotify, so that filling in a
    // template doesn't pass for a change made by the player. With a notifying setter,
    // onValueChanged listeners could run while the object is still being set up.
    SelectableProperties(ComponentRegistry::Register<Toggle>("Toggle"))
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Property("graphic", &Toggle::graphic, &Toggle::set_graphic)
        .Property("group", &Toggle::group, &Toggle::set_group)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged);
    // A ToggleGroup skips SelectableProperties, so keys such as interactable or colors are not
    // registered for it here.
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // Keys are applied in template order, so the range belongs before the value: with value 50
    // listed ahead of maxValue 100, SetValueWithoutNotify(50) runs while maxValue still has its
    // earlier setting.
    SelectableProperties(ComponentRegistry::Register<Slider>("Slider"))
        .Property("fillRect", &Slider::fillRect, &Slider::set_fillRect)
        .Property("handleRect", &Slider::handleRect, &Slider::set_handleRect)
        .Property("direction", &Slider::direction, &Slider::set_direction)
        .Property("minValue", &Slider::minValue, &Slider::set_minValue)
        .Property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);
    // size, numberOfSteps and value each have a setter that runs at its place in the template, so
    // a value listed first is set while the step count is still the earlier one.
    SelectableProperties(ComponentRegistry::Register<Scrollbar>("Scrollbar"))
        .Property("handleRect", &Scrollbar::handleRect, &Scrollbar::set_handleRect)
        .Property("direction", &Scrollbar::direction, &Scrollbar::set_direction)
        .Property("size", &Scrollbar::size, &Scrollbar::set_size)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::set_numberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
    // text is written without notification, as isOn and value are above. A text listed before
    // characterLimit or contentType is set while those still hold their earlier settings.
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
}

}  // namespace engine::ui
