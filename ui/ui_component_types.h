#pragma once
// The UI framework's component types in the engine's component registry, under the names templates use:
// the screens (LoadingUI, ConfirmDialog, SimpleCenterTipsUI, TipSimpleTextUI, TipTextUI, TestUI), the
// widgets (TableText, EventTriggerListener, EventToScroll, ColliderButton, TweenAnimationManager,
// ShareMenu, ShareMenuLabelItem, SharePanelTitle, ShareValueArea, UILabelManager, UILabelItem,
// SystemMessageDialog) and the scene parts (UIRoot, OverlayCanvas, AttachToOverlayCanvas). Registered
// once, when the program starts; calling again does nothing.

namespace Korvane {

void RegisterUIComponentTypes();

}  // namespace Korvane
