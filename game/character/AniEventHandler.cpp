#include "game/character/AniEventHandler.h"

namespace game {

void AniEventHandler::RegistCallback(const std::string& state, Callback callback) {
    callbackDictionary[state] = std::move(callback);
}

void AniEventHandler::OnAnimationEnd(const std::string& state) {
    const auto it = callbackDictionary.find(state);
    if (it == callbackDictionary.end()) return;
    // Taken out before it runs, so that it may register the same state again.
    Callback callback = std::move(it->second);
    callbackDictionary.erase(it);
    if (callback) callback();
}

} // namespace game

void engine::Fields<game::AniEventHandler>::Declare(TypeBuilder<game::AniEventHandler>& type) {
    type.Method("OnAnimationEnd", &game::AniEventHandler::OnAnimationEnd);
}
