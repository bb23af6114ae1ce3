#pragma once
// Shows the text of one text id, between a prefix and a postfix, on the label of its scene object. The
// text is resolved when the component starts and whenever the id is set again; later changes of the text
// table are not followed.

#include <string>

#include "data/text/text_label.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Korvane {

class TextTableMapping : public engine::Component {
public:
    std::string prefix;
    std::string postfix;
    std::string textID;
    // The label; found on the same scene object on first use when not set.
    engine::Ref<engine::Component> text;

    void Start() override { SetTextID(textID); }
    void GetText() { SetTextID(textID); }
    void SetTextID(const std::string& id);

private:
    TextLabel* Label();
};

}  // namespace Korvane
