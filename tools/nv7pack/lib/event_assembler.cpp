/*
 * Assembles the lines of an event source into the bytes of the event file and the entries of the
 * script pack. Parse sorts the statements into a Source, NumberEverything settles the numbers
 * behind the labels, and only then are words, scripts and records encoded, since they refer to
 * each other by label. Lay comes last and places the encoded parts behind the header, filling in
 * their offsets. The definitions point into the caller's lines, which must stay unchanged during
 * the run. Faults are gathered in the build, and a build with faults gives no output.
 */
#include "tools/nv7pack/lib/event_assembler.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "game/events/event_check.h"
#include "game/events/event_format.h"
#include "tools/nv7pack/lib/event_records.h"
#include "tools/nv7pack/lib/event_script_text.h"
#include "tools/nv7pack/lib/event_words.h"

namespace nv7::pack {
namespace {

// The next multiple of four: 5 gives 8, and 8 stays 8.
std::uint32_t AlignUp4(std::size_t n) {
    return static_cast<std::uint32_t>((n + 3) & ~std::size_t{3});
}

// One 16-bit entry of the script index: a script of the file or of the pack, named by label or
// number, or a raw value. `frame` and `chain` become the two top bits.
struct IdEntry {
    enum Kind { File, Pack, Raw } kind = File;
    std::string script;
    std::uint16_t raw = 0;
    bool frame = false;
    bool chain = false;
};

// One script id with the neighbouring index entries it takes, the first of them at `at` or, when
// that is not given, at a place NumberEverything finds.
struct IdDef {
    std::string label;
    std::optional<int> at;
    std::vector<IdEntry> entries;
    const EventLine* line = nullptr;
};

// One script with its options. `number` is filled in by NumberDefs when the source gives none.
// `rawEntry` stands for the whole pack entry, header included, and then the command lines are not
// encoded.
struct ScriptDef {
    std::string label;
    bool pack = false;
    std::optional<int> number;
    std::optional<std::array<std::uint32_t, 2>> header;
    std::optional<Bytes> rawEntry;
    std::vector<const EventLine*> lines;
    const EventLine* line = nullptr;
};

// A statement kept for later encoding. The label is empty when the source wrote "-", and such a
// statement can be referred to only by its number.
struct NamedLine {
    std::string label;
    const EventLine* line = nullptr;
};

// Everything Parse collects. The order within messages, conditions and updates is their numbering,
// so nothing may be sorted here later.
struct Source {
    std::optional<EventEdition> edition;
    std::uint16_t revision = 0;
    std::uint16_t mark = kEventFileMark;
    std::array<std::uint32_t, 5> unread{};  // bytes 4, 8, 28, 32, 36
    bool rawFile = false;
    Bytes rawBytes;
    std::vector<NamedLine> records;
    std::vector<NamedLine> messages;
    std::vector<NamedLine> conditions;
    std::vector<NamedLine> updates;
    std::vector<IdDef> ids;
    std::vector<ScriptDef> scripts;
    int indexSize = 0;
};

// In the order of Source::unread: Parse uses the position of the name as the index there.
constexpr std::array<const char*, 5> kUnreadNames = {"unread4", "unread8", "unread28", "unread32",
                                                     "unread36"};

// Serves for one run: the maps and lists grow as the steps go on and are not cleared for another.
class Assembler {
public:
    Assembler(const EventBuildOptions& options, EventBuild& build)
        : m_options(options), m_build(build) {}

    void Run(const std::vector<EventLine>& lines) {
        Parse(lines);
        // A fault in the statements ends the run here, because numbering relies on complete
        // definitions.
        if (!m_build.Ok()) return;
        if (m_source.edition && *m_source.edition != m_options.edition)
            m_build.errors.push_back("the text is for the other edition");
        NumberEverything();
        if (!m_build.Ok()) return;
        EncodeWords();
        // The pack is built from the scripts even when the event file itself is given as raw
        // bytes.
        EncodeScripts();
        if (!m_source.rawFile) {
            EncodeRecords();
            // Lay reads m_recordWords side by side with m_recordOrder and needs all records
            // encoded, so it is left out after a fault.
            if (m_build.Ok()) Lay();
        } else {
            m_build.file = m_source.rawBytes;
        }
        // Lay can report faults too, hence one last test; both outputs are emptied so that no
        // half-built file reaches the caller.
        if (!m_build.Ok()) {
            m_build.file.clear();
            m_build.pack.clear();
        }
    }

private:
    void Error(const EventLine& line, const std::string& message) {
        m_build.errors.push_back(line.where + ": " + message);
    }

