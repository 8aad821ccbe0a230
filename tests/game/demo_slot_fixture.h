// Tests that write a save slot of a game on the demo folder's world and stories, for the
// programs to continue from (the slots are kept in the build's test folder): the folder's
// stories in use and the header the game object writes for hero 0.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "game/event_fixture.h"
#include "game/events/event_data.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7::test {

class DemoSlotTest : public EventTest {
protected:
    static std::filesystem::path DemoFolder() {
        return edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
    }
    // Plays on the demo folder; false when the build wrote none. A slot is taken only for the
    // revision of its hero's story in the game folder.
    bool UseDemoFolder() {
        if (!std::filesystem::exists(DemoFolder() / "ev0.nv7")) return false;
        platform::SetGameFolder(DemoFolder());
        CacheEventFileRevisions();
        for (int hero = 0; hero < edition::kHeroCount; ++hero)
            context_.revisions[static_cast<std::size_t>(hero)] = GetEventFileRevision(hero);
        return true;
    }
    // The header the game object writes for the hero (0 unless told) in a sea area and town
    // (none at sea).
    SSaveSummary HeroSummary(int seaArea, int town, int hero = 0) {
        const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
        names_ = {player.GetFirstName(), player.GetLastName()};
        SSaveSummary s;
        s.hero = hero;
        s.eventRevision = event_.GetLoadedRevision();
        s.seaArea = seaArea;
        s.town = town;
        s.firstName = names_[0];
        s.lastName = names_[1];
        return s;
    }

private:
    std::array<std::string, 2> names_;
};

}  // namespace nv7::test
