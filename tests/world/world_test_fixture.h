#pragma once
// A fresh world with the headless services bound, and save bodies written and read in memory.

#include <gtest/gtest.h>

#include <functional>

#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {

// Writes what `save` writes into an in-memory slot and returns the file image.
inline std::vector<std::uint8_t> SaveBody(const std::function<void(CSaveDataFile&)>& save) {
    CSaveDataFile file;
    file.OpenWriteMemory();
    save(file);
    EXPECT_TRUE(file.CloseWrite());
    return file.Bytes();
}

// Reads a file image back through `load`; answers whether the body was whole and sound.
inline bool LoadBody(const std::vector<std::uint8_t>& bytes,
                     const std::function<void(CSaveDataFile&)>& load) {
    CSaveDataFile reader;
    if (!reader.OpenReadBytes(bytes)) return false;
    load(reader);
    const bool sound = reader.CheckIntegrity() && !reader.IsDamaged();
    reader.CloseRead();
    return sound;
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        GetWorld().NewGame(SGameSeed(0));
    }

    static std::vector<std::uint8_t> SaveBody(const std::function<void(CSaveDataFile&)>& save) {
        return test::SaveBody(save);
    }
    static bool LoadBody(const std::vector<std::uint8_t>& bytes,
                         const std::function<void(CSaveDataFile&)>& load) {
        return test::LoadBody(bytes, load);
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

}  // namespace nv7::test