    void Parse(const std::vector<EventLine>& lines);
    void ParseId(const EventLine& line);
    void ParseScript(const EventLine& line);
    void NumberEverything();
    void EncodeWords();
    void EncodeScripts();
    void EncodeRecords();
    void Lay();

    const EventBuildOptions& m_options;
    EventBuild& m_build;
    Source m_source;
    EventSymbols m_symbols;
    std::map<std::string, int, std::less<>> m_fileScripts;
    std::map<std::string, int, std::less<>> m_packScripts;
    std::vector<int> m_recordOrder;  // source records by trigger number
    std::vector<std::uint32_t> m_conditionWords;
    std::vector<std::uint32_t> m_updateWords;
    // Keyed by script number, so Lay can see the gaps and read the highest number off the last
    // key.
    std::map<int, Bytes> m_fileScriptBytes;
    std::vector<std::vector<std::uint32_t>> m_recordWords;  // by trigger number
    std::vector<std::uint16_t> m_index;
};

void Assembler::Parse(const std::vector<EventLine>& lines) {
    // Points into m_source.scripts. That holds because no other script is added to the vector
    // until end-script clears it.
    ScriptDef* open = nullptr;
    for (const EventLine& line : lines) {
        // Each line must hold at least one token.
        const std::string& word = line.tokens[0].text;
        // Lines within a script are kept unread for EncodeScripts, so a command that shares its
        // name with a statement is not taken for one.
        if (open != nullptr) {
            if (word == "end-script")
                open = nullptr;
            else
                open->lines.push_back(&line);
            continue;
        }
        // A missing or unreadable number gives nullopt; the branches that ask for one are then
        // passed over and the line ends up as an unknown statement.
        auto number = [&](std::size_t i) -> std::optional<long long> {
            if (line.tokens.size() <= i) return std::nullopt;
            return ParseEventNumber(line.tokens[i].text);
        };
        auto label = [&]() -> std::string {
            return line.tokens.size() > 1 && line.tokens[1].text != "-" ? line.tokens[1].text : "";
        };
        if (word == "edition" && line.tokens.size() == 2) {
            m_source.edition =
                line.tokens[1].text == "base" ? EventEdition::Base : EventEdition::Enhanced;
        } else if (word == "revision" && number(1)) {
            m_source.revision = static_cast<std::uint16_t>(*number(1));
        } else if (word == "mark" && number(1)) {
            m_source.mark = static_cast<std::uint16_t>(*number(1));
        } else if (const auto it = std::find(kUnreadNames.begin(), kUnreadNames.end(), word);
                   it != kUnreadNames.end() && number(1)) {
            m_source.unread[static_cast<std::size_t>(it - kUnreadNames.begin())] =
                static_cast<std::uint32_t>(*number(1));
        } else if (word == "index-size" && number(1)) {
            if (*number(1) < 0 || *number(1) > kGameOverScript)
                Error(line, "index-size is 0-16383");
            // The fault is already noted; the clamp just keeps the later cast and resize within
            // bounds while parsing goes on.
            m_source.indexSize =
                static_cast<int>(std::clamp<long long>(*number(1), 0, kGameOverScript));
        } else if (word == "raw-file") {
            // Must stand before the "bytes" lines, which are accepted only once this is set.
            m_source.rawFile = true;
        } else if (word == "bytes" && m_source.rawFile) {
            for (std::size_t i = 1; i < line.tokens.size(); ++i) {
                const auto v = number(i);
                if (!v || *v < 0 || *v > 255) Error(line, "bytes are 0-255");
                m_source.rawBytes.push_back(static_cast<std::uint8_t>(v.value_or(0)));
            }
        } else if (word == "trigger" && line.tokens.size() >= 3) {
            m_source.records.push_back({label(), &line});
        } else if (word == "message" && line.tokens.size() >= 3) {
            m_source.messages.push_back({label(), &line});
        } else if (word == "condition" && line.tokens.size() >= 3) {
            m_source.conditions.push_back({label(), &line});
        } else if (word == "update" && line.tokens.size() >= 3) {
            m_source.updates.push_back({label(), &line});
        } else if (word == "id" && line.tokens.size() >= 3) {
            ParseId(line);
        } else if (word == "script" && line.tokens.size() >= 3) {
            ParseScript(line);
            // ParseScript adds a definition even when it finds faults, so back() is the script of
            // this line and its commands are not read as statements.
            open = &m_source.scripts.back();
        } else {
            Error(line, "unknown statement '" + word + "'");
        }
    }
    if (open != nullptr) Error(*open->line, "the script has no end-script");
}

// Reads an id's place and entries. "id X @5 file:a then pack:b" takes index entries 5 and 6, the
// first of them with the chain flag.
void Assembler::ParseId(const EventLine& line) {
    IdDef def;
    def.line = &line;
    def.label = line.tokens[1].text == "-" ? "" : line.tokens[1].text;
    for (std::size_t i = 2; i < line.tokens.size(); ++i) {
        std::string t = line.tokens[i].text;
        if (t.starts_with("@")) {
            // An unreadable place becomes -1, which NumberEverything refuses as out of range.
            def.at = static_cast<int>(ParseEventNumber(std::string_view(t).substr(1)).value_or(-1));
            continue;
        }
        if (t == "then") {
            if (def.entries.empty()) {
                Error(line, "'then' follows an entry");
                return;
            }
            // 'then' marks the entry before it, not the one that follows.
            def.entries.back().chain = true;
            continue;
        }
        IdEntry entry;
        // Each suffix is cut out before the kind is read, so their order does not matter:
        // "file:a+chain+frame" sets both flags and leaves "file:a".
        for (const auto& [suffix, flag] :
             {std::pair<const char*, bool*>{"+frame", &entry.frame}, {"+chain", &entry.chain}}) {
            const std::size_t at = t.find(suffix);
            if (at != std::string::npos) {
                *flag = true;
                t.erase(at, std::string_view(suffix).size());
            }
        }
        const std::size_t colon = t.find(':');
        const std::string kind = t.substr(0, colon);
        const std::string rest = colon == std::string::npos ? "" : t.substr(colon + 1);
        if (kind == "file" || kind == "pack") {
            entry.kind = kind == "file" ? IdEntry::File : IdEntry::Pack;
            entry.script = rest;
        } else if (kind == "raw") {
            entry.kind = IdEntry::Raw;
            entry.raw = static_cast<std::uint16_t>(ParseEventNumber(rest).value_or(0));
        } else {
            Error(line, "an id entry is file:SCRIPT, pack:SCRIPT or raw:N");
            return;
        }
        def.entries.push_back(entry);
    }
    if (def.entries.empty()) Error(line, "an id needs an entry");
    m_source.ids.push_back(def);
}

// Notes faults but does not stop at them: the definition must be added in any case, as Parse opens
// it right after this call.
void Assembler::ParseScript(const EventLine& line) {
    ScriptDef def;
    def.line = &line;
    def.label = line.tokens[1].text == "-" ? "" : line.tokens[1].text;
    const std::string& where = line.tokens[2].text;
    if (where != "file" && where != "pack") Error(line, "a script is in the file or the pack");
    def.pack = where == "pack";
    for (std::size_t i = 3; i < line.tokens.size(); ++i) {
        const EventToken& t = line.tokens[i];
        if (t.Key() == "number") {
            // Script numbers are 12 bits of an index entry.
            const auto n = ParseEventNumber(t.Value());
            if (!n || *n < 0 || *n > 0xfff) Error(line, "script numbers are 0-4095");
            def.number = static_cast<int>(std::clamp<long long>(n.value_or(0), 0, 0xfff));
        } else if (t.Key() == "header") {
            const auto parts = SplitEventList(t.Value());
            if (parts.size() != 2) Error(line, "header=A,B");
            def.header = {static_cast<std::uint32_t>(ParseEventNumber(parts.at(0)).value_or(0)),
                          static_cast<std::uint32_t>(
                              ParseEventNumber(parts.size() > 1 ? parts[1] : "0").value_or(0))};
        } else if (t.Key() == "raw-entry") {
            Bytes bytes;
            for (const std::string& b : SplitEventList(t.Value()))
                bytes.push_back(static_cast<std::uint8_t>(ParseEventNumber(b).value_or(0)));
            def.rawEntry = bytes;
        } else {
            Error(line, "unknown script option '" + t.text + "'");
        }
    }
    m_source.scripts.push_back(def);
}

// Numbers from an explicit one or the next free one; labels into the map.
template <class Def, class GetNumber>
void NumberDefs(std::vector<Def*>& defs, std::map<std::string, int, std::less<>>& labels,
                GetNumber number, std::vector<std::string>& errors) {
    // Given numbers are reserved in a first pass, so that a script without one cannot take a
    // number given further down. With 0 and 2 given, the scripts without a number get 1 and 3.
    std::set<int> used;
    for (Def* d : defs) {
        if (number(*d)) used.insert(*number(*d));
    }
    int next = 0;
    for (Def* d : defs) {
        if (!number(*d)) {
            while (used.count(next))
                ++next;
            number(*d) = next;
            used.insert(next);
        }
        if (!d->label.empty() && !labels.emplace(d->label, *number(*d)).second)
            errors.push_back(d->line->where + ": the label '" + d->label + "' is used twice");
    }
}

// Settles all numbers before anything is encoded, so a statement may refer to one that stands
// later in the source. Messages, conditions and updates take their position in the source, which
// is also the order they are written in.
void Assembler::NumberEverything() {
    auto label = [&](const std::vector<NamedLine>& defs,
                     std::map<std::string, int, std::less<>>& map) {
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (!defs[i].label.empty() && !map.emplace(defs[i].label, static_cast<int>(i)).second)
                Error(*defs[i].line, "the label '" + defs[i].label + "' is used twice");
        }
    };
    label(m_source.messages, m_symbols.messages);
    label(m_source.conditions, m_symbols.conditions);
    label(m_source.updates, m_symbols.updates);

