/*
 * Shows one step of the day in its slot. SetItem sets the icon, the count and whether the count is
 * visible; later SetCount changes the number alone, while the line, the check mark and the count's
 * visibility each have their own switch. These do not affect one another, so the caller has to
 * hide the count when it sets the check mark.
 */
#include "game/ui/UI_DayProgressItem.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ResourcesManager.h"

namespace game {

namespace {
// An empty reference is ignored, so a slot may lack the line, for instance the last one in the
// row.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void UI_DayProgressItem::SetItem(ActionType actionType, const std::array<int, 2>& reference) {
    (void)actionType;
    if (engine::Image* image = progressImage.Get())
        image->SetSprite(ResourcesManager::instance()->GetObjectSprite(static_cast<ObjectType>(reference[0])));
    SetCount(reference[1]);
    // SetCount writes the number even when it is 0, so hiding it is a separate step: a count of 3
    // is shown, 0 is not.
    SetTextObject(reference[1] > 0);
}

void UI_DayProgressItem::SetCount(int count) {
    // At 0 the number changes without a pop, and the text object stays as visible as it was.
    if (count > 0) {
        if (engine::SceneObject* object = textObject.Get())
            if (auto* pop = object->GetComponent<engine::Animation>()) pop->Play();
        // The icon pops with its count, so that a catch shows on the panel too.
        if (engine::Image* image = progressImage.Get())
            if (auto* pop = image->GetComponent<engine::Animation>()) pop->Play();
    }
    if (engine::Text* text = progressText.Get()) text->SetText(std::to_string(count));
}

void UI_DayProgressItem::SetNextProgressLine(bool next) { SetActive(progressNext, next); }
void UI_DayProgressItem::SetCheckObject(bool active) { SetActive(checkObject, active); }
void UI_DayProgressItem::SetTextObject(bool active) { SetActive(textObject, active); }

} // namespace game

void engine::Fields<game::UI_DayProgressItem>::Declare(TypeBuilder<game::UI_DayProgressItem>& t) {
    t.Field("progressImage", &game::UI_DayProgressItem::progressImage)
        .Field("progressText", &game::UI_DayProgressItem::progressText)
        .Field("progressNext", &game::UI_DayProgressItem::progressNext)
        .Field("textObject", &game::UI_DayProgressItem::textObject)
        .Field("checkObject", &game::UI_DayProgressItem::checkObject);
}
