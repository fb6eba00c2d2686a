#pragma once
#include <vector>

#include "game/world/DropObject.h"

namespace game {

// A tree that holds fruit; a shake of shakeTime seconds drops the first one.
class TreeObject : public NormalObject {
public:
    void Update() override;
    void ShakeStart(Callback shakeEndCallback);
    std::vector<DropObject*> GetDropObjectAll() const;

private:
    friend struct engine::Fields<TreeObject>;
    std::vector<engine::Ref<DropObject>> dropObjects;
    float shakeTime = 1.0f;
    float curTime = 0.0f;
    Callback shakeEndCallback;
};

} // namespace game

template <> struct engine::Fields<game::TreeObject> { static void Declare(TypeBuilder<game::TreeObject>& type); };
