#pragma once
// The whole check of an event file as the data kit runs it: the check every file passes when
// the game opens it (game/events/event_format.h) and, for the enhanced edition, the refusal of
// world updates that a save could not keep. Independent of the edition the program is built for.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/events/event_format.h"

namespace nv7 {

struct SEventCheckOptions {
    SEventFileLayout layout = kEnhancedEventLayout;
    // Refuse updates that give a person kept only in part by a save (the enhanced edition).
    bool refusePartialPersons = true;
    // The hero's force of the file; -1 when not known (then every hero's force counts).
    int heroForce = -1;
};

// Persons from this number on keep only their force and familiarity in an enhanced save.
inline constexpr int kPartialPersonFirst = 87;
inline constexpr int kEnhancedPersonCount = 235;

// Whether the update word makes a person 87-234 join the hero's force (kind 2, or kind 6 with
// a force change to the hero's force) or take an item (kind 6, selectors 7-9).
bool UpdateGivesPartialPerson(std::uint32_t word, int heroForce);

// Every fault of the file, in words; none when it passes. `packScripts` are the commands of the
// script pack's entries (each from byte 8 of its entry), or none.
std::vector<std::string> CheckEventData(std::span<const std::uint8_t> file,
                                        std::span<const std::vector<std::uint8_t>> packScripts,
                                        const SEventCheckOptions& options);

}  // namespace nv7
