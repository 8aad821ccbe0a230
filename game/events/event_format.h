#pragma once
// The layout of a hero's event file and the one check of it. Event files are outside input: a
// file is mapped once when it is opened, and a file that fails the check counts as missing.
// What the map holds has been checked: every trigger record lies inside the file with each
// record part inside the record; every section and every message record with its text lies
// inside the file. Indices into the sections (script ids, message, condition, update and
// script numbers) are checked where they are used.
//
// File (little-endian; body offsets count from byte 96):
//   0 u16 mark 0x4557, 2 u16 revision, 4-9 not read, 10 nine u16 record counts of groups 0-8,
//   28-39 not read, 40 nine u32 body offsets of each group's first record, 76 five u32 body
//   offsets of sections 0-4, 96 the body.
// Sections: 0 the script index (u16 per script id), 1 the message table (u32 offsets from the
// table to message records), 2 conditions (u32 each), 3 world updates (u32 each), 4 the script
// table (u32 offsets from the table to scripts).
//
// The check does not depend on the edition the program is built for, so that the data kit can
// check either edition's files: the layout says what differs.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "edition/edition.h"

namespace nv7 {

inline constexpr std::uint16_t kEventFileMark = 0x4557;
inline constexpr std::uint32_t kEventHeaderSize = 96;
inline constexpr int kEventGroups = 9;
inline constexpr int kEventSections = 5;
// An outcome-list entry that names no record.
inline constexpr std::uint16_t kNoTrigger = 0xffff;
// The script id that ends the game.
inline constexpr int kGameOverScript = 0x3fff;

// What differs between the editions' files.
struct SEventFileLayout {
    bool testsMark = true;               // the enhanced edition tests the first u16
    int townSetWords = 4;                // words of a trigger's town set
    bool flagMasks = false;              // the base edition's flag tests are flag masks
    bool curtainSweep = true;            // display sub-operation 10 exists
    bool townUpdatesOnlyShares = false;  // the base edition's town update has sub-kinds 0-1
};
inline constexpr SEventFileLayout kEnhancedEventLayout{true, edition::enhanced::kEventTownSetWords,
                                                       false, true, false};
inline constexpr SEventFileLayout kBaseEventLayout{false, edition::base::kEventTownSetWords, true,
                                                   false, true};
#if defined(NV7_EDITION)
inline constexpr const SEventFileLayout& kEditionEventLayout =
    edition::kIsBase ? kBaseEventLayout : kEnhancedEventLayout;
#endif

// Word 0 of a trigger record: its state and scripts.
namespace trigger_state {
inline constexpr std::uint32_t kFalseScript = 0x3fff;  // bits 0-13
inline constexpr std::uint32_t kLatched = 1u << 15;
inline constexpr int kTrueScriptShift = 16;  // bits 16-29
inline constexpr std::uint32_t kHappened = 1u << 30;
inline constexpr std::uint32_t kDisabled = 1u << 31;
}  // namespace trigger_state

// Word 1 of a trigger record: what it tests.
namespace trigger_test {
inline constexpr std::uint32_t kOutcomeLists = 1u << 24;
inline constexpr std::uint32_t kConditionRefs = 1u << 25;
inline constexpr std::uint32_t kNotAllSet = 1u << 26;
inline constexpr std::uint32_t kNoneSet = 1u << 27;
inline constexpr std::uint32_t kAnySet = 1u << 28;
inline constexpr std::uint32_t kAllSet = 1u << 29;
inline constexpr std::uint32_t kRisingEdge = 1u << 30;
inline constexpr std::uint32_t kOnce = 1u << 31;
inline constexpr int Length(std::uint32_t w) {
    return static_cast<int>(w & 0xff);
}
inline constexpr int MatchValue(std::uint32_t w) {
    return static_cast<int>((w >> 8) & 0xff);
}
inline constexpr int Selector(std::uint32_t w) {
    return static_cast<int>((w >> 16) & 3);
}
inline constexpr int EntryMode(std::uint32_t w) {
    return static_cast<int>((w >> 18) & 0xf);
}
inline constexpr int DateMode(std::uint32_t w) {
    return static_cast<int>((w >> 22) & 3);
}
}  // namespace trigger_test

// Little-endian reads; the caller has checked that the bytes lie inside the span.
inline std::uint16_t ReadU16At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t ReadU32At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Whether `count` bytes from `at` lie inside a span of `size` bytes.
inline bool FitsIn(std::size_t size, std::uint64_t at, std::uint64_t count) {
    return at <= size && count <= size - at;
}

// The condition reference block of a trigger record: a list of conditions for each expectation
// kind 0-5 (every one must meet it), then OR groups (one member of each must meet its own).
struct SConditionRefs {
    std::array<int, 6> counts{};
    int orGroups = 0;
    std::uint32_t lists = 0;   // the u16 condition numbers of the six lists
    std::uint32_t groups = 0;  // the first OR group
    std::uint32_t end = 0;     // after the block and its padding
};

// One trigger record, its parts found (absolute offsets in the file; 0 for a part it lacks).
struct STriggerRecord {
    int group = 0;
    std::uint32_t at = 0;
    std::uint32_t word1 = 0;
    std::uint32_t end = 0;
    std::uint32_t outcomes = 0;
    std::uint32_t date = 0;
    std::uint32_t battle = 0;
    std::uint32_t townSet = 0;
    // Flag-test words in the order all set, any set, none set, not all set.
    std::array<std::uint32_t, 4> flagTests{};
    std::uint32_t conditions = 0;
};

struct SEventSection {
    std::uint32_t begin = 0;  // absolute offsets in the file
    std::uint32_t end = 0;
};

// What the check learned of a file.
struct SEventFileMap {
    std::uint16_t mark = 0;
    std::uint16_t revision = 0;
    std::array<int, kEventGroups> groupFirst{};  // trigger number of each group's first record
    std::array<int, kEventGroups> groupCount{};
    std::vector<std::uint32_t> records;  // absolute offset of each record, by trigger number
    std::array<SEventSection, kEventSections> sections{};
    int scriptIds = 0;                        // entries of the script index
    int messages = 0;                         // entries of the message table
    int conditions = 0;                       // entries of the condition table
    int updates = 0;                          // entries of the update table
    int scripts = 0;                          // entries of the script table
    std::vector<std::uint32_t> scriptStarts;  // absolute, in table order
    std::vector<std::uint32_t> scriptEnds;    // each at the next script's start or the table's end

