#include "engine/EngineComponents.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    TypeRegistry& types = TypeRegistry::Get();
    (void)types;
}

} // namespace engine
