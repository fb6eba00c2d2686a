#pragma once
// A full-screen panel of the UI; UIManager keeps one of each kind and shows one at a time.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

// A popup other than None is also its index in UIManager's uiPopups.
enum class PopupType : int32_t { None = -1, Result = 0 };

class UIPopup : public engine::Component {
public:
    // Once, from UIManager's loader.
    virtual void Initialize() = 0;
    // Each time the popup opens, before it is shown.
    virtual void OpenPopup(const ParameterList& parameters) = 0;
};

} // namespace game

template <> struct engine::EnumNames<game::PopupType> {
    static constexpr std::pair<game::PopupType, const char*> entries[] = {{game::PopupType::None, "None"},
                                                                          {game::PopupType::Result, "Result"}};
};
