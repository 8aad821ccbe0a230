/*
 * Turns the bytes of an event file into a map of checked offsets. MapEventFile goes from the
 * header through the trigger records group by group, each sized by ParseTriggerRecord, then to the
 * five sections and last to the messages and scripts. The order matters: section ends need the
 * group starts, and the entry counts need the section ends. FindEventMessage and FindEventScript
 * then answer from the map, the first of them already during the check.
 */
#include "game/events/event_format.h"

#include <algorithm>

namespace nv7 {
namespace {

constexpr std::uint32_t kCountsAt = 10;
constexpr std::uint32_t kGroupOffsetsAt = 40;
constexpr std::uint32_t kSectionOffsetsAt = 76;

// Rounds up to a multiple of 4: 10 gives 12, 12 stays 12. The size limit in MapEventFile keeps
// offsets clear of the 32-bit wrap.
constexpr std::uint32_t AlignUp4(std::uint32_t n) {
    return (n + 3u) & ~3u;
}

std::string Describe(const char* what, std::uint64_t value) {
    return std::string(what) + " " + std::to_string(value);
}

// The end of section k: the next section that starts after it (or at it with a higher number,
// which makes this one empty), the first record of a group after it, or the end of the file.
std::uint32_t SectionEnd(const std::array<SEventSection, kEventSections>& sections,
                         std::span<const std::uint32_t> groupStarts, int k, std::uint32_t size) {
    const std::uint32_t begin = sections[static_cast<std::size_t>(k)].begin;
    std::uint32_t end = size;
    for (int j = 0; j < kEventSections; ++j) {
        const std::uint32_t b = sections[static_cast<std::size_t>(j)].begin;
        if (j == k) continue;
        // With sections 1 and 2 both at 200 and section 3 at 260, section 1 ends at 200 and is
        // empty while section 2 runs to 260.
        if (b > begin || (b == begin && j > k)) end = std::min(end, b);
    }
    for (std::uint32_t g : groupStarts) {
        if (g > begin) end = std::min(end, g);
    }
    return end;
}

// Entries of a table of u32 offsets that fill the section up to the first thing they point
// at: the table ends where its lowest target begins.
int OffsetTableEntries(std::span<const std::uint8_t> file, const SEventSection& section) {
    std::uint32_t limit = (section.end - section.begin) / 4;
    std::uint32_t n = 0;
    // The limit shrinks as entries are read: in a 40-byte section it starts at 10, and a first
    // target of 12 lowers it to 3.
    while (n < limit) {
        const std::uint32_t target = ReadU32At(file, section.begin + 4 * n);
        limit = std::min(limit, target / 4);
        ++n;
    }
    // A later target can lie below the entries already read, which leaves n above the limit; the
    // smaller number counts.
    return static_cast<int>(std::min<std::uint32_t>(n, limit));
}

// Searches to the end of the file, not of the section, so a text may run past its section.
bool HasTerminator(std::span<const std::uint8_t> file, std::uint32_t at) {
    return at < file.size() &&
           std::find(file.begin() + at, file.end(), std::uint8_t{0}) != file.end();
}

}  // namespace

bool ParseConditionRefs(std::span<const std::uint8_t> file, std::uint32_t at, std::uint32_t limit,
                        SConditionRefs& out) {
    out = {};
    if (limit > file.size() || !FitsIn(limit, at, 8)) return false;
    const std::uint32_t first = ReadU32At(file, at);
    const std::uint32_t second = ReadU32At(file, at + 4);
    // The counts sit highest byte first: a first word of 0x02000100 gives two conditions of kind 0
    // and one of kind 2.
    out.counts = {static_cast<int>(first >> 24),         static_cast<int>((first >> 16) & 0xff),
                  static_cast<int>((first >> 8) & 0xff), static_cast<int>(first & 0xff),
                  static_cast<int>(second >> 24),        static_cast<int>((second >> 16) & 0xff)};
    out.orGroups = static_cast<int>((second >> 8) & 0xff);
    out.lists = at + 8;
    std::uint64_t p = out.lists;
    for (int c : out.counts)
        p += 2u * static_cast<std::uint64_t>(c);
    // The counts can carry p past the limit; the clamp only keeps the stored offset in range, and
    // the tests below refuse the block.
    out.groups = static_cast<std::uint32_t>(std::min<std::uint64_t>(p, limit));
    for (int g = 0; g < out.orGroups; ++g) {
        if (!FitsIn(limit, p, 2)) return false;
        const std::uint16_t members = ReadU16At(file, static_cast<std::size_t>(p));
        p += 2;
        // Each hex digit that is not 0 adds one u16 after the member word: 0x3010 is followed by
        // two, so the group takes 6 bytes.
        for (int m = 0; m < 4; ++m) {
            if (((members >> (12 - 4 * m)) & 0xf) != 0) p += 2;
        }
    }
    if (p > limit) return false;
    out.end = AlignUp4(static_cast<std::uint32_t>(p));
    return out.end <= limit;
}

// Walks the parts in their stored order with p as the cursor. Nothing in the record says where a
// part starts, so reordering these steps would misplace the parts after them. On failure the
// result may be partly filled.
bool ParseTriggerRecord(std::span<const std::uint8_t> file, std::uint32_t at, int group,
                        const SEventFileLayout& layout, STriggerRecord& out) {
    out = {};
    out.group = group;
    out.at = at;
    if (at % 4 != 0 || !FitsIn(file.size(), at, 8)) return false;
    out.word1 = ReadU32At(file, at + 4);
    const int words = trigger_test::Length(out.word1);
    // The length counts the two leading words, so it runs from 2 to 255 words, at most 1020 bytes.
    if (words < 2 || !FitsIn(file.size(), at, 4u * static_cast<std::uint64_t>(words))) return false;
    out.end = at + 4u * static_cast<std::uint32_t>(words);
    std::uint32_t p = at + 8;
    // Takes `bytes` of the record for a part; false when they are not inside it.
    auto take = [&](std::uint32_t bytes, std::uint32_t& part) {
        if (!FitsIn(out.end, p, bytes)) return false;
        part = p;
        p += bytes;
        return true;
    };
    const std::uint32_t w = out.word1;
    if (w & trigger_test::kOutcomeLists) {
        if (!FitsIn(out.end, p, 2)) return false;
        const std::uint16_t counts = ReadU16At(file, p);
        // The count word takes 2 bytes and each entry of either list 2 more: counts of 2 and 2
        // make 10 bytes, padded to 12 so that the next part stays aligned.
        const std::uint32_t bytes = AlignUp4(2u + 2u * ((counts >> 8) + (counts & 0xffu)));
        if (!take(bytes, out.outcomes)) return false;
    }
    if (trigger_test::DateMode(w) != 0 && !take(4, out.date)) return false;
    if (group == 2 && !take(4, out.battle)) return false;
    if (group >= 4 && group <= 7 && trigger_test::Selector(w) == 3 &&
        !take(4u * static_cast<std::uint32_t>(layout.townSetWords), out.townSet)) {
        return false;
    }
    // The order must match flagTests, and it is also the order in which the words are stored.
    constexpr std::uint32_t kFlagBits[4] = {trigger_test::kAllSet, trigger_test::kAnySet,
                                            trigger_test::kNoneSet, trigger_test::kNotAllSet};
    for (int i = 0; i < 4; ++i) {
        if ((w & kFlagBits[i]) && !take(4, out.flagTests[static_cast<std::size_t>(i)]))
            return false;
    }
    if (w & trigger_test::kConditionRefs) {
        SConditionRefs refs;
        // The block is the last part, so p need not move past it; it is parsed only to check it,
        // and just its offset is kept.
        if (!ParseConditionRefs(file, p, out.end, refs)) return false;
        out.conditions = p;
    }
    return true;
}

bool MapEventFile(std::span<const std::uint8_t> file, const SEventFileLayout& layout,
                  SEventFileMap& map, std::string& fault) {
    map = {};
    const std::size_t size = file.size();
    if (size < kEventHeaderSize) {
        fault = "shorter than its header";
        return false;
    }
    if (size > 0xffffffffu - kEventHeaderSize) {
        fault = "too large";
        return false;
    }
    map.mark = ReadU16At(file, 0);
    map.revision = ReadU16At(file, 2);

    std::vector<std::uint32_t> groupStarts;
    for (int g = 0; g < kEventGroups; ++g) {
        const int count = ReadU16At(file, kCountsAt + 2u * static_cast<std::uint32_t>(g));
        const std::uint64_t first =
            std::uint64_t{kEventHeaderSize} + ReadU32At(file, kGroupOffsetsAt + 4u * g);
        // Trigger numbers run on across the groups: with 5 records in group 0 and 3 in group 1,
        // group 2 starts at 8. An empty group gets a first number too, but its offset is not
        // checked.
        map.groupFirst[static_cast<std::size_t>(g)] = map.RecordCount();
        map.groupCount[static_cast<std::size_t>(g)] = count;
        if (count == 0) continue;
        if (first > size) {
            fault = Describe("the first record of group", g) + " lies past the end of the file";
            return false;
        }
        groupStarts.push_back(static_cast<std::uint32_t>(first));
        auto at = static_cast<std::uint32_t>(first);
        for (int i = 0; i < count; ++i) {
            STriggerRecord record;
            if (!ParseTriggerRecord(file, at, g, layout, record)) {
                fault = Describe("record", i) + Describe(" of group", g) + " at" +
                        Describe("", at) +
                        " is not whole (misaligned, shorter than 2 words, "
                        "or a part runs past its length or the file)";
                return false;
            }
            map.records.push_back(at);
            // Records of a group lie end to end, so the length of one is what locates the next.
            at = record.end;
        }
        // At most 65534 records pass, so no trigger number can equal 0xffff, which names no
        // record.
        if (map.records.size() >= kNoTrigger) {
            fault = "more trigger records than trigger numbers";
            return false;
        }
    }

    for (int k = 0; k < kEventSections; ++k) {
        const std::uint64_t begin =
            std::uint64_t{kEventHeaderSize} + ReadU32At(file, kSectionOffsetsAt + 4u * k);
        if (begin > size) {
            fault = Describe("section", k) + " starts past the end of the file";
            return false;
        }
        map.sections[static_cast<std::size_t>(k)].begin = static_cast<std::uint32_t>(begin);
    }
    // A second pass, because an end depends on the starts of all five sections, which need not
    // ascend in the file.
    for (int k = 0; k < kEventSections; ++k) {
        map.sections[static_cast<std::size_t>(k)].end =
            SectionEnd(map.sections, groupStarts, k, static_cast<std::uint32_t>(size));
    }
    auto length = [&](int k) {
        const SEventSection& s = map.sections[static_cast<std::size_t>(k)];
        return s.end - s.begin;
    };
    map.scriptIds = static_cast<int>(length(0) / 2);
    map.messages = OffsetTableEntries(file, map.sections[1]);
    map.conditions = static_cast<int>(length(2) / 4);
    map.updates = static_cast<int>(length(3) / 4);
    map.scripts = OffsetTableEntries(file, map.sections[4]);

    for (int m = 0; m < map.messages; ++m) {
        std::uint32_t record = 0;
        std::uint32_t text = 0;
        if (!FindEventMessage(file, map, m, record, text) || !HasTerminator(file, text)) {
            fault = Describe("message", m) + " or its text lies outside the file";
            return false;
        }
    }
    const SEventSection& table = map.sections[4];
    for (int n = 0; n < map.scripts; ++n) {
        const std::uint64_t at = std::uint64_t{table.begin} +
                                 ReadU32At(file, table.begin + 4u * static_cast<unsigned>(n));
        if (at >= table.end) {
            fault = Describe("script", n) + " starts outside its section";
            return false;
        }
        map.scriptStarts.push_back(static_cast<std::uint32_t>(at));
    }
    std::vector<std::uint32_t> sorted = map.scriptStarts;
    std::sort(sorted.begin(), sorted.end());
    for (std::uint32_t at : map.scriptStarts) {
        // The first start strictly greater is taken, so entries sharing a start share an end:
        // starts 400, 300, 400 in a table ending at 500 get ends 500, 400, 500.
        const auto next = std::upper_bound(sorted.begin(), sorted.end(), at);
        map.scriptEnds.push_back(next == sorted.end() ? table.end : *next);
    }
    return true;
}

bool FindEventMessage(std::span<const std::uint8_t> file, const SEventFileMap& map, int m,
                      std::uint32_t& record, std::uint32_t& text) {
    if (m < 0 || m >= map.messages) return false;
    const SEventSection& table = map.sections[1];
    const std::uint64_t r =
        std::uint64_t{table.begin} + ReadU32At(file, table.begin + 4u * static_cast<unsigned>(m));
    if (!FitsIn(file.size(), r, 4)) return false;
    // The low 20 bits of the record's first word are the distance from the record to its text.
    // Both results are written only on success.
    const std::uint64_t t = r + (ReadU32At(file, static_cast<std::size_t>(r)) & 0xfffffu);
    if (t >= file.size()) return false;
    record = static_cast<std::uint32_t>(r);
    text = static_cast<std::uint32_t>(t);
    return true;
}

bool FindEventScript(const SEventFileMap& map, int n, std::uint32_t& at, std::uint32_t& size) {
    if (n < 0 || n >= static_cast<int>(map.scriptStarts.size())) return false;
    at = map.scriptStarts[static_cast<std::size_t>(n)];
    size = map.scriptEnds[static_cast<std::size_t>(n)] - at;
    return true;
}

}  // namespace nv7
