#pragma once
// The sound switch in a corner of the screen: a speaker that a tap turns on or off.
// It shows the setting whoever changed it (this button, or another screen's switch).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
}

namespace game {

class UI_SoundSwitch : public engine::Component {
public:
    // Hooks the button on its object.
    void Start() override;
    void Update() override;

private:
    friend struct engine::Fields<UI_SoundSwitch>;
    void Show(bool on);

    engine::Ref<engine::Image> icon;
    std::string onSprite, offSprite; // sprite paths of the two states
    int shown = -1;                  // the state the icon shows, -1 before the first
};

} // namespace game

template <> struct engine::Fields<game::UI_SoundSwitch> {
    static void Declare(TypeBuilder<game::UI_SoundSwitch>& type);
};
