/*
 * Converts trigger and message records between their binary words and the text form, in both
 * directions. For encoding, RecordEncoder gathers a line's fields into RecordParts in whatever
 * order they come, and Lay then writes them in the fixed order the format needs. For listing,
 * RecordFields turns a parsed record into fields, and ListTriggerRecord encodes that text again to
 * prove it, falling back to the raw words when it differs. The two directions must therefore
 * change together: a part that only one of them knows turns its records into raw listings.
 * Messages are simpler, a packed head word and a Big5 text.
 */
#include "tools/nv7pack/lib/event_records.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/text_codec.h"
#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/event_script_text.h"

namespace nv7::pack {
namespace {

// The index is the group number, and the code below tests these numbers directly (2 is battle-end,
// 4 to 7 are the town groups), so the order must not change.
constexpr std::array<const char*, kEventGroups> kGroupNames = {
    "item-found", "battle-start", "battle-end", "fleet-met", "before-town",
    "in-town",    "at-sea",       "town-visit", "near-town"};
// The index is the position of the list in the condition reference block. In an OR group the same
// index plus one is stored as a member's field.
constexpr std::array<const char*, 6> kExpectations = {"less",        "equal",     "greater",
                                                      "not-greater", "not-equal", "not-less"};
// Runs parallel to kFlagTestBits, and the words of the tests stand in the record in this order.
constexpr std::array<const char*, 4> kFlagTests = {"all", "any", "none", "not-all"};
constexpr std::array<std::uint32_t, 4> kFlagTestBits = {
    trigger_test::kAllSet, trigger_test::kAnySet, trigger_test::kNoneSet, trigger_test::kNotAllSet};
// The index is the mode stored in bits 22-23 of word1. Mode 0 means no date, so its name is empty
// and Date starts its search at 1.
constexpr std::array<const char*, 4> kDateModes = {"", "on", "until", "from"};
// Stands for "any" in the match byte of a town record and in each byte of a date.
constexpr int kAnyField = 255;
// A byte of an enhanced flag-test word that names no flag.
constexpr int kNoFlag = 255;

std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// Gives "[1, 2]", or "[]" for no items, which is the form SplitEventList reads back.
std::string Join(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + items[i];
    return out + "]";
}

// A text that is no known name is read as a number, so expectations past the six names can be
// written too. The result is -1 when it is neither.
int ExpectationOf(std::string_view name) {
    for (std::size_t i = 0; i < kExpectations.size(); ++i) {
        if (name == kExpectations[i]) return static_cast<int>(i);
    }
    return static_cast<int>(ParseEventNumber(name).value_or(-1));
}

// The reverse of ExpectationOf: 1 gives "equal", while 9 has no name and gives "9", which reads
// back as 9.
std::string ExpectationName(int e) {
    return e >= 0 && e < static_cast<int>(kExpectations.size())
               ? kExpectations[static_cast<std::size_t>(e)]
               : std::to_string(e);
}

// The words under construction of one record.
struct RecordParts {
    // The false script id is in bits 0-13, the true script id at kTrueScriptShift, and the state
    // flags in bits between or beside them.
    std::uint32_t word0 = 0;
    // Holds the length in words in bits 0-7, match in 8-15, select in 16-17, entry mode in 18-21
    // and date mode in 22-23. The trigger_test flags say which optional parts follow.
    std::uint32_t word1 = 0;
    int group = 0;
    int match = 0;
    // Says what match is compared with. In the fleet groups 3 means any, and in the town groups 3
    // means that a set of towns follows.
    int select = 0;
    int dateMode = 0;
    // One byte each for year, month, day and tick, with the year in the top byte.
    std::uint32_t date = 0;
    // Kept apart from the two lists, because a record can hold the block with both lists empty.
    bool outcomeLists = false;
    std::vector<std::uint16_t> after;
    std::vector<std::uint16_t> unless;
    // Outcome 0 is the top bit and outcome 3 is bit 28. Battle-end records hold this word even
    // when it is zero.
    std::uint32_t battle = 0;
    bool townSet = false;
    std::vector<std::uint32_t> towns;
    // Optional rather than zero by default: a test word of zero is still a part of the record, and
    // an unset one is not written.
    std::array<std::optional<std::uint32_t>, 4> flags;
    // True when the record has a condition reference block, even one without any conditions.
    bool refs = false;
    std::array<std::vector<std::uint16_t>, 6> lists;
    std::vector<std::vector<std::pair<int, std::uint16_t>>> orGroups;  // (field, condition)
    int refsUnused = 0;
    // Replaces the computed length byte when given; it changes no other word.
    std::optional<int> length;
    // Written after all other parts and counted in the computed length.
    std::vector<std::uint32_t> extra;
};

// Encodes a single record. The parts pile up in m_parts and are never reset, so each record needs
// a new encoder. It keeps references to the layout, the symbols and the error text, which must
// outlive it.
class RecordEncoder {
public:
    RecordEncoder(const SEventFileLayout& layout, const SRecordSymbols& symbols, std::string& error)
        : m_layout(layout), m_symbols(symbols), m_error(error) {}

