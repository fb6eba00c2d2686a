/*
 * Picks the settings a scene is drawn with, hands the render scale part to the chooser, and
 * registers the fields under their names.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/Scene.h"

namespace engine {

const RenderSettings& RenderSettings::For(Scene& scene) {
    // Static because a reference to it is returned and must outlive the call; a scene without an
    // enabled settings component gets this one.
    static const RenderSettings defaults;
    for (RenderSettings* settings : scene.FindComponents<RenderSettings>())
        if (settings->Enabled()) return *settings;
    return defaults;
}

RenderScaleChooser::Settings RenderSettings::RenderScale() const {
    // Filled by position, so the order must follow the members of RenderScaleChooser::Settings;
    // two floats swapped here, such as slowFrame and fastFrame, would still compile.
    return {renderScaleMin,       renderScaleStep,        slowFrame, fastFrame, renderScaleWindow,
            renderScaleUpWindows, renderScaleMaxUpWindows};
}

void Fields<RenderSettings>::Declare(TypeBuilder<RenderSettings>& t) {
    t.Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("multisamples", &RenderSettings::multisamples)
        .Field("renderScaleMin", &RenderSettings::renderScaleMin)
        .Field("renderScaleStep", &RenderSettings::renderScaleStep)
        .Field("slowFrame", &RenderSettings::slowFrame)
        .Field("fastFrame", &RenderSettings::fastFrame)
        .Field("renderScaleWindow", &RenderSettings::renderScaleWindow)
        .Field("renderScaleUpWindows", &RenderSettings::renderScaleUpWindows)
        .Field("renderScaleMaxUpWindows", &RenderSettings::renderScaleMaxUpWindows);
}

} // namespace engine
