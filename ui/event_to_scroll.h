#pragma once
// The base of list rows and of the tab and top-bar buttons: hands drags on to the scroll views that hold
// the row (a standard one and a recycling list, each when present), so a list scrolls even when the
// finger starts on a row, and reports a tap (OnClick) only when the pointer was not dragged beyond
// dragSpeed pixels from its press point. The drag threshold can be changed at run time through DebugDrag:
// the next row to begin a drag takes the new value. The row's threshold is below the event system's drag
// start, so a row asks for its drags from the first movement and passes that on to the scroll views.

#include "engine/core/object.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/auto_unload_behaviour.h"

namespace Korvane {

class EventToScroll : public AutoUnloadBehaviour,
                      public engine::ui::IInitializePotentialDragHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ui::IPointerClickHandler {
public:
    float dragSpeed = 8;

    bool IsDraging() const noexcept { return isDraging_; }
    static float DebugDrag();
    static void SetDebugDrag(float value);

    engine::ui::ScrollRect* scrollRect() const noexcept { return scrollRect_.get(); }
    engine::ui::RecyclingList* recyclingList() const noexcept { return recyclingList_.get(); }

    void Start() override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& d) override;
    void OnBeginDrag(engine::ui::PointerEventData& d) override;
    void OnDrag(engine::ui::PointerEventData& d) override;
    void OnEndDrag(engine::ui::PointerEventData& d) override;
    void OnPointerClick(engine::ui::PointerEventData& d) override;
    // The tap of a row; rows override it.
    virtual void OnClick() {}

protected:
    void MiddleLayerOnDisable() override;

private:
    engine::Ref<engine::ui::ScrollRect> scrollRect_;
    engine::Ref<engine::ui::RecyclingList> recyclingList_;
    bool isDraging_ = false;
};

}  // namespace Korvane