    // The tokens must hold at least the statement word, the label and the group, as fields are
    // read from the fourth token on. The group has to be known before the fields, because it
    // decides which keys are allowed.
    bool Encode(std::span<const EventToken> tokens, std::vector<std::uint32_t>& words) {
        m_parts.group = TriggerGroupOf(tokens[2].text);
        if (m_parts.group < 0) return Fail("unknown trigger group '" + tokens[2].text + "'");
        m_parts.townSet = false;
        for (const EventToken& t : tokens.subspan(3)) {
            // A raw field stands for the whole record: fields before it are dropped, tokens after
            // it are not read, and Lay is not called.
            if (t.Key() == "raw") return Raw(t.Value(), words);
            if (!(t.HasValue() ? Field(t) : Word(t.text))) return false;
        }
        // Decided after the loop so that towns=[...] and a plain select=3 give the same layout,
        // whatever the order of the fields. Even towns=[] needs its set of zero words.
        if (m_parts.group >= 4 && m_parts.group <= 7 && m_parts.select == 3) m_parts.townSet = true;
        Lay(words);
        return true;
    }

private:
    // Always returns false, so a caller can store the message and give up in one return statement.
    bool Fail(const std::string& message) {
        m_error = message;
        return false;
    }

    bool Raw(std::string_view list, std::vector<std::uint32_t>& words) {
        for (const std::string& item : SplitEventList(list))
            words.push_back(static_cast<std::uint32_t>(ParseEventNumber(item).value_or(0)));
        // The two head words are the least a record can have. The length byte is taken as written
        // and not compared with the number of words.
        return words.size() >= 2 || Fail("a raw record has at least two words");
    }

    bool Word(const std::string& word) {
        RecordParts& p = m_parts;
        if (word == "latched") {
            p.word0 |= trigger_state::kLatched;
        } else if (word == "reserved") {
            // The bit just above the false script id; it is carried through so that a listed
            // record keeps it.
            p.word0 |= 1u << 14;
        } else if (word == "happened") {
            p.word0 |= trigger_state::kHappened;
        } else if (word == "disabled") {
            p.word0 |= trigger_state::kDisabled;
        } else if (word == "rising") {
            p.word1 |= trigger_test::kRisingEdge;
        } else if (word == "once") {
            // The bare word any belongs to the fleet groups and sets only the selector. Town
            // groups write town=any instead, which sets the match byte to 255.
            p.word1 |= trigger_test::kOnce;
        } else if (word == "any" && p.group >= 1 && p.group <= 3) {
            p.select = 3;
        } else if (word == "conditions") {
            p.refs = true;
        } else if (word == "outcome-lists") {
            p.outcomeLists = true;
        } else {
            return Fail("unknown word '" + word + "'");
        }
        return true;
    }

    // Both bounds are allowed values. On failure the error is already set, so callers only need to
    // return false.
    std::optional<long long> Number(std::string_view text, long long low, long long high,
                                    const char* what) {
        const auto v = ParseEventNumber(text);
        if (!v || *v < low || *v > high) {
            Fail(std::string(what) + " is out of range");
            return std::nullopt;
        }
        return v;
    }

    // kGameOverScript is also the highest number accepted. The id is OR-ed into word0, so true=
    // and false= may each stand only once in a line.
    bool ScriptId(std::string_view text, int shift) {
        int id = kGameOverScript;
        if (text != "game-over") {
            const auto v = EventSymbols::Resolve(m_symbols.ids, text);
            if (!v || *v < 0 || *v > kGameOverScript) return Fail("unknown script id");
            id = *v;
        }
        m_parts.word0 |= static_cast<std::uint32_t>(id) << shift;
        return true;
    }

    // Sets selector and match value together, as the value means nothing without its selector. The
    // match value has one byte in word1, hence the limit of 255.
    bool Match(int select, std::string_view value, bool anyAllowed) {
        m_parts.select = select;
        if (anyAllowed && value == "any") {
            m_parts.match = kAnyField;
            return true;
        }
        const auto v = Number(value, 0, 255, "a match value");
        if (!v) return false;
        m_parts.match = static_cast<int>(*v);
        return true;
    }

