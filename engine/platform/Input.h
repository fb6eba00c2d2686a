#pragma once
// Touches and the pointer, sampled once a frame.
namespace engine {

class Input {
public:
    // The frame's input stage: what was injected or received since the last frame becomes current.
    static void BeginFrame();
};

} // namespace engine