    int RecordCount() const { return static_cast<int>(records.size()); }
};

// Finds the parts of the record at `at` of group `group`; false when the record or a part of it
// does not lie inside the record's length and the file.
bool ParseTriggerRecord(std::span<const std::uint8_t> file, std::uint32_t at, int group,
                        const SEventFileLayout& layout, STriggerRecord& out);
// The condition reference block at `at`, which must end by `limit`.
bool ParseConditionRefs(std::span<const std::uint8_t> file, std::uint32_t at, std::uint32_t limit,
                        SConditionRefs& out);

// Maps and checks a file. False with the fault in words (for the report naming the file) when
// the file cannot be used. A wrong mark alone does not fail the check.
bool MapEventFile(std::span<const std::uint8_t> file, const SEventFileLayout& layout,
                  SEventFileMap& map, std::string& fault);

// The absolute offset of message m's record and of its text; false outside the table.
bool FindEventMessage(std::span<const std::uint8_t> file, const SEventFileMap& map, int m,
                      std::uint32_t& record, std::uint32_t& text);
// The absolute offset and the size of script n of section 4: a script ends where the next one
// in the file begins, the last at the end of the table. False outside the table.
bool FindEventScript(const SEventFileMap& map, int n, std::uint32_t& at, std::uint32_t& size);

}  // namespace nv7