    // An item none is stored as kNoTrigger and counts as an entry like the others. The same value
    // written as a number is refused, so a real record number cannot be mistaken for it.
    bool Triggers(std::string_view list, std::vector<std::uint16_t>& out) {
        for (const std::string& item : SplitEventList(list)) {
            if (item == "none") {
                out.push_back(kNoTrigger);
                continue;
            }
            const auto v = EventSymbols::Resolve(m_symbols.triggers, item);
            if (!v || *v < 0 || *v >= kNoTrigger) return Fail("unknown trigger '" + item + "'");
            out.push_back(static_cast<std::uint16_t>(*v));
        }
        // Set even for an empty list, so after=[] still produces the block. Each list's count has
        // one byte, which gives the limit of 255.
        m_parts.outcomeLists = true;
        return out.size() <= 255 || Fail("at most 255 records a list");
    }

    bool Date(std::string_view text) {
        const std::size_t colon = text.find(':');
        const std::string_view mode = text.substr(0, colon);
        int m = -1;
        for (int i = 1; i < 4; ++i) {
            if (mode == kDateModes[static_cast<std::size_t>(i)]) m = i;
        }
        // Without a colon the whole text was taken as the mode, so a bare "on" would match; the
        // colon has to be tested as well.
        if (m < 0 || colon == std::string_view::npos)
            return Fail("a date is on|until|from:Y/M/D/T");
        std::string fields(text.substr(colon + 1));
        // With the slashes turned into commas, SplitEventList can take the fields apart.
        std::replace(fields.begin(), fields.end(), '/', ',');
        const std::vector<std::string> parts = SplitEventList(fields);
        if (parts.size() != 4) return Fail("a date has year, month, day and tick");
        std::uint32_t date = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            long long v = 0;
            if (parts[i] == "*") {
                v = kAnyField;
            } else if (parts[i] == "birth" && (i == 1 || i == 2)) {
                // These byte values mean birth in their own fields, so a month written as 12 or a
                // day as 31 encodes the same and is listed as birth.
                v = i == 1 ? 12 : 31;
            } else {
                const auto n = Number(parts[i], 0, 255, "a date field");
                if (!n) return false;
                v = *n;
            }
            date |= static_cast<std::uint32_t>(v) << (24 - 8 * i);
        }
        m_parts.dateMode = m;
        m_parts.date = date;
        return true;
    }

    // With flagMasks each flag is one bit, so [3, 7] gives 0x88. Otherwise the word holds up to
    // four flag numbers, a byte each from the lowest up, and unused bytes are 0xff, so [3, 7]
    // gives 0xffff0703.
    bool FlagTest(int which, std::string_view value) {
        std::uint32_t word = 0;
        if (const auto raw = ParseEventNumber(value); raw && !value.starts_with("[")) {
            word = static_cast<std::uint32_t>(*raw);
        } else {
            const std::vector<std::string> items = SplitEventList(value);
            if (!m_layout.flagMasks) {
                if (items.size() > 4) return Fail("a flag test names at most four flags");
                word = 0xffffffffu;
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                // In the byte form 255 marks an unused place, so the highest flag that can be
                // named is 254.
                const auto flag = Number(items[i], 0, m_layout.flagMasks ? 31 : 254, "a flag");
                if (!flag) return false;
                if (m_layout.flagMasks) {
                    word |= 1u << *flag;
                } else {
                    // The byte is still 0xff from the filling above and must be cleared before the
                    // flag number is OR-ed in.
                    word &= ~(0xffu << (8 * i));
                    word |= static_cast<std::uint32_t>(*flag) << (8 * i);
                }
            }
        }
        m_parts.flags[static_cast<std::size_t>(which)] = word;
        return true;
    }

    // Appends, so a key given twice extends the same list. Conditions are stored as 16-bit numbers
    // and counted in one byte per list.
    bool Conditions(int expectation, std::string_view list) {
        for (const std::string& item : SplitEventList(list)) {
            const auto v = EventSymbols::Resolve(m_symbols.conditions, item);
            if (!v || *v < 0 || *v > 0xffff) return Fail("unknown condition '" + item + "'");
            m_parts.lists[static_cast<std::size_t>(expectation)].push_back(
                static_cast<std::uint16_t>(*v));
        }
        m_parts.refs = true;
        return m_parts.lists[static_cast<std::size_t>(expectation)].size() <= 255 ||
               Fail("at most 255 conditions a list");
    }

