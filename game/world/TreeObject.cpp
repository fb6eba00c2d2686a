/*
 * Counts a shake down in Update and, when it runs out, runs the callback and drops the first
 * fruit.
 */
#include "game/world/TreeObject.h"

#include "engine/core/Time.h"

namespace game {

void TreeObject::ShakeStart(Callback callback) {
    // Without fruit the shake is ignored, and the callback is neither kept nor run.
    if (dropObjects.empty()) return;
    shakeEndCallback = std::move(callback);
    curTime = shakeTime;
}

void TreeObject::Update() {
    if (curTime <= 0.0f) return;
    curTime -= engine::Time::deltaTime;
    if (curTime > 0.0f) return;
    // Runs while the fruit is still in the list, so the list is tested for emptiness only
    // afterwards.
    InvokeOnce(shakeEndCallback);
    if (!dropObjects.empty()) {
        // Copied out, because the erase would invalidate a reference to the front entry.
        engine::Ref<DropObject> first = dropObjects.front();
        dropObjects.erase(dropObjects.begin());
        if (DropObject* drop = first.Get()) drop->Drop();
    }
}

std::vector<DropObject*> TreeObject::GetDropObjectAll() const {
    std::vector<DropObject*> all;
    for (const auto& d : dropObjects)
        if (DropObject* drop = d.Get()) all.push_back(drop);
    return all;
}

} // namespace game

void engine::Fields<game::TreeObject>::Declare(TypeBuilder<game::TreeObject>& t) {
    t.Inherit<game::NormalObject>()
        .Field("dropObjects", &game::TreeObject::dropObjects)
        .Field("shakeTime", &game::TreeObject::shakeTime);
}
