#pragma once
// The title card at start-up, over the live sea: the game's name, the day reached and
// "Tap to play". The whole card is one button, so the tap that starts play raises no
// ripple under it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class UI_Title : public engine::Component {
public:
    // Shows "DAY <day>"; the first tap on the card hides it and calls tapped once.
    void Show(int day, Callback tapped);
    bool Showing() const;

private:
    friend struct engine::Fields<UI_Title>;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Button> button;
};

} // namespace game

template <> struct engine::Fields<game::UI_Title> { static void Declare(TypeBuilder<game::UI_Title>& type); };
