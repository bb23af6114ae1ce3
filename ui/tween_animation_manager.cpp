/*
 * Collects tween components under the id filters, groups them by id on the first lookup and runs
 * one operation over a group. Awake or the first lookup, whichever comes first, triggers the
 * collection, and the index is built from that list once. The play operations go through Each,
 * which checks the lock and copes with callbacks that change the index while it runs.
 */
#include "ui/tween_animation_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/tweens/tween.h"

namespace Korvane {

void TweenAnimationManager::Awake() {
    // A lookup may already have initiated the manager before it woke; collecting again would leave
    // the index out of step with the list.
    if (!isInitiated_) Initiate();
}

void TweenAnimationManager::Initiate() {
    if (refreashOnAwake) CatchTweenAnimations();
    // Set even when nothing was collected, so a later RefreshData collects whatever
    // refreashOnAwake says.
    isInitiated_ = true;
}

// isInitiated_ stays true, so a lookup after this finds an empty list and does not search the
// object again.
void TweenAnimationManager::OnDestroy() {
    tweenAnimations_.clear();
    tweenAnimationDict_.clear();
    hasDict_ = false;
}

void TweenAnimationManager::CatchTweenAnimations() {
    std::vector<engine::ui::TweenAnimation*> found =
        includeChild ? gameObject()->GetComponentsInChildren<engine::ui::TweenAnimation>(true)
                     : gameObject()->GetComponents<engine::ui::TweenAnimation>();
    // Each listed id narrows what the previous one kept (assets list one).
    for (const std::string& id : specificIDs) {
        if (id.empty()) continue;
        std::erase_if(found, [&](const engine::ui::TweenAnimation* t) { return t->id != id; });
    }
    // Runs after the specific ids, so an id in both lists is dropped. Empty entries are skipped,
    // which means components without an id cannot be ignored this way.
    for (const std::string& id : ignoreIDs) {
        if (id.empty()) continue;
        std::erase_if(found, [&](const engine::ui::TweenAnimation* t) { return t->id == id; });
    }
    tweenAnimations_.assign(found.begin(), found.end());
}

void TweenAnimationManager::GenTweenAnimDict() {
    if (!isInitiated_) Initiate();
    if (hasDict_) return;
    // Set before filling and also when the list is empty, so an empty result is not rebuilt at
    // every lookup.
    hasDict_ = true;
    for (const auto& t : tweenAnimations_) {
        if (!t) continue;
        tweenAnimationDict_[t->id].push_back(t);
    }
}

const TweenAnimationManager::Animations* TweenAnimationManager::GetTweenAnimation(std::string_view id) {
    // The pointer returned aims into the manager's own lists. Do not keep it across RefreshData or
    // OnDestroy, which clear or refill them.
    GenTweenAnimDict();
    if (id.empty()) return tweenAnimations_.empty() ? nullptr : &tweenAnimations_;
    auto it = tweenAnimationDict_.find(id);
    return it == tweenAnimationDict_.end() ? nullptr : &it->second;
}

engine::ui::TweenAnimation* TweenAnimationManager::GetTweenAnimation(std::string_view id, int index) {
    // An empty id is refused here, though the other overload takes it as all components. Indexes
    // follow the collection order within the id: with two components, 0 and 1 are valid and 2
    // gives null.
    if (id.empty() || index < 0) return nullptr;
    const Animations* all = GetTweenAnimation(id);
    if (!all || static_cast<size_t>(index) >= all->size()) return nullptr;
    return (*all)[static_cast<size_t>(index)].get();
}

template <class Op>
const TweenAnimationManager::Animations* TweenAnimationManager::Each(std::string_view id, Op op) {
    if (IsLocked()) return nullptr;
    const Animations* all = GetTweenAnimation(id);
    if (!all) return nullptr;
    // A copy: a tween callback may refresh the index.
    const Animations copy = *all;
    // Each reference is tested just before use, since an earlier component's callback may have
    // destroyed it.
    for (const auto& t : copy)
        if (engine::ui::TweenAnimation* a = t.get()) op(*a);
    // Looked up again because a refresh during the loop leaves the first pointer dangling. The
    // result can then be null although the operation ran.
    return GetTweenAnimation(id);
}

const TweenAnimationManager::Animations* TweenAnimationManager::DORestartByID(std::string_view id) {
    return Each(id, [id](engine::ui::TweenAnimation& a) { a.DORestartById(id); });
}

const TweenAnimationManager::Animations* TweenAnimationManager::DOPlayById(std::string_view id) {
    return Each(id, [id](engine::ui::TweenAnimation& a) { a.DOPlayById(id); });
}

// With an empty id, this and the three operations below reach every collected component, whatever
// its own id.
const TweenAnimationManager::Animations* TweenAnimationManager::DOPlayForward(std::string_view id) {
    return Each(id, [](engine::ui::TweenAnimation& a) { a.DOPlayForward(); });
}

const TweenAnimationManager::Animations* TweenAnimationManager::DOPlayBackwards(std::string_view id) {
    return Each(id, [](engine::ui::TweenAnimation& a) { a.DOPlayBackwards(); });
}

const TweenAnimationManager::Animations* TweenAnimationManager::DORewind(std::string_view id) {
    return Each(id, [](engine::ui::TweenAnimation& a) { a.DORewind(); });
}

const TweenAnimationManager::Animations* TweenAnimationManager::DOPause(std::string_view id) {
    return Each(id, [](engine::ui::TweenAnimation& a) { a.DOPause(); });
}

// The index only decides whether to act: with no live component in it, no tween is completed.
void TweenAnimationManager::DOAllComplete() {
    if (IsLocked()) return;
    GenTweenAnimDict();
    // A copy: a completion callback may refresh the index.
    Animations indexed;
    for (const auto& [id, list] : tweenAnimationDict_) indexed.insert(indexed.end(), list.begin(), list.end());
    // Each present component completes every active tween of the game; the first call leaves nothing.
    for (const auto& t : indexed)
        if (t) engine::ui::Tweens::CompleteAll(true);
}

void TweenAnimationManager::RefreshData() {
    if (isInitiated_) {
        CatchTweenAnimations();
    } else {
        Initiate();
    }
    tweenAnimationDict_.clear();
    // Without this reset GenTweenAnimDict would return early and leave the index just cleared
    // empty.
    hasDict_ = false;
    GenTweenAnimDict();
}

void TweenAnimationManager::Lock(int instanceID) {
    // A holder is listed once, so two locks by id 7 end with one unlock by 7. Other holders keep
    // the manager locked until they release it too.
    if (std::find(lockList_.begin(), lockList_.end(), instanceID) == lockList_.end()) lockList_.push_back(instanceID);
}

void TweenAnimationManager::Unlock(int instanceID) { std::erase(lockList_, instanceID); }

// ---- AnimatorFunc -------------------------------------------------------------------------------------

bool AnimatorFunc::IsDoingAnim(const engine::ui::Animator* animator, int animID) {
    // A missing animator plays nothing, so AnimFinished answers true for it.
    if (!animator) return false;
    const engine::ui::AnimatorStateInfo info =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0);
    return info.fullPathHash == animID;
}

bool AnimatorFunc::PlayAnimOverTime(const engine::ui::Animator* animator, int animID, float time) {
    if (!animator) return false;
    // Reads the current state even during a transition, unlike IsDoingAnim, so a state being
    // entered does not count yet.
    const engine::ui::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.fullPathHash == animID && info.normalizedTime >= time;
}

int AnimatorFunc::GetDominantLayer(const engine::ui::Animator* animator, int layerCount) {
    if (!animator) return 0;
    // Layer 0 is the answer when no weight is above zero or layerCount is 0. Weights 0.5, 1, 1
    // give layer 1, as the tie does not replace it.
    int best = 0;
    float weight = 0;
    for (int i = 0; i < layerCount; ++i) {
        const float w = animator->GetLayerWeight(i);
        if (w > weight) {
            weight = w;
            best = i;
        }
    }
    return best;
}

}  // namespace Korvane
