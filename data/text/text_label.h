#pragma once
// What text components need of a label: set its text. The UI layer's label implements it.

#include <string>

namespace Korvane {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void SetLabelText(const std::string& text) = 0;
};

}  // namespace Korvane
