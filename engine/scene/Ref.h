#pragma once
// A weak handle to a scene object, transform or component: it tests false once its
// target is destroyed. Every reference the game keeps across frames is one of these.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Check.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life(target ? target->Life() : nullptr), ptr(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life && life->target ? ptr : nullptr; }
    T* operator->() const {
        T* target = Get();
        DRIFTAWAY_CHECK(target, "use of a destroyed object through its handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        life.reset();
        ptr = nullptr;
    }
    // The raw target even when dead; only for identity comparisons and remapping.
    T* Raw() const { return ptr; }

private:
    std::shared_ptr<ObjectLife> life;
    T* ptr = nullptr;
};

} // namespace engine
