#pragma once
// A button: raises onClick on a click (or a submit while selected) when it is active and interactable.

#include "engine/ui/widgets/selectable.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;

private:
    void Press();
};

}  // namespace engine::ui
