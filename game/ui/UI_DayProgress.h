#pragma once
// The day progress panel: the day's number and one slot per progress step, with check
// marks on the finished steps and the count still missing on the others.
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"
#include "game/data/DayData.h"

namespace engine {
class Text;
}

namespace game {

class UI_DayProgressItem;

class UI_DayProgress : public engine::Component {
public:
    // A day starts: "DAY <no>" and one slot per step; the slots beyond are hidden. The
    // day must not have more steps than the panel has slots.
    void SetProgress(int no, std::span<const DayProgressData> stageProgressDatas);
    // Step `step` starts: check marks on the slots before it, their counts hidden.
    void SetProgress(int step);
    // The missing count of slot `step`.
    void SetProgressCount(int step, int count);
    // The world position of slot `index` (a point on the UI canvas's plane).
    Vec3 GetPosition(int index) const;

    int SlotCount() const { return static_cast<int>(items.size()); }
    // Slot `index`, or null outside the panel.
    UI_DayProgressItem* Item(int index) const {
        return index >= 0 && index < SlotCount() ? items[index].Get() : nullptr;
    }

private:
    friend struct engine::Fields<UI_DayProgress>;
    engine::Ref<engine::Text> dayCount;
    std::vector<engine::Ref<UI_DayProgressItem>> items; // left to right
};

} // namespace game

template <> struct engine::Fields<game::UI_DayProgress> {
    static void Declare(TypeBuilder<game::UI_DayProgress>& type);
};
