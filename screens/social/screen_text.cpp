#include "screens/social/screen_text.h"

#include "ui/table_text.h"

namespace Korvane {

void ShowText(TableText* label, const TextRef& text) {
    if (!label) return;
    if (text.empty()) {
        ShowPlainText(label, "");
        return;
    }
    label->SetParameter(text.args);
    label->SetTextTableID(text.id);
}

void ShowPlainText(TableText* label, const std::string& text) {
    if (!label) return;
    // A label bound to an id shows the id's text whatever it is given, so the id goes first.
    label->SetTextTableID("");
    label->SetText(text);
}

}  // namespace Korvane

#include "engine/core/scene_object.h"
#include "engine/ui/widgets/image.h"

namespace Korvane {

void SliceBorderedImages(engine::SceneObject* root) {
    if (!root) return;
    for (auto* image : root->GetComponentsInChildren<engine::ui::Image>(true)) {
        const engine::SpriteAsset* sprite = image->sprite();
        if (!sprite) continue;
        const engine::SpriteBorder& b = sprite->border();
        if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0) image->set_type(engine::ui::Image::Type::Sliced);
    }
}

}  // namespace Korvane
