#pragma once
// The UI layer's part of the frame, run right after the clocks: input state, root canvas placement, the
// layout rebuild, then event dispatch. Installed into the frame loop at the UI layer's first use.

namespace engine::ui {

void EnsureUIPass() noexcept;
void RunUIPass();

}  // namespace engine::ui
