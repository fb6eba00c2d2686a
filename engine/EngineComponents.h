#pragma once
namespace engine {
// Registers every engine component type with the type table; safe to call again.
void RegisterEngineComponents();
} // namespace engine
