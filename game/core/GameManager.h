#pragma once
// The top-level manager: runs the start-up barrier over the other managers, starts
// play, keeps the current day and turns touches on the sea into ripples.
#include <functional>
#include <vector>

#include "game/core/ComponentSingleton.h"

namespace game {

class CharacterController;
class ObjectGenerator;

class GameManager : public ComponentSingleton<GameManager> {
public:
    void Init() override;
    void Start() override;
    // The start-up barrier: every loader gets one shared completion; the last one calls action.
    void Load(Callback action) override;
    // Starts the saved day; where a person plays, the title card shows first, over the
    // live sea without ripples or the panel, and the day starts with its tap.
    void LoadComplete();
    // Back to day 1, saved at once, from wherever the day was.
    void NewGame();
    // Starts the next day (day 1 after the table's last) and saves it, closes the popups,
    // shows the panel.
    void NextDay();
    // Ends the day on screen: hides the panel and opens the result popup with the day's
    // number, its game time in seconds and the touches on the sea it took.
    void Result();
    void GenerateRipple(Vec3 pos);
    // Calls callback once after time seconds of game time, unless this manager is
    // deactivated or destroyed first.
    void Delay(float time, Callback callback);

    int CurrentDayNo() const { return currentDayNo; }
    game::CharacterController* CharacterController() const { return characterController.Get(); }
    // The castaway of the game under way; none while no game manager is up.
    static game::CharacterController* Castaway();
    game::ObjectGenerator* ObjectGenerator() const { return objectGenerator.Get(); }
    bool EnableRipple = false; // whether touches on the sea raise ripples

    // The loaders of the barrier, in order; each is a manager's Load bound to it.
    std::vector<std::function<void(Callback)>> Loaders() const;

private:
    friend struct engine::Fields<GameManager>;
    // Ripples on, the day reached started, the pause button shown.
    void StartPlay();
    void OnTouchDown(Vec2 p);
    void OnTouchPress(Vec2 p);
    engine::Routine DelayRoutine(float time, Callback callback);

    float rippleDistance = 1.0f; // world units a held touch travels before the next ripple
    engine::Ref<game::CharacterController> characterController;
    engine::Ref<game::ObjectGenerator> objectGenerator;
    Vec3 prevTouchPosition;
    int currentDayNo = 0;
    double dayStartTime = 0.0; // game time at the day's start
    int dayTouches = 0;        // touches on the sea since then

    int loadCountdown = 0;
    Callback loadAction;
};

} // namespace game

template <> struct engine::Fields<game::GameManager> { static void Declare(TypeBuilder<game::GameManager>& type); };
