/*
 * Moves an animator between its states and turns game time into clip time and events. OnEnable,
 * SetTrigger, Play and the end of a one-shot clip all switch through Enter, which sets current,
 * counts the entry and starts the player. Advance compares that count after each event handler, so
 * even a handler that enters the same state again is noticed.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/AnimationStage.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void FieldCodec<Animator::State>::Read(Animator::State& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object()) detail::WrongKind(c, "a state {\"name\": ..., \"clip\": ...}", j);
    // The key follows the member being read: under "states", the clip is read as "states.clip".
    // The caller's own key is put back at the end.
    const std::string key = c.where.key;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "clip" && it.key() != "speed") {
            c.where.key = key + "." + it.key();
            c.Fail("unknown key (known: name, clip, speed)");
        }
    c.where.key = key + ".name";
    if (!j.contains("name")) c.Fail("missing: the state's name");
    FieldCodec<std::string>::Read(v.name, j["name"], c);
    if (v.name.empty()) c.Fail("a state needs a name");
    c.where.key = key + ".clip";
    if (!j.contains("clip")) c.Fail("missing: the state's clip path under Animations");
    FieldCodec<ClipHandle>::Read(v.clip, j["clip"], c);
    if (j.contains("speed")) {
        c.where.key = key + ".speed";
        FieldCodec<float>::Read(v.speed, j["speed"], c);
        if (v.speed < 0.0f) c.Fail("must not be negative");
    }
    c.where.key = key;
}

void Fields<Animator>::Declare(TypeBuilder<Animator>& type) {
    type.Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("idleState", &Animator::idleState)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("Play", &Animator::Play);
}

int Animator::Find(std::string_view name) const {
    // The first match wins, so a later state with the same name is never entered.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::GetCurrentStateName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return current >= 0 && current < static_cast<int>(states.size()) ? states[current].name : none;
}

void Animator::AddState(std::string name, ClipHandle clip, float stateSpeed) {
    states.push_back({std::move(name), std::move(clip), stateSpeed});
}

void Animator::Enter(int index) {
    current = index;
    ++entries;
    player.Start(states[index].clip, transform());
}

void Animator::SetTrigger(const std::string& name) {
    const int index = Find(name);
    if (index < 0) {
        if (std::find(unknownTriggers.begin(), unknownTriggers.end(), name) == unknownTriggers.end()) {
            unknownTriggers.push_back(name);
            Log::Error("animator on '" + sceneObject().Path() + "' has no state '" + name + "' for a trigger");
        }
        return;
    }
    const AnimationClip* clip = states[index].clip.get();
    // Repeating a trigger leaves a running loop alone; a one-shot or a state without a clip is
    // entered again.
    if (index == current && clip && clip->loop) return;
    Enter(index);
}

void Animator::Play(const std::string& stateName) {
    const int index = Find(stateName);
    if (index < 0) {
        SetTrigger(stateName); // reports the unknown name
        return;
    }
    Enter(index);
}

void Animator::OnEnable() {
    JoinAnimationStage(*this);
    if (states.empty()) {
        current = -1;
        player.Clear();
        return;
    }
    const int index = Find(defaultState);
    Enter(index >= 0 ? index : 0);
}

void Animator::OnDisable() { LeaveAnimationStage(*this); }

void Animator::Advance(float dt) {
    if (current < 0 || !player.Active() || player.Finished()) return;
    const int entered = entries;
    std::vector<AnimationEvent> events;
    // With dt 0.02, speed 2 and a state speed of 0.5 the clip moves 0.02 seconds. A negative
    // factor counts as 0, so time never runs backwards.
    player.Advance(dt * std::max(speed, 0.0f) * std::max(states[current].speed, 0.0f), events);

    // A handler may switch the state, disable the animator or destroy it: the old
    // state's remaining events are then dropped.
    Ref<Animator> self(this);
    for (const AnimationEvent& e : events) {
        player.Raise(sceneObject(), e);
        // self is tested first because the other two tests need an animator that still exists.
        if (!self || !IsActiveAndEnabled() || entries != entered) return;
    }
    if (player.Finished()) {
        // An idle state that is itself a one-shot starts over whenever it ends. Without an idle
        // state the player stays finished, and Advance returns early until something enters a
        // state.
        const int idle = Find(idleState);
        if (idle >= 0) Enter(idle);
    }
}

} // namespace engine
