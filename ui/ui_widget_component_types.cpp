// The UI framework's widgets and scene parts in the component registry.
#include "ui/ui_component_type_parts.h"

#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/label.h"
#include "ui/collider_button.h"
#include "ui/event_to_scroll.h"
#include "ui/event_trigger_listener.h"
#include "ui/overlay_canvas.h"
#include "ui/share_header.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_label.h"
#include "ui/ui_root.h"

namespace Korvane {
namespace {

using engine::Json;
using engine::ui::CompileContext;
using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;
using engine::ui::InstanceContext;
using engine::ui::Remap;

// Adds the field that EventToScroll shares with the row types built on it, so it is written once.
// The builder is taken and returned by value, which lets the caller go on chaining fields of its
// own type T. The result of Field is dropped here, so the field has to be recorded through t
// itself.
template <class T>
ComponentType<T> RowFields(ComponentType<T> t) {
    t.Field("dragSpeed", &EventToScroll::dragSpeed);
    return t;
}

}  // namespace

// Registration happens when this function is called, not during static initialisation. Each string
// is independent of the C++ name beside it: renaming a member leaves the registered name as it
// was, while changing a string changes the name that data has to use.
void RegisterWidgetComponentTypes() {
    // Label is named as the parent, so the list holds just what TableText adds. textTableID is a
    // Property, so reads and writes go through its accessor methods, whereas a Field is bound
    // directly to the data member.
    ComponentRegistry::Register<TableText>("TableText")
        .Inherit<engine::ui::Label>()
        .Property("textTableID", &TableText::TextTableID, &TableText::set_textTableID)
        .Field("autoLoadFallbackFont", &TableText::autoLoadFallbackFont)
        .Field("fallbackFontName", &TableText::fallbackFontName)
        .Field("fallbackFontPath", &TableText::fallbackFontPath)
        .Field("enhanceTextValidate", &TableText::enhanceTextValidate);

    // EventTrigger is the parent here, so a field belonging to it doesn't need repeating; the four
    // below are declared for the listener itself.
    ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener")
        .Inherit<engine::ui::EventTrigger>()
        .Field("allowEventTriggerExecution", &EventTriggerListener::allowEventTriggerExecution)
        .Field("allowMultiTouch", &EventTriggerListener::allowMultiTouch)
        .Field("clickDeltaTime", &EventTriggerListener::clickDeltaTime)
        .Field("holdDeltaTime", &EventTriggerListener::holdDeltaTime);
    RowFields(ComponentRegistry::Register<EventToScroll>("EventToScroll"));
    // Registered without fields: the entry makes the type known by name, though it has nothing of
    // its own to set.
    ComponentRegistry::Register<ColliderButton>("ColliderButton");

    // The registered names match the members letter for letter, "refreashOnAwake" included, and
    // data that sets them has to use the same spelling.
    ComponentRegistry::Register<TweenAnimationManager>("TweenAnimationManager")
        .Field("refreashOnAwake", &TweenAnimationManager::refreashOnAwake)
        .Field("includeChild", &TweenAnimationManager::includeChild)
        .Field("specificIDs", &TweenAnimationManager::specificIDs)
        .Field("ignoreIDs", &TweenAnimationManager::ignoreIDs);

    ComponentRegistry::Register<UIRoot>("UIRoot").Field("uiIxBgGo", &UIRoot::uiIxBgGo);
    ComponentRegistry::Register<OverlayCanvas>("OverlayCanvas");
    ComponentRegistry::Register<AttachToOverlayCanvas>("AttachToOverlayCanvas")
        .Field("priority", &AttachToOverlayCanvas::priority)
        .Field("applyAnchorPositionOffset", &AttachToOverlayCanvas::applyAnchorPositionOffset)
        .Field("adjustSizeDeltaType", &AttachToOverlayCanvas::adjustSizeDeltaType)
        .Field("customSizeDelta", &AttachToOverlayCanvas::customSizeDelta)
        .Field("autoAttach", &AttachToOverlayCanvas::autoAttach)
        .Field("uiType", &AttachToOverlayCanvas::uiType);

    // RowFields wraps the registration and hands the same builder type back, so "selected" can
    // follow dragSpeed in one chain. No Inherit call is made, which is why the shared field has to
    // be added this way.
    RowFields(ComponentRegistry::Register<ShareMenuLabelItem>("ShareMenuLabelItem"))
        .Field("selected", &ShareMenuLabelItem::selected);
    ComponentRegistry::Register<ShareMenu>("ShareMenu")
        .Field("btnBack", &ShareMenu::btnBack)
        .Field("arrowL", &ShareMenu::arrowL)
        .Field("arrowR", &ShareMenu::arrowR)
        .Field("menuButtonList", &ShareMenu::menuButtonList)
        .Field("txTitle", &ShareMenu::txTitle);
    ComponentRegistry::Register<SharePanelTitle>("SharePanelTitle")
        .Field("titleText", &SharePanelTitle::titleText)
        .Field("backBtn", &SharePanelTitle::backBtn)
        .Field("questionBtn", &SharePanelTitle::questionBtn);
    ComponentRegistry::Register<ShareValueArea>("ShareValueArea")
        .Field("iconImg", &ShareValueArea::iconImg)
        .Field("valueText", &ShareValueArea::valueText)
        .Field("rechargeBtn", &ShareValueArea::rechargeBtn)
        .Field("timeGO", &ShareValueArea::timeGO)
        .Field("extraInfoText", &ShareValueArea::extraInfoText);

    // Same pattern as ShareMenuLabelItem: dragSpeed goes in first, then the item's own parts for
    // its normal, selected and locked looks. A new field that all scroll rows need belongs in
    // RowFields, not in this list.
    RowFields(ComponentRegistry::Register<UILabelItem>("UILabelItem"))
        .Field("normalGroup", &UILabelItem::normalGroup)
        .Field("nImgGo", &UILabelItem::nImgGo)
        .Field("normalImg", &UILabelItem::normalImg)
        .Field("selectGroup", &UILabelItem::selectGroup)
        .Field("sImgGo", &UILabelItem::sImgGo)
        .Field("selectImg", &UILabelItem::selectImg)
        .Field("labelName", &UILabelItem::labelName)
        .Field("labelIcon", &UILabelItem::labelIcon)
        .Field("redPoint", &UILabelItem::redPoint)
        .Field("lockBgGo", &UILabelItem::lockBgGo)
        .Field("lImgGo", &UILabelItem::lImgGo)
        .Field("lockImg", &UILabelItem::lockImg)
        .Field("hitZoneGo", &UILabelItem::hitZoneGo)
        .Field("fixIconLayoutPaddingL", &UILabelItem::fixIconLayoutPaddingL)
        .Field("fixLayoutGruop", &UILabelItem::fixLayoutGruop)
        .Field("normalIcon", &UILabelItem::normalIcon)
        .Field("selectIcon", &UILabelItem::selectIcon)
        .Property("labelID", &UILabelItem::LabelID, &UILabelItem::SetLabelID);
    // The manager registers just its labelGO; the settings of the single labels belong to
    // UILabelItem above.
    ComponentRegistry::Register<UILabelManager>("UILabelManager").Field("labelGO", &UILabelManager::labelGO);
}

}  // namespace Korvane
