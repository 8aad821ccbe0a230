#pragma once
// How the town scene runs a facility: one object made for each visit, run with the scene and
// destroyed when it returns. Each facility's own code binds its maker here; a facility without a
// maker says nothing and the player is back on the map at once.

#include <memory>

namespace nv7 {

class CTownScene;

class CTownFacility {
public:
    virtual ~CTownFacility() = default;
    // One visit. The harbour answers 0 (set sail), 1 (auto-move through the sea-area map) or 2
    // and more (stay); the others' answers are not read.
    virtual int Run(CTownScene& scene) = 0;
};

// Makes the object of one visit to the facility (the ruins, church and gate share one class
// and are told which they are).
using TownFacilityMaker = std::unique_ptr<CTownFacility> (*)(int facility);

// Binds the maker of facility 0-11 (none unbinds); returns the previous one.
TownFacilityMaker BindTownFacility(int facility, TownFacilityMaker maker);
TownFacilityMaker GetTownFacilityMaker(int facility);

}  // namespace nv7
