#pragma once
namespace engine {
class Scene;
// The frame's animation stage: animators advance and raise their events.
void AdvanceAnimators(Scene& scene, float dt);
} // namespace engine
