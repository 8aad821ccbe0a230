/*
 * Turns the UTF-8 texts of an edition into the unpacked blocks of the message file, and into C++
 * source for the table of message offsets. BuildMessageFile runs the chain: read the texts, parse
 * them, refuse what Big5 cannot hold, convert, then lay out in the blocks a MessageGeometry
 * describes. The resulting MessageFile feeds both WriteMessagePack and MessageOffsetsSource, so
 * pack and table must come from the same one to agree. Failures come back as false with a reason
 * in `error`, to which each caller adds the file's path.
 */
#include "tools/nv7pack/lib/message_writer.h"

#include <algorithm>
#include <charconv>

#include "core/message_blocks.h"
#include "platform/file.h"
#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::pack {

namespace {

// Copies all rows but the closing one. Writing the bound as i + 1 < size also keeps an empty table
// from wrapping the unsigned size below zero.
template <class Table>
std::vector<MessageGeometry::Block> BlocksOf(const Table& table) {
    std::vector<MessageGeometry::Block> blocks;
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
        blocks.push_back({table[i].firstMessage, table[i].size});
    return blocks;
}

// Sets `ok` to false on an unknown escape or a lone backslash at the end. After an unknown escape
// the loop goes on, but nothing sets `ok` back to true, so the caller needs to test it just once
// at the end.
std::string Unescape(std::string_view text, bool& ok) {
    std::string out;
    ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            ok = false;
            break;
        }
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                ok = false;
                break;
        }
    }
    return out;
}

}  // namespace

MessageGeometry EnhancedMessageGeometry() {
    MessageGeometry g;
    g.edition = "enhanced";
    g.messageCount = edition::enhanced::kMessageCount;
    g.blocks = BlocksOf(edition::enhanced::kMessageBlocks);
    // Where the program's table puts the first messages of the first and the last block.
    g.fixedOffsets = {{0, 0},    {1, 32},   {2, 64},    {3, 100},  {4, 136},
                      {4026, 0}, {4027, 8}, {4028, 20}, {4029, 32}};
    return g;
}

MessageGeometry BaseMessageGeometry() {
    MessageGeometry g;
    g.edition = "base";
    g.messageCount = edition::base::kMessageCount;
    g.blocks = BlocksOf(edition::base::kMessageBlocks);
    return g;
}

bool ParseMessageTexts(std::string_view file, int count, std::vector<std::string>& texts,
                       std::string& error) {
    texts.clear();
    int lineNumber = 0;
    while (!file.empty()) {
        // Without a further newline, find gives npos and min turns that into the rest of the file,
        // so a last line without a line break still counts.
        const std::size_t end = std::min(file.find('\n'), file.size());
        std::string_view line = file.substr(0, end);
        file.remove_prefix(std::min(end + 1, file.size()));
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // what an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t tab = line.find('\t');
        int id = -1;
        const auto [idEnd, idError] =
            std::from_chars(line.data(), line.data() + std::min(tab, line.size()), id);
        // The order of the tests matters: line.data() + tab may only be formed once a tab is known
        // to exist. The last test refuses anything between the digits and the tab, so "12x<TAB>"
        // fails though 12 was parsed.
        if (tab == std::string_view::npos || idError != std::errc() || idEnd != line.data() + tab) {
            error = where + "expected ID<TAB>TEXT";
            return false;
        }
        // The number of texts stored so far is the next id due, which catches gaps and duplicates
        // alike: ids 0, 1, 3 stop with "message 3 where 2 was due".
        if (id != static_cast<int>(texts.size())) {
            error = where + "message " + std::to_string(id) + " where " +
                    std::to_string(texts.size()) + " was due";
            return false;
        }
        bool ok = true;
        texts.push_back(Unescape(line.substr(tab + 1), ok));
        if (!ok) {
            error = where + "a backslash must be followed by n, t or another backslash";
            return false;
        }
    }
    // The ids are known to run on without gaps here, so this catches a file that ends early or
    // goes on past the last message.
    if (static_cast<int>(texts.size()) != count) {
        error = "holds " + std::to_string(texts.size()) + " messages, not " + std::to_string(count);
        return false;
    }
    return true;
}

std::vector<std::string> UnencodableMessages(std::string_view file,
                                             std::span<const std::string> texts) {
    std::vector<std::string> problems;
    for (std::size_t id = 0; id < texts.size(); ++id) {
        std::string refusal;
        if (!ToBig5(texts[id], &refusal))
            problems.push_back(std::string(file) + ": message " + std::to_string(id) + " " +
                               refusal);
    }
    return problems;
}

