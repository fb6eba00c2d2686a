#pragma once
namespace engine {
class Animation;
class Animator;
class Component;
class Scene;

// The frame's animation stage: animators and animation components advance and raise
// their events, in creation order.
void AdvanceAnimators(Scene& scene, float dt);

// An enabled animator or animation component joins its scene's stage and leaves it
// when disabled, so that the stage never scans the scene.
void JoinAnimationStage(Animator& animator);
void JoinAnimationStage(Animation& animation);
void LeaveAnimationStage(Component& component);
} // namespace engine