    // Trigger numbers count the records group by group, in source order within a group.
    std::vector<std::pair<int, int>> order;
    for (std::size_t i = 0; i < m_source.records.size(); ++i) {
        const int group = TriggerGroupOf(m_source.records[i].line->tokens[2].text);
        if (group < 0) Error(*m_source.records[i].line, "unknown trigger group");
        order.emplace_back(group, static_cast<int>(i));
    }
    // The sort must be stable to keep the source order within a group. Records of groups 2, 0, 2
    // become triggers 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t n = 0; n < order.size(); ++n) {
        m_recordOrder.push_back(order[n].second);
        const NamedLine& def = m_source.records[static_cast<std::size_t>(order[n].second)];
        if (!def.label.empty() &&
            !m_symbols.triggers.emplace(def.label, static_cast<int>(n)).second)
            Error(*def.line, "the label '" + def.label + "' is used twice");
    }

    // The file and the pack count their scripts separately, so each may have a script 0 and a
    // label may occur once in each.
    std::vector<ScriptDef*> file;
    std::vector<ScriptDef*> pack;
    for (ScriptDef& s : m_source.scripts)
        (s.pack ? pack : file).push_back(&s);
    // Returns a reference, because NumberDefs writes the number it picks back into the definition.
    auto scriptNumber = [](ScriptDef& s) -> std::optional<int>& { return s.number; };
    NumberDefs(file, m_fileScripts, scriptNumber, m_build.errors);
    NumberDefs(pack, m_packScripts, scriptNumber, m_build.errors);

