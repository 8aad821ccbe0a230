#pragma once
// What the voyage asks of the scene around it beyond the picture: scene requests, starting and
// ending battles, the event groups of the places it reaches, the scene's music and the item
// screen. The ocean scene's screen answers these when it runs; tests bind the recording form of
// sea/ocean/voyage_recorders.h, so the voyage's rules run headless.

#include <array>
#include <string>

#include "world/scene_desc.h"

namespace nv7 {

class CSeaViewSink;
class COceanScenePort;

// What the parts of the ocean scene show through and ask through: the sea view (with the panel
// behind it) and the scene port. Each part keeps a reference to the scene's one binding, so
// that binding a view and a port reaches them all; none is bound while nothing is shown and
// every request is refused.
struct SVoyageBinding {
    CSeaViewSink* view = nullptr;
    COceanScenePort* port = nullptr;
};

// The first words of a battle: a nine-entry line by the speaker's personality (-1 falls back to
// the first present entry), spoken by the lookout with the direction and a name.
struct SOpeningLine {
    std::array<int, 9> ids{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::string direction;
    std::string name;
};

// The moments at which the voyage runs event triggers.
struct SVoyageOccasion {
    enum class Kind {
        Search,    // an item found by searching (group 0); index: the item
        Fleet,     // a fleet met (group 3); index: the fleet
        NearTown,  // approaching a town or a village (group 8); index: the town or village
    };
    Kind kind = Kind::Search;
    int index = 0;
    int group = 0;

    static SVoyageOccasion ForSearch(int item) { return {Kind::Search, item, 0}; }
    static SVoyageOccasion ForFleet(int fleet, int group) { return {Kind::Fleet, fleet, group}; }
    static SVoyageOccasion ForNearTown(int place) { return {Kind::NearTown, place, 8}; }
};

class COceanScenePort {
public:
    virtual ~COceanScenePort() = default;

    // A request for another place: 1 when it is of another kind than the ocean (the scene must
    // end); 0 when it replaced the ocean's own place and the scene goes on. A request for a
    // town first runs the events of a town about to be entered, which may turn the place into a
    // battle instead.
    virtual int RequestScene(const SSceneDesc& place) = 0;
    // A sea battle against the opponent fleet (the fleet none: the town under attack), with the
    // attacker fleet on the player's side and the opening line (none for no words); 0 when it
    // did not start.
    virtual int StartBattle(int opponent, int attacker, const SOpeningLine* line) = 0;
    // Back to sailing with the battle's outcome (5: none, as when auto-move or a patrol ends).
    virtual void EndBattle(int outcome) = 0;
    // The events of the current place; 0 when play ended or the place is no longer the ocean.
    virtual int RunPlaceEvents() = 0;
    // The triggers of an occasion; the place the events leave.
    virtual SSceneDesc RunEventsHere(const SVoyageOccasion& occasion) = 0;
    // The music of the scene (the sailing track, or off while a sea monster is near) / off.
    virtual void PlayBgm() = 0;
    virtual void StopMusic() = 0;
    // The item information screen for one item, modal.
    virtual void ShowItemInformation(int item) = 0;
    // Screens of a battle's settlement: the struck ships of the beaten fleet offered to the
    // hero, the crew cheering on deck, and the base edition's booty screen. A port without
    // them shows nothing.
    virtual void TakeCapturedShips(int fleet) { (void)fleet; }
    virtual void RunDeckCharaAnime() {}
    virtual void RunBootyView() {}
};

}  // namespace nv7
