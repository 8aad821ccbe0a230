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
    // Refuse updates that give an item to a person kept only in part by a save (the enhanced
    // edition).
    bool refusePartialPersons = true;
};

// Persons from this number on keep only their force and familiarity in an enhanced save: they
// may join the hero's force and take posts, but an item they held would be gone after a load.
inline constexpr int kPartialPersonFirst = 87;
inline constexpr int kEnhancedPersonCount = 235;

// The person 87-234 to whom the update word gives an item (kind 6, selectors 7-9); -1 when it
// gives none of them one.
int PartialPersonGivenItem(std::uint32_t word);
// The data kit's words for such an update.
std::string PartialPersonItemFault(int person);

// Every fault of the file, in words; none when it passes. `packScripts` are the commands of the
// script pack's entries (each from byte 8 of its entry), or none.
std::vector<std::string> CheckEventData(std::span<const std::uint8_t> file,
                                        std::span<const std::vector<std::uint8_t>> packScripts,
                                        const SEventCheckOptions& options);

}  // namespace nv7
