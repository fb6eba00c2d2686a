#include "game/GameComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/character/JumpController.h"
#include "game/character/MoveController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserDataManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectManager.h"
#include "game/ui/Tween.h"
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
    // The castaway and the camera.
    types.Register<CharacterController>("CharacterController");
    types.Register<MoveController>("MoveController");
    types.Register<JumpController>("JumpController");
    types.Register<AniEventHandler>("AniEventHandler");
    types.Register<CameraFollow>("CameraFollow");
    types.Register<CameraMove>("CameraMove");
    // The sea.
    types.Register<NormalObject>("NormalObject");
    types.Register<FlowObject>("FlowObject");
    types.Register<DropObject>("DropObject");
    types.Register<TreeObject>("TreeObject");
    types.Register<IslandObject>("IslandObject");
    types.Register<ObjectGenerator>("ObjectGenerator");
    types.Register<Ripple>("Ripple");
    types.Register<Map>("Map");
    types.Register<Effect>("Effect");
    // Tweens.
    types.Register<TweenPosition>("TweenPosition");
    types.Register<TweenRotation>("TweenRotation");
    types.Register<TweenScale>("TweenScale");
}

} // namespace game
