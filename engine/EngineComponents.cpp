/*
 * Enters the engine's own component types, from interface and rendering to physics, animation and
 * audio, into the shared type registry under text names, which LoadShippedScene has done before
 * the scene file is loaded.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Runs again at each LoadShippedScene, so a process that loads the scene twice registers the same
// names twice, and that has to stay harmless.
void RegisterEngineComponents() {
    TypeRegistry& types = TypeRegistry::Get();
    (void)types;
    // The names are plain literals, so renaming a C++ class leaves its registered name as it was.
    types.Register<Canvas>("Canvas");
    types.Register<UIRect>("UIRect");
    types.Register<Image>("Image");
    types.Register<Text>("Text");
    types.Register<Button>("Button");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<DirectionalLight>("DirectionalLight");
    types.Register<RenderSettings>("RenderSettings");
    types.Register<RigidBody>("RigidBody");
    // Only concrete shapes get a name; Collider, the type trigger handlers receive, is not
    // registered here.
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<CylinderCollider>("CylinderCollider");
    types.Register<Camera>("Camera");
    types.Register<ParticleSystem>("ParticleSystem");
    types.Register<Animator>("Animator");
    types.Register<Animation>("Animation");
    types.Register<AudioSource>("AudioSource");
    types.Register<AudioListener>("AudioListener");
}

} // namespace engine
