/*
 * Lays a day's steps out over a fixed row of slots and then tracks them. The overload with the day
 * number comes first, as it fills the slots and clears their marks; the step overload and
 * SetProgressCount then change only marks and counts. Step i belongs to slot i throughout, and
 * null slots are skipped.
 */
#include "game/ui/UI_DayProgress.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/UI_DayProgressItem.h"

namespace game {

void UI_DayProgress::SetProgress(int no, std::span<const DayProgressData> stageProgressDatas) {
    if (engine::Text* text = dayCount.Get()) text->SetText("DAY " + std::to_string(no));
    const size_t steps = stageProgressDatas.size();
    for (size_t i = 0; i < items.size(); ++i) {
        UI_DayProgressItem* item = items[i].Get();
        if (!item) continue;
        // With 5 slots and 3 steps, slots 0 to 2 are shown; 3 and 4 are hidden and keep their old
        // contents.
        item->sceneObject().SetActive(i < steps);
        if (i >= steps) continue;
        item->SetItem(stageProgressDatas[i].ActionType, stageProgressDatas[i].Reference);
        // The last step has no line: of 3 steps, slots 0 and 1 get one.
        item->SetNextProgressLine(i + 1 < steps);
        item->SetCheckObject(false);
    }
}

void UI_DayProgress::SetProgress(int step) {
    for (size_t i = 0; i < items.size(); ++i) {
        UI_DayProgressItem* item = items[i].Get();
        if (!item) continue;
        // Compared as int so that a negative step marks nothing; step 2 marks slots 0 and 1.
        const bool done = static_cast<int>(i) < step;
        item->SetCheckObject(done);
        // A lower step takes marks off again but brings no count back; SetItem does that.
        if (done) item->SetTextObject(false);
    }
}

void UI_DayProgress::SetProgressCount(int step, int count) {
    if (UI_DayProgressItem* item = Item(step)) item->SetCount(count);
}

Vec3 UI_DayProgress::GetPosition(int index) const {
    const UI_DayProgressItem* item = Item(index);
    // An index outside the panel or an empty slot falls back to the panel's own place.
    const engine::Transform& slot = item ? item->transform() : transform();
    // The layout is written on demand: bring the slot's place up to date with the screen.
    if (const auto* rect = slot.sceneObject().GetComponent<engine::UIRect>()) rect->RefreshChain();
    return slot.Position();
}

} // namespace game

void engine::Fields<game::UI_DayProgress>::Declare(TypeBuilder<game::UI_DayProgress>& t) {
    t.Field("dayCount", &game::UI_DayProgress::dayCount).Field("items", &game::UI_DayProgress::items);
}
