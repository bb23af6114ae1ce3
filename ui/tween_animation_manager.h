#pragma once
// A screen's tween components indexed by id ("UIFadeIn", "EjectUI", "PLAY", "RefreshFade"...), collected
// once, so code can restart, play, rewind or pause every component of one id with one call. While any
// party holds the lock every operation does nothing and answers none, which callers treat as "no
// animation". Components added after the first lookup are seen only after RefreshData.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/tweens/tween_animation.h"

namespace Korvane {

class TweenAnimationManager : public engine::Component {
public:
    using Animations = std::vector<engine::Ref<engine::ui::TweenAnimation>>;

    // Set in the template.
    bool refreashOnAwake = true;
    bool includeChild = false;
    std::vector<std::string> specificIDs;
    std::vector<std::string> ignoreIDs;

    bool RefreshOnAwake() const noexcept { return refreashOnAwake; }

    // The components under the id (all of them for an empty id); null when none carries it.
    const Animations* GetTweenAnimation(std::string_view id);
    engine::ui::TweenAnimation* GetTweenAnimation(std::string_view id, int index);

    // Each returns the components it acted on, or null (also while locked).
    const Animations* DORestartByID(std::string_view id);
    const Animations* DOPlayById(std::string_view id);
    const Animations* DOPlayForward(std::string_view id);
    const Animations* DOPlayBackwards(std::string_view id);
    const Animations* DORewind(std::string_view id);
    const Animations* DOPause(std::string_view id);
    // Completes every active tween (with their completion callbacks).
    void DOAllComplete();

    void RefreshData();
    void Lock(int instanceID);
    void Unlock(int instanceID);
    bool IsLocked() const noexcept { return !lockList_.empty(); }

    const Animations& tweenAnimations() const noexcept { return tweenAnimations_; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The first collection (only with refreashOnAwake); marks the manager initiated.
    void Initiate();
    void CatchTweenAnimations();
    void GenTweenAnimDict();
    template <class Op>
    const Animations* Each(std::string_view id, Op op);

    Animations tweenAnimations_;
    std::map<std::string, Animations, std::less<>> tweenAnimationDict_;
    bool hasDict_ = false;
    std::vector<int> lockList_;
    bool isInitiated_ = false;
};

// Queries on layer 0 of an animator.
struct AnimatorFunc {
    // The state looked at is the next one during a transition, else the current one.
    static bool IsDoingAnim(const engine::ui::Animator* animator, int animID);
    static bool AnimFinished(const engine::ui::Animator* animator, int animID) {
        return !IsDoingAnim(animator, animID);
    }
    static bool PlayAnimOverTime(const engine::ui::Animator* animator, int animID, float time);
    // The heaviest of layers 0..layerCount-1; a later layer wins only with a strictly greater weight.
    static int GetDominantLayer(const engine::ui::Animator* animator, int layerCount);
};

}  // namespace Korvane
