// What draws: images, labels and masks.
#include "engine/ui/templates/ui_component_parts.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/mask.h"

namespace engine::ui {

namespace {

// Adds the keys of the Graphic base, so T has to derive from Graphic. The handle comes in by value
// and nothing is returned, which relies on copies of a ComponentType adding to the same
// registration; a caller with more keys to add must keep its own handle.
template <class T>
void GraphicProperties(ComponentType<T> t) {
    t.Property("color", &Graphic::color, &Graphic::set_color)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget);
}

// Holds the label keys in one place because Label is registered under two names that need the same
// list. A key added here reaches both.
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

}  // namespace

void RegisterGraphicComponents() {
    // Kept in a variable because GraphicProperties returns nothing to chain on.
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
    // The same C++ type under a second name: "Text" in a template makes a Label with the same keys
    // as "Label".
    LabelProperties(ComponentRegistry::Register<Label>("Text"));
    // Mask doesn't go through GraphicProperties, so color and raycastTarget are not among the keys
    // it gets here.
    ComponentRegistry::Register<Mask>("Mask").Property("showMaskGraphic", &Mask::showMaskGraphic,
                                                       &Mask::set_showMaskGraphic);
    // No keys are chained, but the type still has to be registered for a template to name it.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
}

}  // namespace engine::ui
