#include "engine/anim/AnimationStage.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct Entry {
    Ref<Component> component;
    int order = 0; // instance ids grow with creation
    bool isAnimator = false;
};

// Per scene, kept sorted by creation. A scene's list empties as its objects are
// destroyed (each one leaves on disabling), and then goes.
std::unordered_map<const Scene*, std::vector<Entry>>& Stages() {
    static std::unordered_map<const Scene*, std::vector<Entry>> stages;
    return stages;
}

void Join(Component& component, bool isAnimator) {
    std::vector<Entry>& list = Stages()[&component.scene()];
    const int order = component.GetInstanceID();
    auto at = std::lower_bound(list.begin(), list.end(), order, [](const Entry& e, int o) { return e.order < o; });
    if (at != list.end() && at->order == order) return;
    list.insert(at, Entry{Ref<Component>(&component), order, isAnimator});
}

} // namespace

void JoinAnimationStage(Animator& animator) { Join(animator, true); }

void JoinAnimationStage(Animation& animation) { Join(animation, false); }

void LeaveAnimationStage(Component& component) {
    auto& stages = Stages();
    auto it = stages.find(&component.scene());
    if (it == stages.end()) return;
    std::erase_if(it->second, [&component](const Entry& e) { return e.component.Raw() == &component; });
    if (it->second.empty()) stages.erase(it);
}

void AdvanceAnimators(Scene& scene, float dt) {
    auto& stages = Stages();
    auto it = stages.find(&scene);
    if (it == stages.end()) return;
    std::erase_if(it->second, [](const Entry& e) { return !e.component; });
    // Events may enable, disable or destroy players: walk a copy, and skip those that
    // left since it was taken.
    const std::vector<Entry> playing = it->second;
    for (const Entry& entry : playing) {
        Component* c = entry.component.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (entry.isAnimator)
            static_cast<Animator*>(c)->Advance(dt);
        else
            static_cast<Animation*>(c)->Advance(dt);
    }
}

} // namespace engine