bool LayOutMessages(const MessageGeometry& geometry, std::span<const std::string> big5Texts,
                    MessageFile& out, std::string& error) {
    // `out` is cleared first and filled as the blocks go, so after a failure it may hold some of
    // them and must not be used.
    out = {};
    if (static_cast<int>(big5Texts.size()) != geometry.messageCount) {
        error = "wrong number of texts";
        return false;
    }
    out.offsets.assign(big5Texts.size(), 0);
    for (std::size_t b = 0; b < geometry.blocks.size(); ++b) {
        const auto& block = geometry.blocks[b];
        const std::size_t first = block.firstMessage;
        // A block's messages end where the next block's begin; the last block runs to the message
        // count.
        const std::size_t end = b + 1 < geometry.blocks.size()
                                    ? geometry.blocks[b + 1].firstMessage
                                    : static_cast<std::size_t>(geometry.messageCount);
        Bytes data;
        for (std::size_t id = first; id < end; ++id) {
            const auto fixed =
                std::find_if(geometry.fixedOffsets.begin(), geometry.fixedOffsets.end(),
                             [&](const auto& f) { return f.first == static_cast<int>(id); });
            if (fixed != geometry.fixedOffsets.end()) {
                // The earlier messages may end at or before the fixed offset, never past it. With
                // message 1 fixed at 32, message 0 has 32 bytes including its terminator, so its
                // text may take 31; the gap after a shorter one is filled with zeros.
                if (data.size() > fixed->second) {
                    error = "message " + std::to_string(id - 1) + " is too long for message " +
                            std::to_string(id) + " to start at " + std::to_string(fixed->second);
                    return false;
                }
                data.resize(fixed->second, 0);
            }
            const std::string& text = big5Texts[id];
            // Zero is the terminator, so one inside the text would end the message early.
            if (text.find('\0') != std::string::npos) {
                error = "message " + std::to_string(id) + " holds a zero byte";
                return false;
            }
            out.offsets[id] = static_cast<std::uint32_t>(data.size());
            data.insert(data.end(), text.begin(), text.end());
            data.push_back(0);
            // Rounds up to the next multiple of four: a text of 5 bytes is 6 with its zero and
            // takes 8, and an empty text still takes 4. The next message's offset is therefore
            // aligned as well.
            data.resize((data.size() + 3) & ~std::size_t{3}, 0);
        }
        // Checked before the resize below, which would otherwise cut off the messages that do not
        // fit.
        if (data.size() > block.size) {
            error = "block " + std::to_string(b) + " needs " + std::to_string(data.size()) +
                    " bytes but has " + std::to_string(block.size);
            return false;
        }
        data.resize(block.size, 0);
        out.blocks.push_back(std::move(data));
    }
    return true;
}

bool BuildMessageFile(const std::filesystem::path& worlddata, const MessageGeometry& geometry,
                      MessageFile& out, std::string& error) {
    const auto path = worlddata / "messages" / (std::string(geometry.edition) + ".txt");
    std::string file;
    if (!platform::ReadWholeFile(path, file)) {
        error = "cannot read " + path.string();
        return false;
    }
    std::vector<std::string> texts;
    if (!ParseMessageTexts(file, geometry.messageCount, texts, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    // All texts are checked before any is converted, so one run names every message that has to be
    // changed.
    const std::vector<std::string> refused = UnencodableMessages(path.string(), texts);
    if (!refused.empty()) {
        error.clear();
        for (const std::string& problem : refused)
            error += (error.empty() ? "" : "\n") + problem;
        return false;
    }
    // From here on `texts` holds Big5 in place of UTF-8, which is what LayOutMessages measures and
    // copies.
    for (std::string& text : texts)
        text = ToBig5(text).value_or(std::string());
    if (!LayOutMessages(geometry, texts, out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

// The literal table is counted over the very blocks being packed. The other options keep their
// defaults, so the parse is the greedy one with lazy matching.
Bytes WriteMessagePack(const MessageFile& file) {
    LW2PackOptions options;
    options.literals = FrequencyLiteralTable(file.blocks);
    return WriteLW2(file.blocks, options);
}

std::string MessageOffsetsSource(const MessageFile& enhanced, const MessageFile& base) {
    std::string out =
        "// Generated by nv7messagegen from worlddata/messages/: where each message starts in its "
        "block.\n";
    auto table = [&](const char* edition, const char* type,
                     const std::vector<std::uint32_t>& offsets) {
        out += "namespace ";
        out += edition;
        out += " {\ninline constexpr ";
        out += type;
        out += " kMessageOffsets[";
        out += std::to_string(offsets.size());
        out += "] = {";
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            // Sixteen offsets go on a line; the three spaces here and the one added before each
            // number make the indent of four.
            out += i % 16 == 0 ? "\n   " : "";
            out += ' ';
            out += std::to_string(offsets[i]);
            out += ',';
        }
        out += "\n};\n}  // namespace ";
        out += edition;
        out += "\n";
    };
    // The offsets are written as constants inside braces, so one above 65535 in the 16-bit table
    // would be a narrowing error when the generated source is compiled.
    table("enhanced", "std::uint16_t", enhanced.offsets);
    table("base", "std::uint32_t", base.offsets);
    return out;
}

}  // namespace nv7::pack
