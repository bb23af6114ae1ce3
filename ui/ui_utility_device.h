#pragma once
// UIUtility's device helpers: the storage kind of screen assets by memory class, loading a sprite into an
// image through the resource centre, the clipboard, stripping rich-text tags, and resizing a rect by tween.

#include <string>
#include <string_view>

#include "framework/callback.h"
#include "framework/resource_item.h"
#include "ui/ui_type.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace UIUtility {

// UI-permanent storage on a device of the high memory class, scene storage otherwise.
Korvane::EStorageType GetStorageTypeByRamSize();

// Receives the image on success, null on failure.
using LoadImageCallback = Korvane::Callback<engine::ui::Image*>;

// folderPath + name into the image, kept in the resource tables, the image disabled meanwhile.
void LoadImage(engine::ui::Image* image, std::string_view name, std::string_view folderPath, Korvane::UIType uiType,
               LoadImageCallback cb);
// Sets the image's enabled state to keepImgEnable, then loads into scene storage.
void LoadImage(const std::string& path, engine::ui::Image* image, Korvane::UIType uiType, LoadImageCallback cb,
               bool keepInResourceCenter, bool keepImgEnable);
// The load itself, in a later frame. Without keepInResourceCenter the entry leaves the table of the
// storage it was loaded into once the image has it.
void LoadImage(const std::string& path, engine::ui::Image* image, Korvane::EStorageType storageType,
               Korvane::UIType uiType, LoadImageCallback cb, bool keepInResourceCenter);

std::string Clipboard();
void SetClipboard(std::string text);

// Removes every shortest run from "<" to the next ">".
std::string GetStringStripHtmlTags(std::string_view text);

// Tweens the rect's anchors and offsets to the target's over `duration` seconds (quadratic ease-out).
void RectResize(engine::ui::RectTransform* rect, const engine::ui::RectTransform* target, float duration);

}  // namespace UIUtility
