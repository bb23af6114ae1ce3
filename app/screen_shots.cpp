/*
 * Scans the UI screens once per frame, after the updates, and reports an active one the first time
 * its fade-in is over, with shown_ remembering which were told.
 */
#include "app/screen_shots.h"

#include <unordered_set>

#include "engine/core/scene_object.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_base.h"

namespace stockgame {

bool ScreenShots::ShowTweenEnded(Korvane::UIBase& screen) {
    Korvane::TweenAnimationManager* tweens = screen.tweenManager();
    if (!tweens) return true;
    const auto* fadeIn = tweens->GetTweenAnimation(Korvane::UIBase::UI_FADE_IN);
    if (!fadeIn) return true;
    for (const auto& animation : *fadeIn)
        if (animation && animation->tween().IsPlaying()) return false;
    return true;
}

void ScreenShots::LateUpdate() {
    std::unordered_set<int32_t> active;
    for (Korvane::UIBase* screen : engine::FindObjectsOfType<Korvane::UIBase>()) {
        if (!screen->gameObject()->activeInHierarchy()) continue;
        const int32_t id = screen->GetInstanceID();
        active.insert(id);
        // A screen seen for the first time is inserted here as false, that is, not told yet.
        bool& told = shown_[id];
        if (told || !ShowTweenEnded(*screen)) continue;
        told = true;
        if (onScreenReady) onScreenReady(screen->gameObject()->name());
    }
    // Forgetting screens that are no longer active is what lets a reopened one be reported again.
    std::erase_if(shown_, [&](const auto& entry) { return !active.count(entry.first); });
}

}  // namespace stockgame
