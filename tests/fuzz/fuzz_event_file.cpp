// Event files are outside input: the check of either edition's layout, the data kit's whole
// check, and for a file the game accepts, a walk of every group with answers in turn.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "event_fuzz_support.h"
#include "game/events/event_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv7;
    static fuzz::EventFuzz* harness = new fuzz::EventFuzz();
    const std::span<const std::uint8_t> bytes(data, size);
    for (const SEventFileLayout* layout : {&kEnhancedEventLayout, &kBaseEventLayout}) {
        SEventCheckOptions options;
        options.layout = *layout;
        CheckEventData(bytes, {}, options);
    }
    harness->Reset();
    harness->event.OpenImage(0, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "fuzz");
    if (!harness->event.IsLoaded()) return 0;
    const SSceneDesc town = SSceneDesc::ForTown(11, 13);
    const SSceneDesc battle = MakeBattlePlace(7);
    const SEventOccasion occasions[] = {
        SEventOccasion::ItemFound(5),
        SEventOccasion::BattleStart(7),
        SEventOccasion::BattleEnd(battle, 1),
        SEventOccasion::FleetMet(7),
        SEventOccasion::BeforeTown(11),
        SEventOccasion::InTown(11),
        SEventOccasion::AtSea(11),
        SEventOccasion::TownVisit(11, 1),
        SEventOccasion::NearTown(11),
    };
    for (const SEventOccasion& occasion : occasions) {
        harness->context.state = GameState::Playing;
        harness->event.RunEvents(occasion, town);
    }
    return 0;
}
