#pragma once
// The root of every effect template: placed and started by the effect pool, it gives
// itself back after its life time.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

// Splash: the burst where a counted object is caught; Confetti: thrown as a day ends.
enum class EffectType : int32_t { Ripple = 0, Splash = 1, Confetti = 2 };

class Effect : public engine::Component {
public:
    game::EffectType EffectType() const { return effectType; }
    // Moves the effect to pos, plays its particles (children too) and schedules its return.
    virtual void Initialize(Vec3 pos);

private:
    friend struct engine::Fields<Effect>;
    void ReturnEffect();

    game::EffectType effectType = game::EffectType::Ripple; // the pool it returns to
    float returnTime = 1.0f;                                // seconds from start to return
};

} // namespace game

template <> struct engine::EnumNames<game::EffectType> {
    static constexpr std::pair<game::EffectType, const char*> entries[] = {{game::EffectType::Ripple, "Ripple"},
                                                                           {game::EffectType::Splash, "Splash"},
                                                                           {game::EffectType::Confetti, "Confetti"}};
};
template <> struct engine::Fields<game::Effect> { static void Declare(TypeBuilder<game::Effect>& type); };
