#pragma once
// The text form of event files, read line by line: UTF-8, one statement a line, '#' to the end
// of a line a comment. A line splits into tokens: words (a word "key=value" is a field), quoted
// texts with the escapes \" \\ \n \t, and bracketed lists "[a, b]" (one token, spaces allowed).
// "include "FILE"" reads another file in place, its name relative to the including file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

struct EventToken {
    std::string text;  // a quoted text without its quotes and escapes
    bool quoted = false;

    // For "key=value": the key, and the value (empty without '=').
    std::string_view Key() const;
    std::string_view Value() const;
    bool HasValue() const { return !quoted && text.find('=') != std::string::npos; }
};

struct EventLine {
    std::string where;  // "file:line" for messages
    std::vector<EventToken> tokens;
};

// Splits one line; false with the reason when a text or a list is not closed.
bool SplitEventLine(std::string_view line, EventLine& out, std::string& error);

// Reads a file and the files it includes, in order; errors name the file and line.
bool ReadEventSource(const std::filesystem::path& path, std::vector<EventLine>& lines,
                     std::vector<std::string>& errors);
// The same for a text in memory (`name` stands for it in messages; includes are relative to the
// working folder).
bool ReadEventSourceText(std::string_view text, const std::string& name,
                         std::vector<EventLine>& lines, std::vector<std::string>& errors);

// A number: decimal, 0x hex, with a leading '-' for negatives.
std::optional<long long> ParseEventNumber(std::string_view text);
// The items of a list token "[a, b, c]" (a token without brackets is a list of itself).
std::vector<std::string> SplitEventList(std::string_view text);
// A text quoted for the listing, with escapes.
std::string QuoteEventText(std::string_view utf8);

}  // namespace nv7::pack
