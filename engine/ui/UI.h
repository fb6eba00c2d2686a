#pragma once
// Questions about the UI as a whole: what lies under a point of the screen, and the
// order in which canvases and their graphics are drawn. Drawing order is the hit
// test's order too: what is drawn last is on top and is found first.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

class UI {
public:
    // The active, enabled root canvases: by sortingOrder, in hierarchy order among equals.
    static std::vector<Canvas*> Canvases(Scene& scene);
    // Every active, enabled graphic of the canvas in hierarchy order, with the rectangles
    // brought up to date from the canvas down before each is visited.
    static void ForEachGraphic(Canvas& canvas, const std::function<void(Graphic&)>& visit);

    // Every raycast-target graphic under a screen point, the topmost first.
    static std::vector<Graphic*> RaycastAll(Scene& scene, Vec2 screen);
    // The topmost one, or null.
    static Graphic* Raycast(Scene& scene, Vec2 screen);
    static bool IsScreenPointOverUI(Scene& scene, Vec2 screen);
    // Whether the touch of this finger id is over a UI element of the running engine's
    // scene; false when that finger is not down. -1 asks about the mouse pointer.
    static bool IsPointerOverUI(int fingerId = -1);
};

} // namespace engine
