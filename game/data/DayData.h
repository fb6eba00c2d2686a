/*
 * Defines a day as plain values, three steps of an action and two integers, and pairs both enums
 * with their names. The day table loader casts cell integers straight to ActionType, and the
 * progress manager compares Reference[0] with an ObjectType cast to int, so the enumerator numbers
 * are part of the table's format.
 */
#pragma once
// The day table's records and the kinds it stores as integers.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace game {

// The kind of a world object. The names double as sprite names ("Sprites/Log").
enum class ObjectType : int32_t {
    // None lies below zero because 0 is a real kind: a Reference left at its default reads as Log,
    // not as None.
    None = -1,
    Log = 0,
    Lifesaver = 1,
    Raft = 2,
    Bottle = 3,
    Box = 4,
    Oil = 5,
    Tire = 6,
    Coconut = 7,
    Island = 8,
    Tree = 9,
};

// What a progress step asks for.
enum class ActionType : int32_t {
    // Renumbering changes what existing cells mean: a 2 in an Action column is Landing only
    // through this list. Zero is also the default of a fresh step.
    Picking = 0,
    Riding = 1,
    Landing = 2,
    Shaking = 3,
    Eating = 4,
};

// One progress step: Reference[0] is an ObjectType value, Reference[1] a count.
struct DayProgressData {
    game::ActionType ActionType = game::ActionType::Picking;
    // Both start at 0. A count of 0 does not skip a picking or eating step: the first matching
    // item makes 1 >= 0 and completes it.
    std::array<int, 2> Reference{};
};

// One day: its three steps in order.
struct DayData {
    // The progress manager takes a day as done when its step index reaches this array's size,
    // while the table loader and the day scripts count to three by themselves.
    std::array<DayProgressData, 3> DayProgressDatas{};
};

} // namespace game

// Stands outside namespace game because a specialization must be declared in a namespace that
// encloses its template. A new kind needs its pair added by hand.
template <> struct engine::EnumNames<game::ObjectType> {
    static constexpr std::pair<game::ObjectType, const char*> entries[] = {{game::ObjectType::None, "None"},
                                                                           {game::ObjectType::Log, "Log"},
                                                                           {game::ObjectType::Lifesaver, "Lifesaver"},
                                                                           {game::ObjectType::Raft, "Raft"},
                                                                           {game::ObjectType::Bottle, "Bottle"},
                                                                           {game::ObjectType::Box, "Box"},
                                                                           {game::ObjectType::Oil, "Oil"},
                                                                           {game::ObjectType::Tire, "Tire"},
                                                                           {game::ObjectType::Coconut, "Coconut"},
                                                                           {game::ObjectType::Island, "Island"},
                                                                           {game::ObjectType::Tree, "Tree"}};
};

template <> struct engine::EnumNames<game::ActionType> {
    static constexpr std::pair<game::ActionType, const char*> entries[] = {{game::ActionType::Picking, "Picking"},
                                                                           {game::ActionType::Riding, "Riding"},
                                                                           {game::ActionType::Landing, "Landing"},
                                                                           {game::ActionType::Shaking, "Shaking"},
                                                                           {game::ActionType::Eating, "Eating"}};
};
