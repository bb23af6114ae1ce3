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
