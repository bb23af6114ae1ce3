#pragma once
// Caches the text of one text id; an empty text is looked up again on the next read.

#include <string>

#include "data/text/text_table.h"

namespace Korvane {

class TextIDConverter {
public:
    TextIDConverter() = default;
    explicit TextIDConverter(const std::string& id) {
        if (id == textID) return;
        textID = id;
        text = TextTable::GetText(textID);
    }

    const std::string& TextID() const { return textID; }
    void SetTextID(const std::string& id) {
        textID = id;
        text = TextTable::GetText(textID);
    }
    const std::string& Text() {
        if (text.empty()) text = TextTable::GetText(textID);
        return text;
    }

private:
    std::string textID;
    std::string text;
};

}  // namespace Korvane
