#pragma once
// A button: a click is a touch (or the mouse) that begins on the button and ends on it.
// "On it" means the topmost raycast-target graphic under the finger is this button's
// object or one below it, so a graphic drawn over the button takes the touch instead.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class AudioSource;

class Button : public Component {
public:
    using Handler = std::function<void()>;

    Button() = default;
    // A copy keeps the scene-set state; handlers added in code stay with the original.
    Button(const Button& other);

    // Scene-set.
    bool interactable = true;    // false: touches pass it by without a click
    Ref<AudioSource> clickSound; // played at each click, none for a silent button

    void AddListener(Handler handler) { handlers.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers.clear(); }
    // Calls every handler, in the order they were added, as a click does.
    void Click();
    // A finger that began on the button is still down.
    bool IsPressed() const { return pressedFinger >= 0; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Fields<Button>;
    bool Hit(Vec2 screen) const;

    std::vector<Handler> handlers;
    int pressedFinger = -1; // the finger id that began on the button, -1 for none
    int shownFrame = 0;     // the frame in which it last came up
};

template <> struct Fields<Button> { static void Declare(TypeBuilder<Button>& type); };

} // namespace engine
