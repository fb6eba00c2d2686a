// Reads or writes the day kept in a preference store file, enciphered as the game keeps
// it, so that an end-to-end test can set the day a run starts from and see what it saved.
//   saved_day FILE        prints the saved day ("none" when there is none)
//   saved_day FILE DAY    saves DAY
#include <cstdio>
#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserData.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: saved_day FILE [DAY]\n");
        return 2;
    }
    std::string error;
    const std::optional<game::AES256Cipher::Settings> cipher = game::AES256Cipher::LoadSettings(&error);
    engine::PreferenceStore store;
    if (!cipher || !store.Open(argv[1])) {
        std::fprintf(stderr, "saved_day: %s\n", cipher ? store.LastError().c_str() : error.c_str());
        return 1;
    }
    game::UserData data;
    if (argc == 3) {
        data.currentStageNo = std::stoi(argv[2]);
        const std::string json = engine::JsonRecord::ToJson(data);
        return store.SetString("GameData", game::AES256Cipher::AES_encrypt(json, cipher->key, cipher->iv)) ? 0 : 1;
    }
    std::optional<std::string> stored;
    if (!store.Read("GameData", stored)) return 1;
    if (!stored) {
        std::puts("none");
        return 0;
    }
    const std::optional<std::string> json = game::AES256Cipher::AES_decrypt(*stored, cipher->key, cipher->iv);
    if (!json || !engine::JsonRecord::FromJson(*json, data, &error)) {
        std::fprintf(stderr, "saved_day: not a saved day\n");
        return 1;
    }
    std::printf("%d\n", data.currentStageNo);
    return 0;
}
