/*
 * Chooses the ambient light and fog for a scene from its first enabled settings component, falling
 * back to shared defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/Scene.h"

namespace engine {

const RenderSettings& RenderSettings::For(Scene& scene) {
    // Static because a reference is returned; it holds the values from the member initialisers.
    static const RenderSettings defaults;
    for (RenderSettings* settings : scene.FindComponents<RenderSettings>())
        if (settings->Enabled()) return *settings;
    return defaults;
}

void Fields<RenderSettings>::Declare(TypeBuilder<RenderSettings>& t) {
    t.Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

} // namespace engine
