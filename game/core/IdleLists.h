#pragma once
// The idle lists of a pool: instances per kind, handed out oldest-returned first. An
// instance stands in its list at most once, so that two users never share it, and an
// instance destroyed while idle is skipped.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Check.h"
#include "engine/scene/Ref.h"

namespace game {

template <class Kind, class T> class IdleLists {
public:
    // The oldest idle instance of the kind, taken out of its list; nullptr when none.
    T* Take(Kind kind) {
        auto& idle = lists[kind];
        while (!idle.empty()) {
            T* item = idle.front().Get();
            idle.erase(idle.begin());
            if (!item) continue;
            DRIFTAWAY_CHECK(!item->sceneObject().ActiveSelf(), "an idle instance that is in play");
            return item;
        }
        return nullptr;
    }
    void Put(Kind kind, T& item) {
        auto& idle = lists[kind];
        if (std::none_of(idle.begin(), idle.end(), [&](const engine::Ref<T>& r) { return r.Get() == &item; }))
            idle.emplace_back(&item);
    }
    int Count(Kind kind) const {
        auto it = lists.find(kind);
        return it == lists.end() ? 0 : static_cast<int>(it->second.size());
    }

private:
    std::map<Kind, std::vector<engine::Ref<T>>> lists;
};

} // namespace game
