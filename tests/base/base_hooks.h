#pragma once
// The hooks through which the shared code reaches the base program's screens, kept for the time
// of a test: a ScopedBaseHooks remembers every hook, the town's facility makers, the program's
// up-call slots and the world's services as it finds them and puts them back when it goes, so a
// test may call the base edition's binders and leave the next test on the shared defaults.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "town/town_facility.h"
#include "ui/shell/program_upcalls.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7::test {

class ScopedBaseHooks {
public:
    ScopedBaseHooks();
    ~ScopedBaseHooks();
    ScopedBaseHooks(const ScopedBaseHooks&) = delete;
    ScopedBaseHooks& operator=(const ScopedBaseHooks&) = delete;

    // The names of the hooks that hold no runner now.
    std::vector<std::string> Unbound() const;

private:
    struct SHook {
        std::string name;
        std::function<bool()> isBound;
        std::function<void()> restore;
    };
    template <class Runner>
    static SHook Hook(const char* name, Runner (*set)(Runner));

    std::vector<SHook> hooks_;
    std::array<TownFacilityMaker, kFacilityCount> makers_{};
    SUpCallSlots slots_;
    WorldServices services_;
};

}  // namespace nv7::test
