#pragma once
// The castaway's speech bubble: shows one speech when a day script asks for it, or a
// random one of the speeches registered for the current step every 4 to 7 seconds.
// It stays over the castaway through the UI_Tracking on its own object, on the side
// the scene puts it, or on the other side while a prompt it keeps clear of (the hold
// ring) is up on that one.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class UIRect;
}

namespace game {

class TweenScale;

enum class SpeechType : int32_t { None = 0, Help = 1, Lifesaver = 2, Log = 3, XD = 4, Laugh = 5, Sad = 6 };

class UI_SpeechBubble : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    // Shows that speech (None: no speech) and draws the time to the next random one.
    // Does nothing at all while Speech is off.
    void SetSpeechBubble(SpeechType speechType);
    // Adds a speech to the random ones, once.
    void RegistSpeechType(SpeechType speechType);
    // Empties the random ones; the speech shown stays.
    void ResetSpeechType();

    bool Speech() const { return speech; }
    void SetSpeech(bool value) { speech = value; }

    float CurTime() const { return curTime; }
    const std::vector<SpeechType>& SpeechTypeList() const { return speechTypeList; }

private:
    friend struct engine::Fields<UI_SpeechBubble>;
    engine::Ref<engine::Transform> target;                 // what the bubble stays over
    std::vector<engine::Ref<engine::SceneObject>> speechs; // entry t - 1 shows speech t
    engine::Ref<TweenScale> speechBubble;                  // pops the bubble in
    engine::Ref<engine::UIRect> keepClearOf;               // steps to the castaway's other side from it
    std::optional<Vec2> restOffset;                        // the bubble's place beside the castaway, as set
    float curTime = 0.0f;                                  // seconds to the next random speech
    std::vector<SpeechType> speechTypeList;
    bool speech = true;
};

} // namespace game

template <> struct engine::EnumNames<game::SpeechType> {
    static constexpr std::pair<game::SpeechType, const char*> entries[] = {
        {game::SpeechType::None, "None"}, {game::SpeechType::Help, "Help"}, {game::SpeechType::Lifesaver, "Lifesaver"},
        {game::SpeechType::Log, "Log"},   {game::SpeechType::XD, "XD"},     {game::SpeechType::Laugh, "Laugh"},
        {game::SpeechType::Sad, "Sad"}};
};
template <> struct engine::Fields<game::UI_SpeechBubble> {
    static void Declare(TypeBuilder<game::UI_SpeechBubble>& type);
};