    // Script ids: each id takes one index entry per script it runs; 0 is never used.
    std::set<int> usedSlots = {0};
    // Ids with a given place reserve their entries first, so that the search below goes around
    // them.
    for (const IdDef& id : m_source.ids) {
        if (!id.at) continue;
        for (std::size_t i = 0; i < id.entries.size(); ++i)
            usedSlots.insert(*id.at + static_cast<int>(i));
    }
    int next = 1;
    std::size_t slots = static_cast<std::size_t>(std::max(m_source.indexSize, 1));
    std::vector<std::optional<std::uint16_t>> index;
    for (IdDef& id : m_source.ids) {
        int at = id.at.value_or(-1);
        if (!id.at) {
            // An id needs all its entries side by side. With 2 taken, an id of two entries does
            // not fit at 1 and goes to 3 and 4.
            auto fits = [&](int s) {
                for (std::size_t i = 0; i < id.entries.size(); ++i)
                    if (usedSlots.count(s + static_cast<int>(i))) return false;
                return true;
            };
            while (!fits(next))
                ++next;
            at = next;
            for (std::size_t i = 0; i < id.entries.size(); ++i)
                usedSlots.insert(at + static_cast<int>(i));
        }
        // The last entry may be 16382 at most: an id of one entry at 16382 ends at 16383, which
        // still passes, while one of two entries does not.
        if (at <= 0 || at + static_cast<int>(id.entries.size()) > kGameOverScript) {
            Error(*id.line, "script ids are 1-16382");
            continue;
        }
        if (!id.label.empty() && !m_symbols.ids.emplace(id.label, at).second)
            Error(*id.line, "the label '" + id.label + "' is used twice");
        // index-size is a lower limit for the index; an id beyond it makes the index longer.
        slots = std::max(slots, static_cast<std::size_t>(at) + id.entries.size());
        if (index.size() < slots) index.resize(slots);
        for (std::size_t i = 0; i < id.entries.size(); ++i) {
            const IdEntry& e = id.entries[i];
            std::uint16_t value = e.raw;
            if (e.kind != IdEntry::Raw) {
                const auto& map = e.kind == IdEntry::File ? m_fileScripts : m_packScripts;
                const auto n = EventSymbols::Resolve(map, e.script);
                if (!n || *n < 0 || *n > 0xfff) {
                    Error(*id.line, "unknown script '" + e.script + "'");
                    continue;
                }
                // The low 12 bits hold the script number and the bits above them say where it is.
                // Pack script 5 with the chain flag is 0x2005 | 0x8000 = 0xa005.
                value =
                    static_cast<std::uint16_t>(*n | (e.kind == IdEntry::File ? 0x1000 : 0x2000));
            }
            // The flags are added to a raw value as well.
            if (e.frame) value |= 0x4000;
            if (e.chain) value |= 0x8000;
            auto& slot = index[static_cast<std::size_t>(at) + i];
            // Only given places can collide, since the search avoids taken entries. The optional
            // tells an entry filled with 0 from one not filled yet.
            if (slot) Error(*id.line, "two ids share an index entry");
            slot = value;
        }
    }
    // Brings the index to its full length even when the source has no ids; entries no id fills are
    // written as 0.
    index.resize(std::max(index.size(), slots));
    for (const auto& v : index)
        m_index.push_back(v.value_or(0));
}

