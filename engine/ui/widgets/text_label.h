#pragma once
// What text components need of a label: set its text. The UI layer's Label implements it.

#include <string>

namespace engine::ui {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void SetLabelText(const std::string& text) = 0;
};

}  // namespace engine::ui
