#pragma once
namespace game {
// Registers every game component type with the engine's type table, so that scene
// files can name them and delayed calls can reach their methods.
void RegisterGameComponents();
} // namespace game