void Assembler::EncodeWords() {
    auto encode = [&](const std::vector<NamedLine>& defs, WordFamily family,
                      std::vector<std::uint32_t>& out) {
        for (const NamedLine& d : defs) {
            std::uint32_t word = 0;
            std::string error;
            const auto& tokens = d.line->tokens;
            // A lone word=N gives the finished value and goes around the encoder.
            if (tokens.size() == 3 && tokens[2].Key() == "word") {
                word = static_cast<std::uint32_t>(ParseEventNumber(tokens[2].Value()).value_or(0));
            } else if (!EncodeEventWord(family, std::span(tokens).subspan(2), word, error)) {
                Error(*d.line, error);
            }
            // Tests the finished word, so an update given as word=N is checked too.
            if (family == WordFamily::Update && m_options.edition == EventEdition::Enhanced &&
                m_options.refusePartialPersons) {
                if (const int person = PartialPersonGivenItem(word); person >= 0)
                    Error(*d.line, "the update " + PartialPersonItemFault(person));
            }
            // Added even after a fault, so that a word's position stays equal to the number its
            // label stands for.
            out.push_back(word);
        }
    };
    encode(m_source.conditions, WordFamily::Condition, m_conditionWords);
    encode(m_source.updates, WordFamily::Update, m_updateWords);
}

