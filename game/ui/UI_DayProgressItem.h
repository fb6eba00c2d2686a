#pragma once
// One slot of the day progress panel: the icon of the step's object, the count still
// missing, the line to the next slot and the check mark of a finished step.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/DayData.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class UI_DayProgressItem : public engine::Component {
public:
    // reference[0] is the object's kind, reference[1] the count asked for (0: no count
    // shown). The action type does not change what the slot shows.
    void SetItem(ActionType actionType, const std::array<int, 2>& reference);
    // Shows the count; a count above 0 plays the count's pop.
    void SetCount(int count);
    void SetNextProgressLine(bool next);
    void SetCheckObject(bool active);
    void SetTextObject(bool active);

    engine::Image* ProgressImage() const { return progressImage.Get(); }
    engine::Text* ProgressText() const { return progressText.Get(); }
    engine::SceneObject* ProgressNext() const { return progressNext.Get(); }
    engine::SceneObject* TextObject() const { return textObject.Get(); }
    engine::SceneObject* CheckObject() const { return checkObject.Get(); }

private:
    friend struct engine::Fields<UI_DayProgressItem>;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::SceneObject> progressNext;
    engine::Ref<engine::SceneObject> textObject; // carries the Animation that pops the count
    engine::Ref<engine::SceneObject> checkObject;
};

} // namespace game

template <> struct engine::Fields<game::UI_DayProgressItem> {
    static void Declare(TypeBuilder<game::UI_DayProgressItem>& type);
};
