#pragma once
// A picture on the UI: a sprite stretched over the rectangle, or the plain colour when
// it has none. A filled image shows only part of itself, fillAmount of it, growing
// from one side (horizontal, vertical) or sweeping around the centre (radial).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Scene-set.
    Type type = Type::Simple; // "imageType" in a scene file
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial only: the sweep's direction as seen on the screen
    float fillAmount = 1.0f;   // 0 shows nothing, 1 all of it

    // Loads the scene-set sprite path.
    void OnCreate() override;

    const Sprite* GetSprite() const { return sprite.get(); }
    // None shows the plain colour.
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    // Loads a sprite by its path under assets ("Sprites/Log"); a missing one leaves none.
    void SetSprite(const std::string& path);

    // The triangles in this image's local units (three vertices each), before they are
    // taken to the screen.
    std::vector<Vertex2D> LocalTriangles() const;
    void Populate(DrawList2D& list) override;

private:
    friend struct Fields<Image>;
    std::string spritePath; // scene-set as "sprite"
    std::shared_ptr<const Sprite> sprite;
};

template <> struct EnumNames<Image::Type> {
    static constexpr std::pair<Image::Type, const char*> entries[] = {{Image::Type::Simple, "Simple"},
                                                                      {Image::Type::Filled, "Filled"}};
};

template <> struct EnumNames<Image::FillMethod> {
    static constexpr std::pair<Image::FillMethod, const char*> entries[] = {
        {Image::FillMethod::Horizontal, "Horizontal"},
        {Image::FillMethod::Vertical, "Vertical"},
        {Image::FillMethod::Radial360, "Radial360"}};
};

template <> struct Fields<Image> { static void Declare(TypeBuilder<Image>& type); };

} // namespace engine
