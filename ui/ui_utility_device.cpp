/*
 * Loads sprites into images through the resource centre, and adds small helpers for the clipboard,
 * tag stripping and rect tweens. The LoadImage overloads narrow down to the one that takes a
 * storage type, which packs everything the completion needs into the request's arguments.
 * OnImageLoaded unpacks them, sets the sprite, reports to the callback and, unless told to keep
 * it, removes the resource from the table.
 */
#include "ui/ui_utility_device.h"

#include <any>

#include "data/game_setting_system.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/tweens/tween.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "resources/center/resource_center.h"

namespace UIUtility {
namespace {

using Korvane::EStorageType;

// The arguments travel with the request: image, callback, keep, storage, screen type.
void OnImageLoaded(engine::Object* obj, const std::string& name, const Korvane::ResourceItemPtr&,
                   const Korvane::ResourceArgs& args) {
    if (args.size() < 5) return;
    // The pointer form of any_cast gives null unless the stored type matches exactly, so these
    // types must agree with the argument list built in LoadImage. The fifth argument, the screen
    // type, is counted but not read.
    const auto* imageRef = std::any_cast<engine::Ref<engine::ui::Image>>(&args[0]);
    const auto* cb = std::any_cast<LoadImageCallback>(&args[1]);
    const auto* keep = std::any_cast<bool>(&args[2]);
    const auto* storage = std::any_cast<EStorageType>(&args[3]);
    engine::ui::Image* image = imageRef ? imageRef->get() : nullptr;
    // An image that is gone by the time loading ends stops everything here, and the callback is
    // not run.
    if (!image || !cb || !keep || !storage) return;
    engine::ui::Image* result = nullptr;
    if (!obj) {
        Korvane::Debug::LogError("resource load fail: " + name);
    } else if (auto* sprite = dynamic_cast<engine::SpriteAsset*>(obj)) {
        image->set_enabled(true);
        image->set_sprite(sprite);
        result = image;
    } else {
        Korvane::Debug::LogError("resource is not a sprite: " + name);
    }
    // The callback also runs after a failed load, with null in place of the image, so it has to
    // handle that.
    Korvane::DelegateExtended::SmartInvoke(*cb, result);
    // Removal uses the storage type that travelled with the request, so it addresses the same
    // table the resource was loaded for.
    if (!*keep && Korvane::ResourceCenter::CheckInstanceExist())
        Korvane::ResourceCenter::Instance()->RemoveResourceFromResourceTable(name, *storage);
}

}  // namespace

// Without a settings system the answer is STORAGE_SCENE, as for any RAM size other than High.
EStorageType GetStorageTypeByRamSize() {
    auto* settings = Korvane::GameSettingSystem::Instance();
    return settings && settings->RamSize() == Korvane::SystemRamSize::High ? EStorageType::STORAGE_UI_PERMANENT
                                                                           : EStorageType::STORAGE_SCENE;
}

void LoadImage(engine::ui::Image* image, std::string_view name, std::string_view folderPath, Korvane::UIType uiType,
               LoadImageCallback cb) {
    // The parts are joined without a separator, so the folder must end in one: "icons/" and "coin"
    // give "icons/coin". The image is switched off until its sprite arrives, and stays off if
    // loading fails.
    LoadImage(std::string(folderPath) + std::string(name), image, uiType, std::move(cb), true, false);
}

// Storage is fixed to STORAGE_SCENE here; a caller that wants the choice made by
// GetStorageTypeByRamSize must use the overload with a storage type.
void LoadImage(const std::string& path, engine::ui::Image* image, Korvane::UIType uiType, LoadImageCallback cb,
               bool keepInResourceCenter, bool keepImgEnable) {
    if (image) image->set_enabled(keepImgEnable);
    LoadImage(path, image, EStorageType::STORAGE_SCENE, uiType, std::move(cb), keepInResourceCenter);
}

void LoadImage(const std::string& path, engine::ui::Image* image, EStorageType storageType, Korvane::UIType uiType,
               LoadImageCallback cb, bool keepInResourceCenter) {
    // A null image is logged and ends the call without running the callback.
    if (!image) {
        Korvane::Debug::LogError("Image is null");
        return;
    }
    Korvane::ResourceCenter* centre = Korvane::ResourceCenter::Instance();
    if (!centre) return;
    auto item = Korvane::ResourceItem::Make(path, Korvane::EResourceType::RES_SPRITE, storageType, true, true);
    // The order of these arguments is the order in which OnImageLoaded reads them. The image
    // travels as a Ref, so the completion can tell whether it still exists.
    centre->LoadSingleResource(item, Korvane::LoadingFinishedDelegate::Static(&OnImageLoaded), {},
                               Korvane::ResourceArgs{engine::Ref<engine::ui::Image>(image), std::move(cb),
                                                     keepInResourceCenter, storageType, uiType});
}

std::string Clipboard() { return engine::GetClipboard(); }
void SetClipboard(std::string text) { engine::SetClipboard(std::move(text)); }

// Copies the text between tags and skips each stretch from '<' to the next '>'. For "a<b>c</b>d"
// it appends "a", "c" and then the tail "d", giving "acd". It does not check that a tag is real,
// so "1 < 2 > 0" also loses its middle.
std::string GetStringStripHtmlTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
        // A '<' that is never closed is not a tag; the rest, including that '<', is kept by the
        // append after the loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

// Offsets are measured from the anchors, so all four values move together over the same time and
// easing. The final rect matches the target's only if both have parents of the same size and
// place.
void RectResize(engine::ui::RectTransform* rect, const engine::ui::RectTransform* target, float duration) {
    if (!rect || !target) return;
    using engine::ui::Ease;
    using engine::ui::Tweens;
    Tweens::AnchorMax(rect, target->anchorMax(), duration).SetEase(Ease::OutQuad).SetAutoKill(true);
    Tweens::AnchorMin(rect, target->anchorMin(), duration).SetEase(Ease::OutQuad).SetAutoKill(true);
    Tweens::OffsetMax(rect, target->offsetMax(), duration).SetEase(Ease::OutQuad).SetAutoKill(true);
    Tweens::OffsetMin(rect, target->offsetMin(), duration).SetEase(Ease::OutQuad).SetAutoKill(true);
}

}  // namespace UIUtility
