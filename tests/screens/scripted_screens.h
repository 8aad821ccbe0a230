#pragma once
// Management screens whose choices a test scripts: the person and ship pickers answer what the
// test set and remember what they were offered.

#include <span>
#include <vector>

#include "edition/edition.h"
#include "game/management_screens.h"

namespace nv7::test {

class ScriptedScreens final : public ManagementScreens {
public:
    ScriptedScreens() : previous_(BindManagementScreens(this)) {}
    ~ScriptedScreens() override { BindManagementScreens(previous_); }
    ScriptedScreens(const ScriptedScreens&) = delete;
    ScriptedScreens& operator=(const ScriptedScreens&) = delete;

    int ChoosePerson(std::span<const int> persons, int sortKey, bool, std::uint32_t) override {
        offered.assign(persons.begin(), persons.end());
        lastSortKey = sortKey;
        return person;
    }
    int ChooseFleetShip(int, bool) override { return ship; }

    int person = edition::kPersonNone;
    int ship = edition::kShipNone;
    int lastSortKey = -1;
    std::vector<int> offered;

private:
    ManagementScreens* previous_;
};

}  // namespace nv7::test
