/*
 * Brings the game up, steps it through its numbered days and turns touches on the sea into
 * ripples. Start runs the loaders against one shared countdown; when that reaches zero,
 * LoadComplete registers the touch listeners, works out the day and goes on to StartPlay, directly
 * or through a tap on the title card. NextDay adds one to currentDayNo before using it, so
 * LoadComplete and NewGame leave the field one below the day they want. NextDay also resets the
 * start time and touch count that Result later reports.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/character/MoveController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/Function.h"
#include "game/core/InputManager.h"
#include "game/core/PauseManager.h"
#include "game/data/DataManager.h"
#include "game/data/UserDataManager.h"
#include "game/days/DayProgressManager.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DirectionArrow.h"
#include "game/ui/UI_Title.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/world/ObjectGenerator.h"

namespace game {

// Null both when no manager can be had and when the manager's character reference is empty, so
// callers need only one check.
game::CharacterController* GameManager::Castaway() {
    GameManager* game = instance();
    return game ? game->CharacterController() : nullptr;
}

void GameManager::Init() {
    // Sets InstanceID, which LoadComplete later uses as the key of its touch listeners.
    ComponentSingleton::Init();
    engine::Time::targetFrameRate = 60;
    engine::Time::sleepTimeout = -1; // the screen never sleeps while the game runs
}

void GameManager::Start() {
    engine::Ref<GameManager> self(this);
    Load([self] {
        if (GameManager* manager = self.Get()) manager->LoadComplete();
    });
}

std::vector<std::function<void(Callback)>> GameManager::Loaders() const {
    // Each manager is looked up when its loader runs, not when this list is built, so one that has
    // to be created appears only at its turn.
    return {
        [](Callback complete) { AnalyticsBridge::instance()->Load(std::move(complete)); },
        [](Callback complete) { InputManager::instance()->Load(std::move(complete)); },
        [](Callback complete) { EffectManager::instance()->Load(std::move(complete)); },
        [](Callback complete) { DataManager::instance()->Load(std::move(complete)); },
        // Its own Load, which reads the saved data; the load protocol's would read nothing.
        [](Callback complete) { UserDataManager::instance()->Load(complete); },
        [](Callback complete) { UIManager::instance()->Load(std::move(complete)); },
        [](Callback complete) { DayProgressManager::instance()->Load(std::move(complete)); },
    };
}

void GameManager::Load(Callback action) {
    const std::vector<std::function<void(Callback)>> loaders = Loaders();
    // Countdown and action are in place before the first loader starts, because a loader may
    // complete inside its own call. Seven loaders take the count from 7 to 0, and the action runs
    // within the completion that reaches 0.
    loadCountdown = static_cast<int>(loaders.size());
    loadAction = std::move(action);
    engine::Ref<GameManager> self(this);
    // Counts calls, not managers: a loader that completed twice would finish it early.
    const Callback complete = [self] {
        GameManager* manager = self.Get();
        if (!manager) return;
        if (--manager->loadCountdown <= 0 && manager->loadAction) manager->loadAction();
    };
    // Starts the loaders one after another without waiting for completions: the list fixes the
    // order in which they start, not the order in which they finish.
    for (const auto& loader : loaders) loader(complete);
}

void GameManager::LoadComplete() {
    InputManager* input = InputManager::instance();
    engine::Ref<GameManager> self(this);
    input->AddListener(Touch::Down, InstanceID, [self](Vec2 p) {
        if (GameManager* manager = self.Get()) manager->OnTouchDown(p);
    });
    input->AddListener(Touch::Press, InstanceID, [self](Vec2 p) {
        if (GameManager* manager = self.Get()) manager->OnTouchPress(p);
    });
    if (game::CharacterController* character = characterController.Get()) {
        character->sceneObject().SetActive(true);
        character->SetCharacterState(character->InitState());
    }
    if (game::ObjectGenerator* generator = objectGenerator.Get()) generator->StartGenerate();
    // Play goes on at the day reached, wrapped into the day table (it may have fewer days now).
    const int maxDay = std::max(1, DataManager::instance()->MaxDayCount());
    // Saved days count from 1, while currentDayNo is set one lower for NextDay to raise. With 10
    // days in the table, a saved 12 gives 11 % 10 = 1 and day 2 starts; a saved 10 gives 9 and day
    // 10 starts. The lower bounds of 1 turn a saved 0 into day 1 and keep an empty table from
    // dividing by zero.
    const int saved = std::max(1, UserDataManager::instance()->GetUserData().currentStageNo);
    currentDayNo = (saved - 1) % maxDay;
    UI_Title* title = UIManager::instance()->UI_Title();
    if (!PauseManager::PlayerAtScreen() || !title) {
        StartPlay();
        return;
    }
    // The sea lives under the card, as the day will find it; the day begins with the tap.
    DayProgressManager::instance()->OpenDay(currentDayNo + 1);
    // Hidden only while the card is up; NextDay shows the panel again.
    if (UI_DayProgress* panel = UIManager::instance()->UI_DayProgress()) panel->sceneObject().SetActive(false);
    title->Show(currentDayNo + 1, [self] {
        if (GameManager* manager = self.Get()) manager->StartPlay();
    });
}

void GameManager::StartPlay() {
    EnableRipple = true;
    // Also zeroes dayTouches, so touches counted while the title card was up do not go into the
    // day's result.
    NextDay();
    if (PauseManager* pause = PauseManager::instance()) pause->ShowButton(true);
}

void GameManager::NewGame() {
    // What the day was doing stops where it is; day 1 sets the rest afresh.
    StopAllRoutines(); // a result or a meal on its way
    UIManager* ui = UIManager::instance();
    if (UI_TouchBubble* bubble = ui->UI_TouchBubble()) bubble->Clear();
    if (UI_DirectionArrow* arrow = ui->UI_DirectionArrow()) arrow->EndTargetDirection();
    if (game::CharacterController* castaway = characterController.Get()) {
        if (game::MoveController* walker = castaway->MoveController()) walker->MoveEnd();
        if (engine::Animator* animator = castaway->Animator()) {
            if (AniEventHandler* ends = animator->GetComponent<AniEventHandler>()) ends->Clear();
            animator->SetTrigger("Idle");
        }
    }
    EnableRipple = true;
    currentDayNo = 0;
    NextDay();
}

void GameManager::NextDay() {
    ++currentDayNo;
    // With 10 days in the table, day 10 is followed by 11, which becomes 1. An empty table gives
    // day 1 as well.
    if (currentDayNo > DataManager::instance()->MaxDayCount()) currentDayNo = 1;
    dayStartTime = engine::Time::time;
    dayTouches = 0;
    // Saved as the day begins, not when it ends, so a game left halfway through comes back to this
    // same day.
    UserDataManager::instance()->SetCurrentStageNo(currentDayNo);
    DayProgressManager::instance()->SetDay(currentDayNo);
    UIManager* ui = UIManager::instance();
    ui->OpenPopup(PopupType::None);
    if (UI_DayProgress* panel = ui->UI_DayProgress()) panel->sceneObject().SetActive(true);
}

void GameManager::Result() {
    UIManager* ui = UIManager::instance();
    if (UI_DayProgress* panel = ui->UI_DayProgress()) panel->sceneObject().SetActive(false);
    // The subtraction is done in double and only the difference is narrowed to float, which keeps
    // short days exact after a long session. currentDayNo still names the finished day here, since
    // only NextDay moves it on.
    ui->OpenPopup(PopupType::Result, {currentDayNo, static_cast<float>(engine::Time::time - dayStartTime), dayTouches});
    // Find, unlike instance, does not create a missing manager: a scene without sound or vibration
    // simply goes without.
    if (SoundManager* sounds = SoundManager::Find()) sounds->PlayTune();
    if (VibrationManager* buzz = VibrationManager::Find()) buzz->DayDone();
}

void GameManager::GenerateRipple(Vec3 pos) {
    if (EffectManager* effects = EffectManager::instance()) effects->GenerateEffect(EffectType::Ripple, pos);
}

void GameManager::OnTouchDown(Vec2 p) {
    if (PauseManager::instance()->IsPaused()) return;
    ++dayTouches; // every touch the sea took, rippling or not
    if (!EnableRipple) return;
    const Vec3 w = Function::GetWorldPositionOnPlaneZ(Vec3{p.x, p.y, 0.0f}, 0.0f);
    // Later presses measure from here; without it the first one would be compared with the last
    // ripple of an earlier touch.
    prevTouchPosition = w;
    GenerateRipple(w);
    if (SoundManager* sounds = SoundManager::Find()) sounds->PlaySplash(p, true);
    UIManager::instance()->SetTouchPosition(p);
}

void GameManager::OnTouchPress(Vec2 p) {
    if (!EnableRipple || PauseManager::instance()->IsPaused()) return;
    UIManager::instance()->SetTouchPosition(p);
    const Vec3 w = Function::GetWorldPositionOnPlaneZ(Vec3{p.x, p.y, 0.0f}, 0.0f);
    // The reference point moves only when a ripple is raised, so slow drags add up. At a
    // rippleDistance of 1, a touch going down at 0 and passing 0.6 and 1.2 ripples at 0 and 1.2,
    // and next beyond 2.2. A single long jump still raises just one ripple.
    if (Vec3::Distance(w, prevTouchPosition) > rippleDistance) {
        GenerateRipple(w);
        prevTouchPosition = w;
        if (SoundManager* sounds = SoundManager::Find()) sounds->PlaySplash(p, false);
    }
}

// The routine belongs to this manager, so the StopAllRoutines in NewGame also cancels callbacks
// still waiting here.
void GameManager::Delay(float time, Callback callback) { StartRoutine(DelayRoutine(time, std::move(callback))); }

// The callback is taken by value so that it lives in the routine's own frame across the wait; a
// reference could outlive the caller's object. It is called unchecked and must not be empty.
engine::Routine GameManager::DelayRoutine(float time, Callback callback) {
    co_await engine::WaitSeconds{time};
    callback();
}

} // namespace game

void engine::Fields<game::GameManager>::Declare(TypeBuilder<game::GameManager>& type) {
    type.Field("rippleDistance", &game::GameManager::rippleDistance)
        .Field("characterController", &game::GameManager::characterController)
        .Field("objectGenerator", &game::GameManager::objectGenerator);
}