    // An item _ keeps a place in the group without a condition. The places matter because each one
    // has its own four bits in the group's first half-word.
    bool OrGroup(std::string_view list) {
        std::vector<std::pair<int, std::uint16_t>> group;
        for (const std::string& item : SplitEventList(list)) {
            if (item == "_") {
                group.emplace_back(0, 0);
                continue;
            }
            const std::size_t colon = item.find(':');
            const auto c = EventSymbols::Resolve(m_symbols.conditions, item.substr(0, colon));
            const int e = colon == std::string::npos ? -1 : ExpectationOf(item.substr(colon + 1));
            // The expectation is stored plus one in four bits, where zero means an empty place, so
            // 14 is the highest that fits.
            if (!c || *c < 0 || *c > 0xffff || e < 0 || e > 14)
                return Fail("an OR member is CONDITION:EXPECTATION");
            group.emplace_back(e + 1, static_cast<std::uint16_t>(*c));
        }
        if (group.empty() || group.size() > 4) return Fail("an OR group has one to four members");
        m_parts.orGroups.push_back(group);
        m_parts.refs = true;
        return true;
    }

    // Reads a KEY=VALUE token. Keys that pick the match value depend on the group: town= sets
    // selector 0 in groups 4 to 8, but only groups 4 to 7 accept town=any.
    bool Field(const EventToken& t) {
        const std::string_view key = t.Key();
        const std::string_view value = t.Value();
        RecordParts& p = m_parts;
        const int g = p.group;
        const bool townGroup = g >= 4 && g <= 7;
        const bool fleetGroup = g >= 1 && g <= 3;
        if (key == "true") return ScriptId(value, trigger_state::kTrueScriptShift);
        if (key == "false") return ScriptId(value, 0);
        if (key == "item" && g == 0) return Match(0, value, false);
        if (key == "town" && g == 8) return Match(0, value, false);
        if (key == "town" && townGroup) return Match(0, value, true);
        if (key == "culture" && townGroup) return Match(1, value, false);
        if (key == "area" && townGroup) return Match(2, value, false);
        if (fleetGroup && (key == "commander" || key == "force" || key == "creature"))
            return Match(key == "commander" ? 0 : key == "force" ? 1 : 2, value, false);
        // Keeps the selector as it is, so match= and select= can come in either order.
        if (key == "match") return Match(p.select, value, false);
        if (key == "select") {
            const auto v = Number(value, 0, 3, "a selector");
            if (v) p.select = static_cast<int>(*v);
            return v.has_value();
        }
        if (key == "towns" && townGroup) {
            p.select = 3;
            for (const std::string& item : SplitEventList(value)) {
                // The limit comes from the size of the set, 32 towns for each word, so Lay cannot
                // index outside it.
                const auto town = Number(item, 0, 32 * m_layout.townSetWords - 1, "a town");
                if (!town) return false;
                p.towns.push_back(static_cast<std::uint32_t>(*town));
            }
            return true;
        }
        if (key == "mode") {
            const auto v = Number(value, 0, 15, "an entry mode");
            // The mode has four bits, 18-21 of word1.
            if (v) p.word1 |= static_cast<std::uint32_t>(*v) << 18;
            return v.has_value();
        }
        if (key == "date") return Date(value);
        if (key == "outcomes" && g == 2) {
            // A plain number gives the whole word, which lets a listing keep bits other than the
            // four outcomes.
            if (const auto raw = ParseEventNumber(value); raw && !value.starts_with("[")) {
                p.battle = static_cast<std::uint32_t>(*raw);
                return true;
            }
            for (const std::string& item : SplitEventList(value)) {
                const auto outcome = Number(item, 0, 3, "an outcome");
                if (!outcome) return false;
                // Outcomes count down from the top bit, so [0, 3] gives 0x90000000.
                p.battle |= 0x80000000u >> *outcome;
            }
            return true;
        }
        if (key == "after") return Triggers(value, p.after);
        if (key == "unless") return Triggers(value, p.unless);
        // any= with a value is a flag test. The bare word any has no value and goes to Word
        // instead.
        for (std::size_t i = 0; i < kFlagTests.size(); ++i) {
            if (key == kFlagTests[i]) return FlagTest(static_cast<int>(i), value);
        }
        for (std::size_t i = 0; i < kExpectations.size(); ++i) {
            if (key == kExpectations[i]) return Conditions(static_cast<int>(i), value);
        }
        if (key == "or") return OrGroup(value);
        if (key == "refs-unused") {
            const auto v = Number(value, 0, 255, "refs-unused");
            if (v) p.refsUnused = static_cast<int>(*v);
            // The byte lies inside the reference block, so naming it brings the block into the
            // record.
            p.refs = true;
            return v.has_value();
        }
        if (key == "length") {
            const auto v = Number(value, 0, 255, "a length");
            if (v) p.length = static_cast<int>(*v);
            return v.has_value();
        }
        if (key == "extra") {
            for (const std::string& item : SplitEventList(value))
                p.extra.push_back(static_cast<std::uint32_t>(ParseEventNumber(item).value_or(0)));
            return true;
        }
        return Fail("'" + std::string(key) + "' is no field of a " + TriggerGroupName(g) +
                    " record");
    }

