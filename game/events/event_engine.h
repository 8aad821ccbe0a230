#pragma once
// What the game object and the scenes ask of the event engine: the events of a moment of play
// at a place, which hand back the place (a script may send the player elsewhere), the event
// file of a new game or a load, and its end with play.

#include <cstdint>

#include "game/events/event_occasion.h"
#include "world/scene_desc.h"

namespace nv7 {

class SGameSeed;

class EventEngine {
public:
    virtual ~EventEngine() = default;

    // Walks the trigger records of the occasion's group at the place while the game is being
    // played; returns the place, changed by the scripts or not.
    virtual SSceneDesc RunEvents(const SEventOccasion& occasion, const SSceneDesc& place) = 0;
    // The same at the game object's current place.
    virtual SSceneDesc RunEventsHere(const SEventOccasion& occasion) = 0;
    // Opens the event file of the seed's hero with a fresh story state (a new game, and the
    // first step of loading one).
    virtual void NewGame(const SGameSeed& seed) = 0;
    // Frees the event file and the event screen's pictures at the end of play.
    virtual void EndPlay() = 0;
    // The revision word of the loaded event file, which a save records.
    virtual std::uint32_t GetLoadedRevision() const = 0;
};

// The occasion of the place events of a place: group 5 with the town in a town, group 6 with the
// town the hero's fleet last lay in on the ocean; idle (no events) elsewhere.
SEventOccasion PlaceOccasion(const SSceneDesc& place);

// The program's event engine (the one CEvent) unless another is bound.
EventEngine& GetEventEngine();
// Binds an engine (none: the program's own); returns the previous binding.
EventEngine* BindEventEngine(EventEngine* engine);

}  // namespace nv7
