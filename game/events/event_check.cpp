/*
 * Collects the faults of an event file as a list of messages. CheckEventData first maps the file,
 * then looks for updates that give an item to a partly saved person in three places: the file's
 * update table, its scripts and the separate pack scripts. Scripts are walked command by command
 * with DecodeEventCommand, and every update word found goes through the same test.
 */
#include "game/events/event_check.h"

#include <set>

#include "game/events/event_command.h"

namespace nv7 {
namespace {

bool IsPartialPerson(int person) {
    return person >= kPartialPersonFirst && person < kEnhancedPersonCount;
}

// Calls found(word, where) for every inline update of the script's commands, walking them in
// order until one is not whole.
template <class F>
void ForEachInlineUpdate(std::span<const std::uint8_t> script, const SEventFileLayout& layout,
                         F&& found) {
    std::uint32_t at = 0;
    while (at < script.size()) {
        const SEventCommand c = DecodeEventCommand(script, at, layout);
        if (!c.whole) return;
        // Only the 8-byte form carries its update word inline, at byte 4; the 4-byte form has none
        // to test.
        if (c.klass == ScriptClass::Update && c.sub == 0 && c.length == 8)
            found(ReadU32At(script, at + 4), at);
        at += c.length;
    }
}

}  // namespace

int PartialPersonGivenItem(std::uint32_t word) {
    // Kind in the top four bits, person in bits 16 to 23, selector in bits 8 to 15: 0x60570700 is
    // kind 6, person 87, selector 7, and returns 87.
    if ((word >> 28) != 6) return -1;
    const int person = static_cast<int>((word >> 16) & 0xff);
    const int selector = static_cast<int>((word >> 8) & 0xff);
    return IsPartialPerson(person) && selector >= 7 && selector <= 9 ? person : -1;
}

std::string PartialPersonItemFault(int person) {
    return "gives an item to person " + std::to_string(person) +
           ", whom a save keeps only in part (force and familiarity, no equipment): the item "
           "would be lost at the next load";
}

std::vector<std::string> CheckEventData(std::span<const std::uint8_t> file,
                                        std::span<const std::vector<std::uint8_t>> packScripts,
                                        const SEventCheckOptions& options) {
    std::vector<std::string> faults;
    SEventFileMap map;
    std::string fault;
    // Without a valid map there are no offsets to read by, so this fault is reported alone.
    if (!MapEventFile(file, options.layout, map, fault)) {
        faults.push_back(fault);
        return faults;
    }
    if (options.layout.testsMark && map.mark != kEventFileMark)
        faults.push_back("the file does not begin with the event file mark");
    if (!options.refusePartialPersons) return faults;

    auto refuse = [&](std::uint32_t word, const std::string& where) {
        if (const int person = PartialPersonGivenItem(word); person >= 0)
            faults.push_back(where + " " + PartialPersonItemFault(person));
    };
    // Section 3 is read as consecutive 4-byte update words.
    for (int i = 0; i < map.updates; ++i)
        refuse(ReadU32At(file, map.sections[3].begin + 4u * static_cast<unsigned>(i)),
               "update " + std::to_string(i));

    // The file's scripts, each up to the next one (two table entries may share a script).
    std::set<std::uint32_t> walked;
    for (int n = 0; n < map.scripts; ++n) {
        const std::uint32_t start = map.scriptStarts[static_cast<std::size_t>(n)];
        const std::uint32_t end = map.scriptEnds[static_cast<std::size_t>(n)];
        // Keyed by start offset, so a shared script is walked and reported once.
        if (!walked.insert(start).second) continue;
        ForEachInlineUpdate(file.subspan(start, end - start), options.layout,
                            [&](std::uint32_t word, std::uint32_t at) {
                                refuse(word, "an update of the script at file offset " +
                                                 std::to_string(start + at));
                            });
    }
    for (std::size_t n = 0; n < packScripts.size(); ++n) {
        ForEachInlineUpdate(packScripts[n], options.layout, [&](std::uint32_t word, std::uint32_t) {
            refuse(word, "an update of pack script " + std::to_string(n));
        });
    }
    return faults;
}

}  // namespace nv7
