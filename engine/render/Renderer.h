#pragma once
namespace engine {
class Scene;
// Draws a scene; headless runs have none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(Scene& scene) = 0;
};
} // namespace engine
