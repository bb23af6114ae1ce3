// The UI framework's screens in the component registry.
#include "ui/ui_component_type_parts.h"

#include <memory>

#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/label.h"
#include "ui/collider_button.h"
#include "ui/confirm_dialog.h"
#include "ui/event_to_scroll.h"
#include "ui/event_trigger_listener.h"
#include "ui/overlay_canvas.h"
#include "ui/share_header.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_label.h"
#include "ui/ui_root.h"
#include "ui/ui_screen_fields.h"

namespace Korvane {

// An empty optional means that the value as a whole was unusable. Smaller mistakes inside the
// object still give settings, with defaults for whatever could not be read.
std::optional<std::shared_ptr<UnloadAssetsSettings>> ReadUnloadSettings(const engine::Json& j,
                                                                        engine::ui::CompileContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("expected an object");
        return std::nullopt;
    }
    auto s = std::make_shared<UnloadAssetsSettings>();
    if (const engine::Json* tags = engine::json::Find(j, "specificPackingTags")) {
        if (!tags->is_array()) {
            // A tag list of the wrong kind is reported but does not reject the object; the list
            // simply stays empty.
            ctx.Problem("specificPackingTags: expected a list of texts");
        } else {
            // Entries that are not texts are skipped without a report, so ["a", 3, "b"] gives the
            // tags "a" and "b".
            for (const engine::Json& t : *tags)
                if (auto v = engine::json::GetString(t)) s->specificPackingTags.push_back(*v);
        }
    }
    // A value that is not a bool falls back to the one the new settings object started with.
    if (const engine::Json* all = engine::json::Find(j, "unloadAllNonPacked"))
        s->unloadAllNonPacked = engine::json::GetBool(*all).value_or(s->unloadAllNonPacked);
    return s;
}

namespace {

using engine::Json;
using engine::ui::CompileContext;
using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;
using engine::ui::InstanceContext;
using engine::ui::Remap;

// Adds the tip fields on top of the common screen fields, for types derived from UITipBase.
// ScreenFields receives a copy of t while the caller goes on chaining from the t returned here, so
// this relies on copies of a ComponentType writing to the same registration.
template <class T>
ComponentType<T> TipFields(ComponentType<T> t) {
    ScreenFields(t)
        .Field("bgMask", &UITipBase::bgMask)
        .Field("bgGO", &UITipBase::bgGO)
        .Field("closeBtn", &UITipBase::closeBtn)
        .Field("kindID", &UITipBase::kindID);
    return t;
}

}  // namespace

// Ties template names to C++ members. The quoted names are the keys a template uses, so they must
// match it letter for letter, odd spellings such as TxTittle included, while a member can be
// renamed without touching templates. Must run before a template that uses one of these types is
// instantiated.
void RegisterScreenComponentTypes() {
    // LoadingUI has no fields of its own here, only the common ones.
    ScreenFields(ComponentRegistry::Register<LoadingUI>("LoadingUI"));
    ScreenFields(ComponentRegistry::Register<ConfirmDialog>("ConfirmDialog"))
        .Field("TxTittle", &ConfirmDialog::TxTittle)
        .Field("TxMessage", &ConfirmDialog::TxMessage)
        .Field("closeBtn", &ConfirmDialog::closeBtn)
        .Field("ConfirmBtn", &ConfirmDialog::ConfirmBtn)
        .Field("CancelBtn", &ConfirmDialog::CancelBtn)
        .Field("ConfirmTxt", &ConfirmDialog::ConfirmTxt)
        .Field("CancelTxt", &ConfirmDialog::CancelTxt)
        .Field("imgBK", &ConfirmDialog::imgBK)
        .Field("tweenManagerBK", &ConfirmDialog::tweenManagerBK);
    ScreenFields(ComponentRegistry::Register<SimpleCenterTipsUI>("SimpleCenterTipsUI"))
        .Field("messageTxt", &SimpleCenterTipsUI::messageTxt)
        .Field("tweenAnimations", &SimpleCenterTipsUI::tweenAnimations);
    // Tips go through TipFields, which already includes ScreenFields; calling both would register
    // the common fields twice.
    TipFields(ComponentRegistry::Register<TipSimpleTextUI>("TipSimpleTextUI"))
        .Field("tipsTextArea", &TipSimpleTextUI::tipsTextArea)
        .Field("tipsText", &TipSimpleTextUI::tipsText)
        .Field("bgImg", &TipSimpleTextUI::bgImg)
        .Field("sizeFitter", &TipSimpleTextUI::sizeFitter)
        .Field("tipRectTransform", &TipSimpleTextUI::tipRectTransform);
    TipFields(ComponentRegistry::Register<TipTextUI>("TipTextUI"))
        .Field("txTitle", &TipTextUI::txTitle)
        .Field("txContent", &TipTextUI::txContent)
        .Field("canvas", &TipTextUI::canvas)
        .Field("replayBtn", &TipTextUI::replayBtn);
    ScreenFields(ComponentRegistry::Register<TestUI>("TestUI"))
        .Field("test", &TestUI::test)
        .Field("btn", &TestUI::btn)
        .Field("testBtns", &TestUI::testBtns);
    // Registered without ScreenFields, so a template can set its message text but none of the
    // common screen fields through this registration.
    ComponentRegistry::Register<SystemMessageDialog>("SystemMessageDialog")
        .Field("txMessage", &SystemMessageDialog::txMessage);
}

}  // namespace Korvane
