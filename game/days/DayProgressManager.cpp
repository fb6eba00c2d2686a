/*
 * Takes a day through its three steps. SetDay fetches the day's record and begins step 0; the
 * pick, eat, ride and land calls are then matched against the current step by IsStep, and a match
 * either counts towards the step or ends it. NextProgress moves on and tells the script, the panel
 * and the analytics, in that order. Once the day is done no call matches until SetDay begins
 * another.
 */
#include "game/days/DayProgressManager.h"

#include <map>
#include <string>

#include "game/core/AnalyticsBridge.h"
#include "game/data/DataManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"

namespace game {

namespace {
UI_DayProgress* Panel() {
    UIManager* ui = UIManager::instance();
    return ui ? ui->UI_DayProgress() : nullptr;
}
} // namespace

void DayProgressManager::SetDay(int no) {
    // Before the first day currentDayNo is 0, which has no script.
    if (Day* ending = DayScript(currentDayNo)) ending->DayEnd();
    currentDayProgressNo = 0;
    currentDayNo = no;
    currentGetCount = 0;
    currentDay = DataManager::instance()->GetDayData(no);
    currentProgressData = currentDay.DayProgressDatas[0];
    // The script stages step 0 before the panel is filled.
    if (Day* script = DayScript(no)) script->SetDayProgress(0);
    if (UI_DayProgress* panel = Panel()) {
        panel->SetProgress(no, currentDay.DayProgressDatas);
        panel->SetProgress(0);
    }
    SendStageRecord();
}

// Touches no progress: the day itself still has to be begun with SetDay.
void DayProgressManager::OpenDay(int no) const {
    if (Day* script = DayScript(no)) script->Opening();
}

void DayProgressManager::NextProgress() {
    if (SoundManager* sounds = SoundManager::Find()) sounds->PlayChime();
    if (VibrationManager* buzz = VibrationManager::Find()) buzz->StepDone();
    ++currentDayProgressNo;
    currentGetCount = 0;
    // After the third step the number is 3, which has no entry in the array. currentProgressData
    // then still describes the last step, which is why IsStep asks DayDone before it compares.
    if (!DayDone()) currentProgressData = currentDay.DayProgressDatas[currentDayProgressNo];
    // The script's step runs inside this call.
    if (Day* script = DayScript(currentDayNo)) script->SetDayProgress(currentDayProgressNo);
    if (UI_DayProgress* panel = Panel()) panel->SetProgress(currentDayProgressNo);
    SendStageRecord();
}

// Reference[0] names the object that the step asks for; for steps that count, Reference[1] is how
// many.
bool DayProgressManager::IsStep(game::ActionType actionType, game::ObjectType objectType) const {
    return HasDay() && !DayDone() && currentProgressData.ActionType == actionType &&
           currentProgressData.Reference[0] == static_cast<int>(objectType);
}

bool DayProgressManager::IsPickItem(game::ObjectType objectType) const {
    return IsStep(game::ActionType::Picking, objectType);
}

void DayProgressManager::PickItem(game::ObjectType objectType) {
    if (IsStep(game::ActionType::Picking, objectType)) CountItem();
}

bool DayProgressManager::EatItem(game::ObjectType objectType) {
    // True only when this item completed the step, not for each one eaten. && keeps an item that
    // does not match from being counted.
    return IsStep(game::ActionType::Eating, objectType) && CountItem();
}

// With 3 asked, the first item shows 2 left, the second shows 1, and the third ends the step and
// returns true. An asked number of 1 or less ends it with the first item.
bool DayProgressManager::CountItem() {
    ++currentGetCount;
    const int asked = currentProgressData.Reference[1];
    if (currentGetCount >= asked) {
        // The slot gets its check mark instead of a count of 0.
        NextProgress();
        return true;
    }
    if (UI_DayProgress* panel = Panel()) panel->SetProgressCount(currentDayProgressNo, asked - currentGetCount);
    return false;
}

// One matching ride ends the step; Reference[1] is not read here, nor in LandItem.
bool DayProgressManager::RideItem(game::ObjectType objectType) {
    if (!IsStep(game::ActionType::Riding, objectType)) return false;
    NextProgress();
    return true;
}

bool DayProgressManager::LandItem(game::ObjectType objectType) {
    if (!IsStep(game::ActionType::Landing, objectType)) return false;
    NextProgress();
    return true;
}

// Days count from 1 and the list from 0, so day 1 is days[0]. Day 0, a day past the end and an
// empty entry all give null, and the day then runs without a script.
Day* DayProgressManager::DayScript(int no) const {
    const int index = no - 1;
    return index >= 0 && index < static_cast<int>(days.size()) ? days[index].Get() : nullptr;
}

// Sent as each step begins: a day played through gives Step 0, 1, 2 and then 3, the last meaning
// that it is done.
void DayProgressManager::SendStageRecord() {
    if (AnalyticsBridge* analytics = AnalyticsBridge::instance())
        analytics->LogEvent("StageRecord", std::nullopt,
                            std::map<std::string, std::string>{{"Day", std::to_string(currentDayNo)},
                                                               {"Step", std::to_string(currentDayProgressNo)}});
}

} // namespace game

void engine::Fields<game::DayProgressManager>::Declare(TypeBuilder<game::DayProgressManager>& t) {
    // Only the list of scripts is declared; the progress values get theirs from SetDay.
    t.Field("days", &game::DayProgressManager::days);
}