void Assembler::EncodeScripts() {
    for (const ScriptDef& s : m_source.scripts) {
        Bytes commands;
        // Needs the labels settled by NumberEverything. Faults go straight to the build's list.
        if (!s.rawEntry) EncodeEventScript(s.lines, m_symbols, m_options, commands, m_build.errors);
        if (!s.pack) {
            m_fileScriptBytes[*s.number] = commands;
            continue;
        }
        const auto n = static_cast<std::size_t>(*s.number);
        // Grows the pack up to this number; entries skipped on the way stay empty until the loop
        // at the end.
        if (m_build.pack.size() <= n) m_build.pack.resize(n + 1);
        Bytes& entry = m_build.pack[n];
        if (s.rawEntry) {
            // Taken whole: no header is put before it.
            entry = *s.rawEntry;
            continue;
        }
        ByteWriter w(entry);
        // Unless the source gives a header, it is the script's own number and the length of its
        // commands in bytes: script 3 with 8 bytes of commands starts with 3 and 8.
        const auto header = s.header.value_or(std::array<std::uint32_t, 2>{
            static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(commands.size())});
        w.U32le(header[0]);
        w.U32le(header[1]);
        w.Append(commands);
    }
    // A pack entry no script fills is an empty script.
    for (std::size_t n = 0; n < m_build.pack.size(); ++n) {
        if (m_build.pack[n].empty()) {
            ByteWriter w(m_build.pack[n]);
            w.U32le(static_cast<std::uint32_t>(n));
            w.U32le(0);
        }
    }
}

void Assembler::EncodeRecords() {
    const SEventFileLayout& layout =
        m_options.edition == EventEdition::Base ? kBaseEventLayout : kEnhancedEventLayout;
    SRecordSymbols symbols{m_symbols.triggers, m_symbols.conditions, m_symbols.ids};
    // Follows the trigger numbers, not the source, so m_recordWords[n] belongs to
    // m_recordOrder[n]. Lay relies on that pairing.
    for (int source : m_recordOrder) {
        const EventLine& line = *m_source.records[static_cast<std::size_t>(source)].line;
        std::vector<std::uint32_t> words;
        std::string error;
        if (!EncodeTriggerRecord(line.tokens, layout, symbols, words, error)) Error(line, error);
        m_recordWords.push_back(words);
    }
}

