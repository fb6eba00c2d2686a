/*
 * Gives graphics what they share when drawing: their rectangle, a mapping from its local plane to
 * screen pixels, and the draw command their triangles go into.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Fields<Graphic>::Declare(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

UIRect* Graphic::GetUIRect() const { return GetComponent<UIRect>(); }

// The matrix is copied once for all the points, so a mapping made before the transform moves gives
// old positions.
Graphic::ScreenMapping::ScreenMapping(const UIRect& rect)
    : toWorld(rect.transform().LocalToWorldMatrix()), canvas(rect.RootCanvas()) {}

Vec2 Graphic::ScreenMapping::operator()(Vec2 local) const {
    const Vec3 world = toWorld.MultiplyPoint({local.x, local.y, 0.0f});
    return canvas ? canvas->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

DrawCommand2D& Graphic::CommandFor(DrawList2D& list, const std::shared_ptr<Texture>& texture, bool alphaOnly) {
    if (!list.commands.empty()) {
        // Only the last command is reused, since joining an earlier one would change the drawing
        // order. Textures A, B, A make three commands.
        DrawCommand2D& last = list.commands.back();
        if (last.texture == texture && last.alphaOnlyTexture == alphaOnly) return last;
    }
    DrawCommand2D& command = list.commands.emplace_back();
    command.texture = texture;
    command.alphaOnlyTexture = alphaOnly;
    return command;
}

} // namespace engine
