/*
 * Reports a touch to registered listeners as it begins, is held and ends. Each frame Update
 * compares the touch count with the touch flag, picks at most one phase and lets Dispatch walk
 * that phase's table. Listeners may add, replace or clear entries while they run, and the walk is
 * written to bear that.
 */
#include "game/core/InputManager.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/ui/UI.h"

namespace game {

void InputManager::OnCreate() {
    ComponentSingleton::OnCreate();
    // operator[] inserts an empty table, so all three phases exist before the first frame.
    touchCallbackDictionary[Touch::Press];
    touchCallbackDictionary[Touch::Up];
    touchCallbackDictionary[Touch::Down];
}

void InputManager::Update() {
    const int n = engine::Input::TouchCount();
    if (n >= 1) {
        if (touch) {
            Dispatch(Touch::Press);
        } else if (!engine::UI::IsPointerOverUI(engine::Input::GetTouch(0).fingerId)) {
            // Set only for a touch that is off the UI. While the flag is false the test repeats
            // every frame, and once it is set the UI is no longer asked.
            touch = true;
            Dispatch(Touch::Down);
        }
    } else if (touch) {
        touch = false;
        Dispatch(Touch::Up);
    }
}

void InputManager::Dispatch(Touch phase) {
    PhaseTable& table = touchCallbackDictionary[phase];
    // Entries added during the walk wait for the next frame; a cleared table ends it.
    const size_t count = table.size();
    // An index, not an iterator, because a listener that adds an entry can make the vector
    // reallocate.
    for (size_t i = 0; i < count && i < table.size(); ++i) {
        // RemoveListener leaves emptied entries behind; calling one would throw.
        if (!table[i].callback) continue;
        // A copy: the listener may replace or clear its own entry while it runs.
        PositionCallback callback = table[i].callback;
        const engine::Vec2 pointer = engine::Input::MousePosition();
        callback(pointer);
    }
}

void InputManager::AddListener(Touch touchType, int instanceID, PositionCallback callback) {
    PhaseTable& table = touchCallbackDictionary[touchType];
    auto entry =
        std::find_if(table.begin(), table.end(), [&](const Listener& l) { return l.instanceID == instanceID; });
    if (entry == table.end()) {
        table.push_back({instanceID, std::move(callback)});
        return;
    }
    // Reusing the entry keeps its place in the calling order and fills one that RemoveListener had
    // emptied.
    entry->callback = std::move(callback);
}

void InputManager::RemoveListener(Touch touchType, int instanceID) {
    StartRoutine(RemoveAtEndOfFrame(touchType, instanceID));
}

engine::Routine InputManager::RemoveAtEndOfFrame(Touch touchType, int instanceID) {
    co_await engine::WaitEndOfFrame{};
    for (Listener& l : touchCallbackDictionary[touchType])
        if (l.instanceID == instanceID) l.callback = nullptr;
}

void InputManager::ClearAllListener() {
    for (auto& [phase, table] : touchCallbackDictionary) table.clear();
}

} // namespace game
