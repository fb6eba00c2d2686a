#pragma once
// What a player sees on the screen, and nothing more: where things are (in pixels from
// the bottom-left), what the day's panel asks, whether a touch bubble or a button is
// up. The autoplay player decides from this alone, so it keeps working while the game's
// components change underneath.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/DayData.h"

namespace engine {
class Scene;
}

namespace app {

using engine::Vec2;

// A thing of the world that shows on the screen: its kind and the middle of its body.
struct SeenThing {
    game::ObjectType kind = game::ObjectType::None;
    Vec2 at;
};

// One slot of the day's panel: the icon's kind, the count shown (when it is), the check.
struct SeenStep {
    game::ObjectType kind = game::ObjectType::None;
    std::optional<int> count;
    bool done = false;
};

struct PlayerView {
    Vec2 screenSize;
    std::optional<Vec2> castaway;  // the castaway, or the raft that carries them
    std::optional<Vec2> raft;      // the raft, once it is out
    std::vector<SeenThing> things; // floating objects one can still collect, the island, trees, coconuts
    // The direction arrow, as a unit direction on the screen, while it is shown.
    std::optional<Vec2> arrow;
    // The day's panel while it is shown: "DAY n" and its slots.
    int day = 0;
    std::vector<SeenStep> steps;
    // The point of the world the touch bubble stands over, while it is shown.
    std::optional<Vec2> touchBubble;
    // The middle of each button of an open popup (the result popup's), topmost first.
    std::vector<Vec2> buttons;

    // The first slot without a check mark, or null when the panel is hidden or all done.
    const SeenStep* CurrentStep() const;
    bool OnScreen(Vec2 p) const { return p.x >= 0.0f && p.y >= 0.0f && p.x <= screenSize.x && p.y <= screenSize.y; }
};

// Reads the screen of the running scene: the main camera's view and the UI canvas.
PlayerView LookAtScreen(engine::Scene& scene);

} // namespace app
