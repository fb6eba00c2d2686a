#pragma once
// What the UI draws: the base of Image and Text. A graphic fills the UIRect of its own
// object, tints with its colour, and, while raycastTarget is on, is what the hit test
// finds under a pointer (and so what a button is pressed through).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Canvas;
class UIRect;

class Graphic : public Component {
public:
    // Scene-set.
    Color color;
    bool raycastTarget = true;

    UIRect* GetUIRect() const;
    // Appends this graphic's triangles, in screen pixels, to the list. The rectangles
    // from the canvas down to this one must be current (UIRect::RefreshChain).
    virtual void Populate(DrawList2D& list) = 0;

protected:
    // Takes points of a rectangle's local plane to screen pixels.
    class ScreenMapping {
    public:
        explicit ScreenMapping(const UIRect& rect);
        Vec2 operator()(Vec2 local) const;

    private:
        Mat4 toWorld;
        const Canvas* canvas;
    };

    // The list's last command when it draws with the same texture, else a new one, so
    // neighbours in drawing order share one draw call.
    static DrawCommand2D& CommandFor(DrawList2D& list, const std::shared_ptr<Texture>& texture, bool alphaOnly);

private:
    friend struct Fields<Graphic>;
};

template <> struct Fields<Graphic> { static void Declare(TypeBuilder<Graphic>& type); };

} // namespace engine
