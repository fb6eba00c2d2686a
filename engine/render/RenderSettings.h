#pragma once
// The scene's ambient light and distance fog, and how the frame is drawn: the samples
// that smooth its edges and the render scale a slow GPU gets. The first active one is
// used; without one there is a soft grey ambient light, no fog, and the defaults below.
#include "engine/core/Math.h"
#include "engine/render/RenderScale.h"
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
    int multisamples = 4;   // samples per pixel, as far as the GPU has them; 1: none
    // The render scale (see RenderScaleChooser): the smallest fraction of the screen's
    // pixels along a side, one step, the frame times (in frame budgets) that run over or
    // keep within the budget, the frames judged together, and the windows within budget
    // before a step up (doubled after each failed one, up to the longest).
    float renderScaleMin = 0.5f;
    float renderScaleStep = 0.1f;
    float slowFrame = 1.25f;
    float fastFrame = 1.1f;
    int renderScaleWindow = 30;
    int renderScaleUpWindows = 4;
    int renderScaleMaxUpWindows = 64;

    RenderScaleChooser::Settings RenderScale() const;

    // The settings a frame draws with: the first active one of the scene, or the defaults.
    static const RenderSettings& For(Scene& scene);
};

template <> struct Fields<RenderSettings> { static void Declare(TypeBuilder<RenderSettings>& type); };

} // namespace engine