    // Writes the parts in the order of the format: outcome lists, date, battle outcomes, town set,
    // flag tests, condition references, extra words. It sets the word1 flags on the way, so it
    // must run once, after all fields are read.
    void Lay(std::vector<std::uint32_t>& words) {
        RecordParts& p = m_parts;
        std::vector<std::uint32_t> parts;
        if (p.outcomeLists) {
            p.word1 |= trigger_test::kOutcomeLists;
            // The first half-word has the count of after in its high byte and of unless in its low
            // byte. For after=[4] unless=[9] the halves are 0x0101, 4, 9 and a zero to fill the
            // word, giving 0x00040101 and 0x00000009.
            std::vector<std::uint16_t> halves = {
                static_cast<std::uint16_t>((p.after.size() << 8) | p.unless.size())};
            halves.insert(halves.end(), p.after.begin(), p.after.end());
            halves.insert(halves.end(), p.unless.begin(), p.unless.end());
            if (halves.size() % 2) halves.push_back(0);
            for (std::size_t i = 0; i < halves.size(); i += 2)
                parts.push_back(halves[i] | (static_cast<std::uint32_t>(halves[i + 1]) << 16));
        }
        if (p.dateMode != 0) {
            p.word1 |= static_cast<std::uint32_t>(p.dateMode) << 22;
            parts.push_back(p.date);
        }
        // No flag in word1 announces this word; the group alone does, so every battle-end record
        // must have it.
        if (p.group == 2) parts.push_back(p.battle);
        if (p.townSet) {
            std::vector<std::uint32_t> set(static_cast<std::size_t>(m_layout.townSetWords), 0);
            // The words of the set are stored highest towns first. With two words, town 33 is bit
            // 1 of the first word and town 2 is bit 2 of the last.
            for (std::uint32_t t : p.towns)
                set[static_cast<std::size_t>(m_layout.townSetWords - 1) - t / 32] |= 1u << (t % 32);
            parts.insert(parts.end(), set.begin(), set.end());
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (!p.flags[i]) continue;
            p.word1 |= kFlagTestBits[i];
            parts.push_back(*p.flags[i]);
        }
        if (p.refs) {
            p.word1 |= trigger_test::kConditionRefs;
            const auto& l = p.lists;
            // Eight one-byte counts fill two words: the six lists in the order of kExpectations,
            // the OR groups and the unused byte. With less=[1, 2] equal=[5] the first word is
            // 0x02010000.
            parts.push_back((static_cast<std::uint32_t>(l[0].size()) << 24) |
                            (static_cast<std::uint32_t>(l[1].size()) << 16) |
                            (static_cast<std::uint32_t>(l[2].size()) << 8) |
                            static_cast<std::uint32_t>(l[3].size()));
            parts.push_back((static_cast<std::uint32_t>(l[4].size()) << 24) |
                            (static_cast<std::uint32_t>(l[5].size()) << 16) |
                            (static_cast<std::uint32_t>(p.orGroups.size()) << 8) |
                            static_cast<std::uint32_t>(p.refsUnused));
            std::vector<std::uint16_t> halves;
            for (const auto& list : l)
                halves.insert(halves.end(), list.begin(), list.end());
            for (const auto& group : p.orGroups) {
                // One half-word holds the four places of a group, the first in the top bits, and
                // the conditions of the filled places follow. [3:less, _, 5:equal] gives 0x1020,
                // 3, 5.
                std::uint16_t fields = 0;
                for (std::size_t m = 0; m < group.size(); ++m)
                    fields |= static_cast<std::uint16_t>(group[m].first << (12 - 4 * m));
                halves.push_back(fields);
                for (const auto& member : group) {
                    if (member.first != 0) halves.push_back(member.second);
                }
            }
            // The half-words of all lists and groups run on without gaps; only the end of the
            // block is filled up to a full word.
            if (halves.size() % 2) halves.push_back(0);
            for (std::size_t i = 0; i < halves.size(); i += 2)
                parts.push_back(halves[i] | (static_cast<std::uint32_t>(halves[i + 1]) << 16));
        }
        parts.insert(parts.end(), p.extra.begin(), p.extra.end());
        // Counted in words and including the two head words, so a record without parts has length
        // 2. A length= field takes precedence over the count.
        const int length = p.length.value_or(static_cast<int>(2 + parts.size()));
        p.word1 |= static_cast<std::uint32_t>(length & 0xff) |
                   (static_cast<std::uint32_t>(p.match) << 8) |
                   (static_cast<std::uint32_t>(p.select) << 16);
        words = {p.word0, p.word1};
        words.insert(words.end(), parts.begin(), parts.end());
    }

