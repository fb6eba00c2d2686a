#pragma once
// A lazily made, lock-protected single instance for services that are not scene
// components. A constructor that throws stores nothing; the next access tries again.
#include <atomic>
#include <memory>
#include <mutex>

namespace game {

template <class T> class Singleton {
public:
    static T& instance() {
        // Sequentially consistent loads and stores: a thread that sees the pointer sees the object.
        if (T* existing = m_instance.load()) return *existing;
        std::lock_guard<std::mutex> lock(_syncobj);
        if (T* existing = m_instance.load()) return *existing;
        owner = std::make_unique<T>();
        m_instance.store(owner.get());
        return *owner;
    }

private:
    static inline std::mutex _syncobj;
    static inline std::atomic<T*> m_instance{nullptr};
    static inline std::unique_ptr<T> owner;
};

} // namespace game
