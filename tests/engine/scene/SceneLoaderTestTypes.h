/*
 * Supplies three components for scene loading tests and a shared journal of their handler calls.
 * The create and enable handlers append a line with their object's path, so a test can read back
 * which ran and in what order. The EnumNames and Fields specializations tie text names to
 * enumerators and members, and RegisterTypes puts the three classes in the global TypeRegistry
 * under their plain names. The specializations stand ahead of RegisterTypes because C++ wants a
 * template specialized before the first use that would instantiate it.
 */
#pragma once
// Component types for the loader's fixture files: between them they hold every kind of
// scene-set field, and they record what their handlers saw.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace loader_test {

enum class Mood { Calm, Stormy };

// What the handlers saw, in the order they ran.
inline std::vector<std::string>& Journal() {
    // A static local of an inline function is one object for the whole program, so all source
    // files that include this header share the list. Nothing here empties it: a test that compares
    // the full list has to clear it first.
    static std::vector<std::string> journal;
    return journal;
}

class Gauge : public engine::Component {
public:
    float level = 0.0f;
    void OnCreate() override { Journal().push_back("create Gauge " + sceneObject().Path()); }
    void OnEnable() override { Journal().push_back("enable Gauge " + sceneObject().Path()); }
};

class Everything : public engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    bool loud = false;
    std::string label;
    engine::Vec2 offset;
    engine::Vec3 direction;
    engine::Quat turn;
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::AnimationCurve curve;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Gauge> gauge;
    engine::Ref<engine::Component> byName;
    engine::TemplateRef spawn;
    std::vector<float> weights;
    std::vector<engine::Ref<engine::SceneObject>> list;
    // The braces zero both ints; without them the values would start indeterminate.
    std::array<int, 2> pair{};
    uint32_t mask = 0;
    engine::Rect area;

    // What OnCreate found: a reference to a later object and that object's field.
    bool sawTarget = false;
    // -1 differs from Gauge's default level of 0, so a test can tell apart no gauge (-1), a gauge
    // whose level is still unset (0) and a gauge that already has its loaded level.
    float sawGaugeLevel = -1.0f;
    void OnCreate() override {
        // Recorded here because a look at target after the load could not show whether it was
        // already set when OnCreate ran.
        sawTarget = static_cast<bool>(target);
        sawGaugeLevel = gauge ? gauge->level : -1.0f;
        Journal().push_back("create Everything " + sceneObject().Path());
    }
    void Ring(const std::string& argument) { Journal().push_back("ring " + argument); }
};

// A template's references to its own parts.
class Linker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> self;
    engine::Ref<engine::Transform> light;
    engine::Ref<Gauge> lightGauge;
    void OnCreate() override { Journal().push_back("create Linker " + sceneObject().Path()); }
};

} // namespace loader_test

// A new Mood enumerator needs its own pair here to get a text name.
template <> struct engine::EnumNames<loader_test::Mood> {
    static constexpr std::pair<loader_test::Mood, const char*> entries[] = {{loader_test::Mood::Calm, "Calm"},
                                                                            {loader_test::Mood::Stormy, "Stormy"}};
};

template <> struct engine::Fields<loader_test::Gauge> {
    static void Declare(TypeBuilder<loader_test::Gauge>& t) { t.Field("level", &loader_test::Gauge::level); }
};

// sawTarget and sawGaugeLevel are not declared, since OnCreate computes them. A new member needs
// its own entry in this chain to be reachable by name.
template <> struct engine::Fields<loader_test::Everything> {
    static void Declare(TypeBuilder<loader_test::Everything>& t) {
        using E = loader_test::Everything;
        t.Field("speed", &E::speed)
            .Field("count", &E::count)
            .Field("loud", &E::loud)
            .Field("label", &E::label)
            .Field("offset", &E::offset)
            .Field("direction", &E::direction)
            .Field("turn", &E::turn)
            .Field("tint", &E::tint)
            .Field("mood", &E::mood)
            .Field("curve", &E::curve)
            .Field("target", &E::target)
            .Field("anchor", &E::anchor)
            .Field("gauge", &E::gauge)
            .Field("byName", &E::byName)
            .Field("spawn", &E::spawn)
            .Field("weights", &E::weights)
            .Field("list", &E::list)
            .Field("pair", &E::pair)
            .Field("mask", &E::mask)
            .Field("area", &E::area)
            .Method("Ring", &E::Ring);
    }
};

template <> struct engine::Fields<loader_test::Linker> {
    static void Declare(TypeBuilder<loader_test::Linker>& t) {
        using L = loader_test::Linker;
        t.Field("self", &L::self).Field("light", &L::light).Field("lightGauge", &L::lightGauge);
    }
};

namespace loader_test {

inline void RegisterTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.Register<Gauge>("Gauge");
    types.Register<Everything>("Everything");
    types.Register<Linker>("Linker");
}

} // namespace loader_test
