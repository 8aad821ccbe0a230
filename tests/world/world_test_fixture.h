#pragma once
// A fresh world with the headless services bound, and save bodies written and read in memory.

#include <gtest/gtest.h>

#include <functional>

#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_data_file.h"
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

// Takes the start data of fleets, forces and persons out of the world: every fleet free and
// empty, no force in play, nobody in a force. For tests that set up the fleets and forces they
// need themselves.
inline void ClearStartData() {
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = GetFleetTable().GetFleet(n);
        fleet = CFleet{};
        fleet.SetIndex(n);
    }
    for (int n = 0; n < edition::kForceCount; ++n) {
        CForce& force = GetForceTable().GetForce(n);
        force = CForce{};
        force.SetIndex(n);
    }
    for (int n = 0; n < edition::kPersonCount; ++n)
        GetPersonTable().GetPerson(n).SetForce(edition::kForceNone);
    GetPersonTable().GetPlayerPerson().SetForce(edition::kForceNone);
}

// A fresh world of hero 0 without the start data of fleets, forces and persons (see
// ClearStartData); tests of the start data run their own new game.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        GetWorld().NewGame(SGameSeed(0));
        ClearStartData();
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
