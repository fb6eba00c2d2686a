#pragma once
// The scene's ambient light and distance fog. The first active one is used; without one
// there is a soft grey ambient light and no fog.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Scene;

class RenderSettings : public Component {
public:
    // Scene-set.
    Color ambientColor{0.4f, 0.42f, 0.45f, 1.0f}; // light that reaches every side
    bool fog = false;
    Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 20.0f; // world units from the camera where the fog begins
    float fogEnd = 80.0f;   // where it hides everything

    // The settings a frame draws with: the first active one of the scene, or the defaults.
    static const RenderSettings& For(Scene& scene);
};

template <> struct Fields<RenderSettings> { static void Declare(TypeBuilder<RenderSettings>& type); };

} // namespace engine
