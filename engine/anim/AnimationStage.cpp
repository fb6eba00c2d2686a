#include "engine/anim/AnimationStage.h"

namespace engine {
void AdvanceAnimators(Scene&, float) {}
} // namespace engine
