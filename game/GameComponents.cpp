/*
 * Fills the engine's type table with the game's component classes, pairing each class with the
 * text name by which scene files refer to it. All of it happens in one function of independent
 * calls, grouped by the role the classes play. The long include list is there because each call is
 * instantiated on the class itself. A new component therefore needs its header here as well as a
 * line in the function.
 */
#include "game/GameComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/character/CollisionController.h"
#include "game/character/JumpController.h"
#include "game/character/MoveController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/core/PauseManager.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserDataManager.h"
#include "game/days/Day.h"
#include "game/days/DayProgressManager.h"
#include "game/days/Day_1.h"
#include "game/days/Day_2.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/GetEffect.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationManager.h"
#include "game/ui/ResourcesManager.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup_Pause.h"
#include "game/ui/UIPopup_Result.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "game/ui/UI_DirectionArrow.h"
#include "game/ui/UI_EdgePointer.h"
#include "game/ui/UI_SoundSwitch.h"
#include "game/ui/UI_SpeechBubble.h"
#include "game/ui/UI_Title.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/ui/UI_Tracking.h"
#include "game/world/DropObject.h"
#include "game/world/FlowObject.h"
#include "game/world/IslandObject.h"
#include "game/world/Map.h"
#include "game/world/MapManager.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectManager.h"
#include "game/world/Ripple.h"
#include "game/world/TreeObject.h"

namespace game {

// Has to run before a scene that names these types is loaded. The strings are the names without
// the game namespace, and they are separate from the C++ identifiers: renaming a class leaves
// existing scenes valid as long as its string stays the same.
void RegisterGameComponents() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    // Managers.
    types.Register<GameManager>("GameManager");
    types.Register<InputManager>("InputManager");
    types.Register<AnalyticsBridge>("AnalyticsBridge");
    types.Register<DataManager>("DataManager");
    types.Register<CSVReader>("CSVReader");
    types.Register<UserDataManager>("UserDataManager");
    types.Register<EffectManager>("EffectManager");
    types.Register<ObjectManager>("ObjectManager");
    types.Register<MapManager>("MapManager");
    types.Register<DayProgressManager>("DayProgressManager");
    types.Register<UIManager>("UIManager");
    types.Register<PauseManager>("PauseManager");
    types.Register<ResourcesManager>("ResourcesManager");
    // A registered type is not yet an instance: CollisionController looks this one up with
    // SoundManager::Find and plays nothing when that returns null.
    types.Register<SoundManager>("SoundManager");
    types.Register<VibrationManager>("VibrationManager");
    // The castaway and the camera.
    types.Register<CharacterController>("CharacterController");
    types.Register<MoveController>("MoveController");
    types.Register<JumpController>("JumpController");
    // Its Fields declaration lists OnAnimationEnd by name, which is how a clip's end event can
    // reach the method.
    types.Register<AniEventHandler>("AniEventHandler");
    types.Register<CameraFollow>("CameraFollow");
    // No include above bears this class's name; it comes in through another header, as
    // NormalObject and the three tweens do.
    types.Register<CameraMove>("CameraMove");
    // Its objectType is a declared field, so one class can label different bodies, each with its
    // own value.
    types.Register<CollisionController>("CollisionController");
    // The days.
    types.Register<Day>("Day");
    types.Register<Day_1>("Day_1");
    types.Register<Day_2>("Day_2");
    // The sea.
    types.Register<NormalObject>("NormalObject");
    // Contact code asks the touched object itself for this component, but searches the parents for
    // NormalObject, since an island's colliders sit on its children.
    types.Register<FlowObject>("FlowObject");
    types.Register<DropObject>("DropObject");
    types.Register<TreeObject>("TreeObject");
    types.Register<IslandObject>("IslandObject");
    types.Register<ObjectGenerator>("ObjectGenerator");
    types.Register<Ripple>("Ripple");
    types.Register<Map>("Map");
    types.Register<Effect>("Effect");
    // Also added from code: CollisionController puts one on a log to fly it to the panel and
    // destroys it on arrival.
    types.Register<GetEffect>("GetEffect");
    // Tweens.
    types.Register<TweenPosition>("TweenPosition");
    types.Register<TweenRotation>("TweenRotation");
    types.Register<TweenScale>("TweenScale");
    // The screen.
    types.Register<UI_DayProgress>("UI_DayProgress");
    types.Register<UI_DayProgressItem>("UI_DayProgressItem");
    types.Register<UI_Tracking>("UI_Tracking");
    types.Register<UI_SpeechBubble>("UI_SpeechBubble");
    types.Register<UI_DirectionArrow>("UI_DirectionArrow");
    types.Register<UI_EdgePointer>("UI_EdgePointer");
    types.Register<UI_TouchBubble>("UI_TouchBubble");
    types.Register<UIPopup_Result>("UIPopup_Result");
    types.Register<UI_SoundSwitch>("UI_SoundSwitch");
    types.Register<UIPopup_Pause>("UIPopup_Pause");
    types.Register<UI_Title>("UI_Title");
}

} // namespace game
