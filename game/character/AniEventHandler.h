#pragma once
// Lets a script wait for the end of an animation: a callback registered under a state's
// name runs once, when that state's clip raises its end event (OnAnimationEnd with the
// state's name). It sits on the object of the character's animator.
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

class AniEventHandler : public engine::Component {
public:
    // Replaces any callback still waiting under that state's name.
    void RegistCallback(const std::string& state, Callback callback);
    // Raised by the clip's end event.
    void OnAnimationEnd(const std::string& state);

    // Drops every waiting callback uncalled.
    void Clear() { callbackDictionary.clear(); }
    bool IsWaiting(const std::string& state) const { return callbackDictionary.contains(state); }

private:
    std::map<std::string, Callback> callbackDictionary; // at most one pending callback per state
};

} // namespace game

template <> struct engine::Fields<game::AniEventHandler> {
    static void Declare(TypeBuilder<game::AniEventHandler>& type);
};