    const SEventFileLayout& m_layout;
    const SRecordSymbols& m_symbols;
    std::string& m_error;
    RecordParts m_parts;
};

// The fields of a record as the text form says them (references as numbers).
std::string RecordFields(std::span<const std::uint8_t> file, const STriggerRecord& r,
                         const SEventFileLayout& layout, std::uint32_t word0) {
    // The label is always "-", since listings refer to records by number. Values the encoder
    // starts from, such as a script id of zero, are left out.
    std::string out = std::string("trigger - ") + TriggerGroupName(r.group);
    auto script = [](std::uint32_t id) {
        return id == kGameOverScript ? std::string("game-over") : std::to_string(id);
    };
    const std::uint32_t trueId = (word0 >> trigger_state::kTrueScriptShift) & 0x3fff;
    const std::uint32_t falseId = word0 & 0x3fff;
    if (trueId) out += " true=" + script(trueId);
    if (falseId) out += " false=" + script(falseId);
    if (word0 & trigger_state::kLatched) out += " latched";
    if (word0 & (1u << 14)) out += " reserved";
    if (word0 & trigger_state::kHappened) out += " happened";
    if (word0 & trigger_state::kDisabled) out += " disabled";

    const std::uint32_t w = r.word1;
    const int match = trigger_test::MatchValue(w);
    const int select = trigger_test::Selector(w);
    const int g = r.group;
    if (g == 0 || g == 8) {
        out += std::string(g == 0 ? " item=" : " town=") + std::to_string(match);
        // These groups have no key that sets another selector, so a nonzero one is written on its
        // own.
        if (select) out += " select=" + std::to_string(select);
    } else if (g <= 3) {
        static const char* const kKeys[] = {" commander=", " force=", " creature="};
        if (select < 3) {
            out += kKeys[select] + std::to_string(match);
        } else {
            out += " any";
            // The word any leaves the match byte at zero, so another value has to be named.
            if (match) out += " match=" + std::to_string(match);
        }
    } else {
        static const char* const kKeys[] = {" town=", " culture=", " area="};
        if (select < 3) {
            // Only town= understands any; a culture or area of 255 is written as a number.
            out +=
                kKeys[select] + (select == 0 && match == kAnyField ? "any" : std::to_string(match));
        } else {
            std::vector<std::string> towns;
            for (int t = 0; t < 32 * layout.townSetWords; ++t) {
                // The word index counts back from the end of the set, as in Lay, and the towns
                // come out in rising order.
                const std::uint32_t word = ReadU32At(
                    file, r.townSet + 4u * static_cast<unsigned>(layout.townSetWords - 1 - t / 32));
                if (word & (1u << (t % 32))) towns.push_back(std::to_string(t));
            }
            out += " towns=" + Join(towns);
            if (match) out += " match=" + std::to_string(match);
        }
    }
    if (trigger_test::EntryMode(w)) out += " mode=" + std::to_string(trigger_test::EntryMode(w));
    if (const int mode = trigger_test::DateMode(w)) {
        const std::uint32_t d = ReadU32At(file, r.date);
        out += std::string(" date=") + kDateModes[static_cast<std::size_t>(mode)] + ":";
        for (int i = 0; i < 4; ++i) {
            const int v = static_cast<int>((d >> (24 - 8 * i)) & 0xff);
            out += (i ? "/" : "") + (v == kAnyField ? std::string("*")
                                     : (i == 1 && v == 12) || (i == 2 && v == 31)
                                         ? std::string("birth")
                                         : std::to_string(v));
        }
    }
    // Offsets of the parts are from the start of the file, and zero means that the record lacks
    // the part.
    if (r.battle) {
        const std::uint32_t b = ReadU32At(file, r.battle);
        // The list form can express only the top four bits, so a word with others set is written
        // whole.
        if (b & 0x0fffffffu) {
            out += " outcomes=" + Hex(b);
        } else {
            std::vector<std::string> outcomes;
            for (int o = 0; o < 4; ++o) {
                if (b & (0x80000000u >> o)) outcomes.push_back(std::to_string(o));
            }
            out += " outcomes=" + Join(outcomes);
        }
    }
    if (r.outcomes) {
        const std::uint16_t counts = ReadU16At(file, r.outcomes);
        std::vector<std::string> lists[2];
        // Starts past the counts and runs on through both lists, because the second begins where
        // the first ends.
        std::uint32_t p = r.outcomes + 2;
        for (int list = 0; list < 2; ++list) {
            const int n = list == 0 ? counts >> 8 : counts & 0xff;
            for (int i = 0; i < n; ++i, p += 2) {
                const std::uint16_t t = ReadU16At(file, p);
                lists[list].push_back(t == kNoTrigger ? "none" : std::to_string(t));
            }
        }
        // Without this word an empty block would leave no trace in the text and the encoded record
        // would be shorter.
        if (lists[0].empty() && lists[1].empty()) out += " outcome-lists";
        if (!lists[0].empty()) out += " after=" + Join(lists[0]);
        if (!lists[1].empty()) out += " unless=" + Join(lists[1]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (!r.flagTests[i]) continue;
        const std::uint32_t word = ReadU32At(file, r.flagTests[i]);
        std::vector<std::string> flags;
        for (int b = 0; b < (layout.flagMasks ? 32 : 4); ++b) {
            const int v = layout.flagMasks ? ((word >> b) & 1 ? b : -1)
                                           : static_cast<int>((word >> (8 * b)) & 0xff);
            if (layout.flagMasks ? v >= 0 : v != kNoFlag) flags.push_back(std::to_string(v));
            // The list form has no gaps, so reading stops at the first unused byte. A word such as
            // 0xff07ff03 is listed as [3], encodes to 0xffffff03 and so makes ListTriggerRecord
            // choose the raw form.
            if (!layout.flagMasks && v == kNoFlag) break;
        }
        out += std::string(" ") + kFlagTests[i] + "=" + Join(flags);
    }
    if (r.conditions) {
        SConditionRefs refs;
        ParseConditionRefs(file, r.conditions, r.end, refs);
        // This offset moves through the six lists and then the OR groups, so each item must be
        // read exactly once and in this order.
        std::uint32_t p = refs.lists;
        bool any = false;
        for (std::size_t e = 0; e < 6; ++e) {
            std::vector<std::string> list;
            for (int i = 0; i < refs.counts[e]; ++i, p += 2)
                list.push_back(std::to_string(ReadU16At(file, p)));
            if (!list.empty()) {
                out += std::string(" ") + kExpectations[e] + "=" + Join(list);
                any = true;
            }
        }
        for (int group = 0; group < refs.orGroups; ++group) {
            const std::uint16_t fields = ReadU16At(file, p);
            p += 2;
            std::vector<std::string> members;
            for (int m = 0; m < 4; ++m) {
                const int field = (fields >> (12 - 4 * m)) & 0xf;
                // An empty place has no condition behind it, so the offset must not move.
                if (field == 0) {
                    members.push_back("_");
                    continue;
                }
                members.push_back(std::to_string(ReadU16At(file, p)) + ":" +
                                  ExpectationName(field - 1));
                p += 2;
            }
            // Empty places at the end are implied, while those between members must stay to keep
            // the positions. A group with no members at all becomes or=[], which OrGroup refuses,
            // so that record is listed raw.
            while (!members.empty() && members.back() == "_")
                members.pop_back();
            out += " or=" + Join(members);
            any = true;
        }
        const int unused = static_cast<int>(ReadU32At(file, r.conditions + 4) & 0xff);
        if (unused)
            out += " refs-unused=" + std::to_string(unused);
        else if (!any)
            out += " conditions";
    }
    if (w & trigger_test::kRisingEdge) out += " rising";
    if (w & trigger_test::kOnce) out += " once";
    return out;
}

}  // namespace

// Gives -1 for an unknown name, which RecordEncoder reports as an error.
int TriggerGroupOf(std::string_view name) {
    for (std::size_t g = 0; g < kGroupNames.size(); ++g) {
        if (name == kGroupNames[g]) return static_cast<int>(g);
    }
    return -1;
}

const char* TriggerGroupName(int group) {
    return group >= 0 && group < kEventGroups ? kGroupNames[static_cast<std::size_t>(group)] : "?";
}

// The result is valid only when this returns true; after a failure words can hold part of a raw
// record. The error text is written only on failure.
bool EncodeTriggerRecord(std::span<const EventToken> tokens, const SEventFileLayout& layout,
                         const SRecordSymbols& symbols, std::vector<std::uint32_t>& words,
                         std::string& error) {
    words.clear();
    return RecordEncoder(layout, symbols, error).Encode(tokens, words);
}

// Lists one record as fields if they encode to exactly its words, else as raw=[...]. The number of
// words the fields give also shows whether extra= is needed.
std::string ListTriggerRecord(std::span<const std::uint8_t> file, std::uint32_t at, int group,
                              const SEventFileLayout& layout) {
    STriggerRecord record;
    std::vector<std::uint32_t> actual;
    const bool parsed = ParseTriggerRecord(file, at, group, layout, record);
    // When the record cannot be parsed its end is unknown, so just the two head words are listed.
    // The loop also stops at the end of the file.
    const std::uint32_t end = parsed ? record.end : at + 8;
    for (std::uint32_t p = at; p + 4 <= end && p + 4 <= file.size(); p += 4)
        actual.push_back(ReadU32At(file, p));
    std::string raw = std::string("trigger - ") + TriggerGroupName(group) + " raw=";
    std::vector<std::string> hex;
    for (std::uint32_t w : actual)
        hex.push_back(Hex(w));
    raw += Join(hex);
    if (!parsed) return raw;

    std::string line = RecordFields(file, record, layout, actual[0]);
    // The words the fields give; whatever the record holds past them is written as extra words,
    // and a record the fields do not say exactly is written raw.
    const std::map<std::string, int, std::less<>> none;
    // The listing contains numbers only, so empty label tables are enough for encoding it.
    const SRecordSymbols symbols{none, none, none};
    auto encode = [&](const std::string& text, std::vector<std::uint32_t>& words) {
        EventLine parsedLine;
        std::string error;
        return SplitEventLine(text, parsedLine, error) &&
               EncodeTriggerRecord(parsedLine.tokens, layout, symbols, words, error);
    };
    std::vector<std::uint32_t> words;
    // The first trial, with the fields alone. A text the encoder refuses has no use, so the raw
    // form is returned at once.
    if (!encode(line, words)) return raw;
    // The parts stand in the same order in both, so what the fields do not cover is the tail. If
    // the record has 6 words and the fields give 4, the last two become extra words.
    if (words.size() < actual.size()) {
        std::vector<std::string> extra;
        for (std::size_t i = words.size(); i < actual.size(); ++i)
            extra.push_back(Hex(actual[i]));
        line += " extra=" + Join(extra);
    }
    // Compared with the first trial, before extra words are counted. In the example of 6 words
    // against 4, a length byte of 6 is therefore written as length=6 beside extra=.
    if ((words[1] & 0xff) != (actual[1] & 0xff) || words.size() > actual.size())
        line += " length=" + std::to_string(actual[1] & 0xff);
    // The second trial decides: the finished line must give every word of the record, head words
    // included.
    return encode(line, words) && words == actual ? line : raw;
}

// Packs speaker into bits 24-31, kind into 22-23 and place into 20-21 of head, and leaves the low
// 20 bits zero. So speaker=5 kind=1 place=2 gives 0x05600000. Fields left out count as zero, but
// the text is required.
bool EncodeMessageRecord(std::span<const EventToken> tokens, std::uint32_t& head, std::string& big5,
                         std::string& error) {
    head = 0;
    bool haveText = false;
    for (const EventToken& t : tokens.subspan(2)) {
        if (t.quoted) {
            const std::optional<std::string> text = ToBig5(t.text, &error);
            if (!text) return false;
            big5 = *text;
            // Noted separately from big5, so that an empty quoted text still counts as given.
            haveText = true;
            continue;
        }
        const auto v = ParseEventNumber(t.Value());
        const std::string_view key = t.Key();
        if (!v) {
            error = "'" + t.text + "' is no field of a message";
            return false;
        }
        // The ranges match the widths of the bit fields; a larger number would spill into the
        // field above.
        if (key == "speaker" && *v >= 0 && *v <= 255) {
            head |= static_cast<std::uint32_t>(*v) << 24;
        } else if (key == "kind" && *v >= 0 && *v <= 3) {
            head |= static_cast<std::uint32_t>(*v) << 22;
        } else if (key == "place" && *v >= 0 && *v <= 3) {
            head |= static_cast<std::uint32_t>(*v) << 20;
        } else {
            error = "a message takes speaker 0-255, kind and place 0-3";
            return false;
        }
    }
    if (!haveText) error = "a message needs its text";
    return haveText;
}

// The reverse of EncodeMessageRecord; the low 20 bits of head are ignored. It does not test its
// own result, so a text that does not survive the conversion to UTF-8 and back shows only when the
// whole file is compared.
std::string ListMessageRecord(std::uint32_t head, std::string_view big5) {
    return "message - speaker=" + std::to_string(head >> 24) +
           " kind=" + std::to_string((head >> 22) & 3) +
           " place=" + std::to_string((head >> 20) & 3) + " " +
           QuoteEventText(platform::Big5ToUtf8(big5));
}

}  // namespace nv7::pack
