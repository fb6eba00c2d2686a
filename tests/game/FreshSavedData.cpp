// Every game test starts from a first run, with saved data that lives in memory: no test
// reads the day another one reached, nor touches a player's own store. A test that
// needs a file names one itself.
#include <gtest/gtest.h>

#include "game/data/UserDataManager.h"

namespace {

class FreshSavedData : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::UserDataManager::UseStoreInMemory(std::nullopt); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSavedData);
    return true;
}();

} // namespace
