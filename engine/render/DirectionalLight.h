#pragma once
// The scene's sun: light that comes from far away along its object's forward axis. The
// first active one lights every lit material.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class DirectionalLight : public Component {
public:
    // Scene-set.
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f; // multiplies the colour

    // The direction the light travels in, in world space (its object's forward).
    Vec3 Direction() const;
};

template <> struct Fields<DirectionalLight> { static void Declare(TypeBuilder<DirectionalLight>& type); };

} // namespace engine
