/*
 * Takes the light's direction from its object's transform, so turning the object turns the light.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Transform.h"

namespace engine {

Vec3 DirectionalLight::Direction() const { return transform().Forward(); }

void Fields<DirectionalLight>::Declare(TypeBuilder<DirectionalLight>& t) {
    t.Field("color", &DirectionalLight::color).Field("intensity", &DirectionalLight::intensity);
}

} // namespace engine
