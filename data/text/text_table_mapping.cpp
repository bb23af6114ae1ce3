/*
 * Finds the label on a component's scene object and writes the resolved text to it, with prefix
 * and postfix.
 */
#include "data/text/text_table_mapping.h"

#include "data/text/text_table.h"
#include "engine/core/scene_object.h"

namespace Korvane {

TextLabel* TextTableMapping::Label() {
    // A cached reference that is unset or not a label falls through to the search, which caches
    // again.
    if (auto* label = dynamic_cast<TextLabel*>(text.get())) return label;
    for (const auto& c : gameObject()->components()) {
        if (auto* label = dynamic_cast<TextLabel*>(c.get())) {
            text = c.get();
            return label;
        }
    }
    return nullptr;
}

void TextTableMapping::SetTextID(const std::string& id) {
    textID = id;
    // Without a label nothing is shown and nothing is reported.
    if (TextLabel* label = Label()) label->SetLabelText(prefix + TextTable::GetText(textID) + postfix);
}

}  // namespace Korvane