// Writes the file front to back: records, index, messages, conditions, updates, scripts. Each
// part's offset goes into the header at the moment the part begins, so the offset must be patched
// before anything of that part is appended.
void Assembler::Lay() {
    Bytes& file = m_build.file;
    // The zeroed header comes first, because the patches overwrite bytes and do not add any.
    file.assign(kEventHeaderSize, 0);
    ByteWriter w(file);
    auto patch16 = [&](std::size_t at, std::uint32_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // Offsets in the header count from the end of the header, not from the start of the file.
    auto body = [&] { return static_cast<std::uint32_t>(file.size() - kEventHeaderSize); };
    patch16(0, m_source.mark);
    patch16(2, m_source.revision);
    w.PatchU32le(4, m_source.unread[0]);
    patch16(8, m_source.unread[1]);
    w.PatchU32le(28, m_source.unread[2]);
    w.PatchU32le(32, m_source.unread[3]);
    w.PatchU32le(36, m_source.unread[4]);

    // Records group after group.
    std::array<int, kEventGroups> counts{};
    std::size_t n = 0;
    for (int g = 0; g < kEventGroups; ++g) {
        // Written for an empty group as well, which then has a count of 0 and the same offset as
        // the group after it.
        w.PatchU32le(40 + 4u * g, body());
        // One pass is enough because m_recordOrder is sorted by group; n runs on from one group to
        // the next.
        while (n < m_recordOrder.size() &&
               TriggerGroupOf(m_source.records[static_cast<std::size_t>(m_recordOrder[n])]
                                  .line->tokens[2]
                                  .text) == g) {
            for (std::uint32_t word : m_recordWords[n])
                w.U32le(word);
            ++counts[static_cast<std::size_t>(g)];
            ++n;
        }
        patch16(10 + 2u * g, static_cast<std::uint32_t>(counts[static_cast<std::size_t>(g)]));
    }
    auto section = [&](int k) { w.PatchU32le(76 + 4u * k, body()); };
    // Index entries are two bytes wide, so an odd number of them would leave the next part off a
    // four-byte boundary. The gap is filled with zeros.
    auto pad = [&] { file.resize(kEventHeaderSize + AlignUp4(body()), 0); };

    section(0);
    for (std::uint16_t e : m_index)
        w.U16le(e);
    pad();

    section(1);
    const std::size_t table = file.size();
    // Room for one offset per message, patched as the messages are laid behind it.
    file.resize(table + 4 * m_source.messages.size(), 0);
    for (std::size_t i = 0; i < m_source.messages.size(); ++i) {
        // Counted from the start of this table, unlike the offsets in the header. With two
        // messages the first offset is 8; if that message has a text of 3 bytes, it takes 4 + 3 +
        // 1 and the second is at 16.
        w.PatchU32le(table + 4 * i, static_cast<std::uint32_t>(file.size() - table));
        std::uint32_t head = 0;
        std::string text;
        std::string error;
        if (!EncodeMessageRecord(m_source.messages[i].line->tokens, head, text, error))
            Error(*m_source.messages[i].line, error);
        w.U32le(head | 4u);
        w.Append(text);
        // The text ends with a zero byte, and padding brings the next message to a four-byte
        // boundary.
        w.U8(0);
        pad();
    }

    section(2);
    for (std::uint32_t word : m_conditionWords)
        w.U32le(word);
    section(3);
    for (std::uint32_t word : m_updateWords)
        w.U32le(word);

    section(4);
    // One more than the highest script number, so the table has a place for each number up to it,
    // gaps included.
    const int scripts = m_fileScriptBytes.empty() ? 0 : m_fileScriptBytes.rbegin()->first + 1;
    const std::size_t scriptTable = file.size();
    file.resize(scriptTable + 4u * static_cast<std::size_t>(scripts), 0);
    for (int s = 0; s < scripts; ++s) {
        // As with the messages, the offset counts from the start of the script table.
        w.PatchU32le(scriptTable + 4u * static_cast<std::size_t>(s),
                     static_cast<std::uint32_t>(file.size() - scriptTable));
        const auto it = m_fileScriptBytes.find(s);
        // A script number no script fills ends at once.
        const Bytes bytes = it != m_fileScriptBytes.end() ? it->second : Bytes{0, 0, 0, 0};
        w.Append(bytes);
        pad();
    }
}

}  // namespace

// The assembler lives for this one call, so its pointers into `lines` do not outlast it. The
// caller must look at the build's errors: with faults both outputs are empty.
EventBuild AssembleEvents(const std::vector<EventLine>& lines, const EventBuildOptions& options) {
    EventBuild build;
    Assembler(options, build).Run(lines);
    return build;
}

EventBuild AssembleEventFile(const std::filesystem::path& path, const EventBuildOptions& options) {
    std::vector<EventLine> lines;
    EventBuild build;
    // When the source cannot be read, the build returned holds the reader's errors and nothing is
    // assembled.
    if (!ReadEventSource(path, lines, build.errors)) return build;
    return AssembleEvents(lines, options);
}

// Works as AssembleEventFile does, with the lines taken from memory.
EventBuild AssembleEventText(std::string_view text, const EventBuildOptions& options) {
    std::vector<EventLine> lines;
    EventBuild build;
    if (!ReadEventSourceText(text, "text", lines, build.errors)) return build;
    return AssembleEvents(lines, options);
}

}  // namespace nv7::pack
