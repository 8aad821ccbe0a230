// The listing of an event file and its script pack in the text form. Each record and script is
// listed by its fields and commands when they say it exactly, else by its raw words; a file
// whose layout the text form cannot follow (gaps, parts in another order) is listed byte by byte.
// The listing is assembled once more and compared with the file, so that it always builds back
// to the same bytes.
#include <algorithm>
#include <cstdio>

#include "game/events/event_format.h"
#include "platform/text_codec.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/event_records.h"
#include "tools/nv7pack/lib/event_script_text.h"
#include "tools/nv7pack/lib/event_words.h"

namespace nv7::pack {
namespace {

// This count only shapes the listing; the bytes statements are split into lines of up to sixteen
// values.
constexpr std::size_t kBytesPerLine = 16;
// A pack entry normally opens with two 32-bit words, its number in the pack and the count of bytes
// that follow them.
constexpr std::size_t kPackHeaderBytes = 8;

std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

const SEventFileLayout& LayoutOf(EventEdition edition) {
    return edition == EventEdition::Base ? kBaseEventLayout : kEnhancedEventLayout;
}

std::string EditionLine(EventEdition edition) {
    return edition == EventEdition::Base ? "edition base\n" : "edition enhanced\n";
}

// A script's commands, or its raw words when the commands do not say it exactly.
std::string ScriptBody(std::span<const std::uint8_t> bytes, EventEdition edition) {
    // The commands are a trial: they are parsed and encoded again, and kept only if the result
    // equals the script's bytes in length and content.
    std::vector<std::string> lines = ListEventScript(bytes, edition);
    // Sized once before the loop, because pointers holds addresses of its elements and a growing
    // vector would leave them dangling.
    std::vector<EventLine> parsed(lines.size());
    std::vector<const EventLine*> pointers;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        ok = SplitEventLine(lines[i], parsed[i], error) && ok;
        parsed[i].where = "listing";
        pointers.push_back(&parsed[i]);
    }
    Bytes again;
    std::vector<std::string> errors;
    EventBuildOptions options;
    options.edition = edition;
    options.refusePartialPersons = false;
    // A listing refers to everything by number, so the trial encoding needs no labels.
    const EventSymbols none;
    if (!ok || !EncodeEventScript(pointers, none, options, again, errors) ||
        !std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        lines.clear();
        std::size_t at = 0;
        // Words are little-endian and an odd last byte gets its own statement: 34 12 9a becomes
        // "word 0x1234" and "byte 0x9a". The test is at + 1 < size, since size - 1 would wrap
        // round for an empty script.
        for (; at + 1 < bytes.size(); at += 2)
            lines.push_back("word " + Hex(bytes[at] | (bytes[at + 1] << 8)));
        if (at < bytes.size()) lines.push_back("byte " + Hex(bytes[at]));
    }
    std::string out;
    for (const std::string& line : lines)
        out += "  " + line + "\n";
    return out;
}

std::string PackScripts(std::span<const Bytes> pack, EventEdition edition) {
    std::string out;
    for (std::size_t n = 0; n < pack.size(); ++n) {
        const Bytes& entry = pack[n];
        out += "script - pack number=" + std::to_string(n);
        // An entry too short to hold the two header words has no script to decode, so its bytes
        // are kept as a list, which is empty for an empty entry.
        if (entry.size() < kPackHeaderBytes) {
            std::string bytes;
            for (std::uint8_t b : entry)
                bytes += (bytes.empty() ? "" : ",") + Hex(b);
            out += " raw-entry=[" + bytes + "]\nend-script\n";
            continue;
        }
        const std::uint32_t first = ReadU32At(entry, 0);
        const std::uint32_t second = ReadU32At(entry, 4);
        // The header is written out only when it differs from what number and size give. Entry 2
        // with 20 bytes and the header 2, 12 needs no header field.
        if (first != n || second != entry.size() - kPackHeaderBytes)
            out += " header=" + Hex(first) + "," + Hex(second);
        out +=
            "\n" + ScriptBody(std::span(entry).subspan(kPackHeaderBytes), edition) + "end-script\n";
    }
    return out;
}

// The fallback form. Only the event file is given as bytes; the pack's scripts are still listed
// one by one, each with its own fallback in ScriptBody.
std::string RawListing(std::span<const std::uint8_t> file, std::span<const Bytes> pack,
                       EventEdition edition) {
    std::string out = EditionLine(edition) + "raw-file\n";
    for (std::size_t i = 0; i < file.size(); i += kBytesPerLine) {
        out += "bytes";
        for (std::size_t j = i; j < std::min(file.size(), i + kBytesPerLine); ++j)
            out += " " + Hex(file[j]);
        out += "\n";
    }
    return out + PackScripts(pack, edition);
}

// Returns an empty string when the file cannot be mapped, which ListEventFile takes as the sign to
// use the raw form. A mapped file never gives an empty string, as the edition line is there.
std::string StructuredListing(std::span<const std::uint8_t> file, std::span<const Bytes> pack,
                              EventEdition edition) {
    const SEventFileLayout& layout = LayoutOf(edition);
    SEventFileMap map;
    std::string fault;
    if (!MapEventFile(file, layout, map, fault)) return {};
    std::string out = EditionLine(edition);
    out += "revision " + std::to_string(map.revision) + "\n";
    if (map.mark != kEventFileMark) out += "mark " + Hex(map.mark) + "\n";
    const std::pair<const char*, std::uint32_t> unread[] = {{"unread4", ReadU32At(file, 4)},
                                                            {"unread8", ReadU16At(file, 8)},
                                                            {"unread28", ReadU32At(file, 28)},
                                                            {"unread32", ReadU32At(file, 32)},
                                                            {"unread36", ReadU32At(file, 36)}};
    for (const auto& [name, value] : unread) {
        // Zero is left out to keep the listing short; the comparison in ListEventFile would catch
        // a value lost this way.
        if (value) out += std::string(name) + " " + Hex(value) + "\n";
    }
    // Stated outright because empty index entries are skipped below, and without it empty entries
    // at the end of the index would be lost.
    out += "index-size " + std::to_string(map.scriptIds) + "\n";
    // Records are written in group order and in number order within a group, since other records
    // refer to them by number.
    for (int g = 0; g < kEventGroups; ++g) {
        const int first = map.groupFirst[static_cast<std::size_t>(g)];
        for (int n = first; n < first + map.groupCount[static_cast<std::size_t>(g)]; ++n) {
            out += "# trigger " + std::to_string(n) + "\n";
            out +=
                ListTriggerRecord(file, map.records[static_cast<std::size_t>(n)], g, layout) + "\n";
        }
    }
    for (int id = 0; id < map.scriptIds; ++id) {
        // Bits 12-13 choose the source and the low 12 bits the script, so 0x5003 is file:3+frame.
        // Any other source keeps all 14 low bits as raw: 0x3005 becomes raw:0x3005.
        const std::uint16_t e = ReadU16At(file, map.sections[0].begin + 2u * id);
        if (e == 0) continue;
        const int source = (e >> 12) & 3;
        std::string entry = source == 1   ? "file:" + std::to_string(e & 0xfff)
                            : source == 2 ? "pack:" + std::to_string(e & 0xfff)
                                          : "raw:" + Hex(e & 0x3fff);
        if (e & 0x4000) entry += "+frame";
        if (e & 0x8000) entry += "+chain";
        out += "id - @" + std::to_string(id) + " " + entry + "\n";
    }
    for (int m = 0; m < map.messages; ++m) {
        std::uint32_t record = 0;
        std::uint32_t text = 0;
        // Only the top 12 bits of the record's first word are message fields, so the low 20 are
        // masked off before listing. The text runs up to its zero byte.
        FindEventMessage(file, map, m, record, text);
        const auto* chars = reinterpret_cast<const char*>(file.data()) + text;
        out += "# message " + std::to_string(m) + "\n" +
               ListMessageRecord(ReadU32At(file, record) & 0xfff00000u, chars) + "\n";
    }
    // Conditions and updates are 32-bit words without labels. Their order gives them their
    // numbers, and the number after each is a comment for the reader.
    for (int c = 0; c < map.conditions; ++c) {
        out += "condition - " +
               DecodeEventWord(WordFamily::Condition,
                               ReadU32At(file, map.sections[2].begin + 4u * c)) +
               "  # " + std::to_string(c) + "\n";
    }
    for (int u = 0; u < map.updates; ++u) {
        out +=
            "update - " +
            DecodeEventWord(WordFamily::Update, ReadU32At(file, map.sections[3].begin + 4u * u)) +
            "  # " + std::to_string(u) + "\n";
    }
    for (int s = 0; s < map.scripts; ++s) {
        const std::uint32_t at = map.scriptStarts[static_cast<std::size_t>(s)];
        const std::uint32_t end = map.scriptEnds[static_cast<std::size_t>(s)];
        out += "script - file number=" + std::to_string(s) + "\n" +
               ScriptBody(file.subspan(at, end - at), edition) + "end-script\n";
    }
    return out + PackScripts(pack, edition);
}

}  // namespace

// Tries the structured form and returns it only if it builds back to the same file and pack. A
// file that cannot be mapped and one whose structured listing differs both end in the raw form.
std::string ListEventFile(std::span<const std::uint8_t> file, std::span<const Bytes> pack,
                          EventEdition edition) {
    const std::string text = StructuredListing(file, pack, edition);
    if (!text.empty()) {
        EventBuildOptions options;
        options.edition = edition;
        options.refusePartialPersons = false;
        const EventBuild again = AssembleEventText(text, options);
        // The form of std::equal with both ends also compares the lengths, so a build that is a
        // mere prefix of the file does not pass.
        const bool sameFile =
            std::equal(again.file.begin(), again.file.end(), file.begin(), file.end());
        // The sizes are compared first because this form of std::equal takes the second range's
        // length on trust.
        const bool samePack = again.pack.size() == pack.size() &&
                              std::equal(again.pack.begin(), again.pack.end(), pack.begin());
        if (again.Ok() && sameFile && samePack) return text;
    }
    return RawListing(file, pack, edition);
}

}  // namespace nv7::pack
