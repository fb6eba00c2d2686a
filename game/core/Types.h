#pragma once
// Small types that many parts of the game share.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace game {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// A stored callable, possibly empty. One-shot callbacks are invoked first, then cleared.
using Callback = std::function<void()>;
// Receives a screen position in pixels from the bottom-left.
using PositionCallback = std::function<void(Vec2)>;

// An ordered list of loosely typed values; the receiver reads the entries it expects by position.
using Parameter = std::variant<int, float, bool, std::string, Vec3>;
using ParameterList = std::vector<Parameter>;

// Calls a one-shot callback: the stored one is cleared before it runs, so that it may
// store a new one.
inline void InvokeOnce(Callback& callback) {
    if (!callback) return;
    Callback call = std::move(callback);
    callback = nullptr;
    call();
}

} // namespace game
