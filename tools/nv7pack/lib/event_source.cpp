/*
 * Turns event source text into a flat list of tokenised lines, each tagged with its file name and
 * line number. A reader for files and a reader for text call each other, so the lines of an
 * included file land where its include line stood. Both append to the caller's line and error
 * lists, and a bad line is reported while reading goes on, so one run can show several errors. The
 * remaining helpers pick apart single tokens (key and value, numbers, lists) and quote text in the
 * form the tokeniser reads back.
 */
#include "tools/nv7pack/lib/event_source.h"

#include <cctype>

#include "platform/file.h"
#include "platform/file_kind.h"

namespace nv7::pack {
namespace {

// The top file is depth 0 and an include is refused at depth 16, so a chain holds at most 17
// files. This is also what ends a file that includes itself.
constexpr int kMaxIncludeDepth = 16;

std::string_view Trim(std::string_view s) {
    // The cast matters: isspace is undefined for a negative char, which UTF-8 bytes can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Declared early because ReadFile and ReadText call each other.
bool ReadText(std::string_view text, const std::string& name, const std::filesystem::path& folder,
              int depth, std::vector<EventLine>& lines, std::vector<std::string>& errors);

bool ReadFile(const std::filesystem::path& path, int depth, std::vector<EventLine>& lines,
              std::vector<std::string>& errors) {
    // A named pipe or a device is refused unopened: reading it could wait for ever.
    if (const std::string kind = platform::NotAFileKind(path); !kind.empty()) {
        errors.push_back(path.string() + ": " + kind + ", not a file");
        return false;
    }
    std::string text;
    if (!platform::ReadWholeFile(path, text)) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    return ReadText(text, path.string(), path.parent_path(), depth, lines, errors);
}

bool ReadText(std::string_view text, const std::string& name, const std::filesystem::path& folder,
              int depth, std::vector<EventLine>& lines, std::vector<std::string>& errors) {
    bool ok = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        // Without the npos case, eol + 1 would wrap to 0 and the last line would be read for ever.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++number;
        EventLine line;
        // Set before the split so that its errors can name the place; SplitEventLine changes only
        // the tokens.
        line.where = name + ":" + std::to_string(number);
        std::string error;
        if (!SplitEventLine(raw, line, error)) {
            errors.push_back(line.where + ": " + error);
            ok = false;
            continue;
        }
        if (line.tokens.empty()) continue;
        // A quoted "include" is ordinary text, not a directive.
        if (line.tokens[0].text == "include" && !line.tokens[0].quoted) {
            if (line.tokens.size() != 2 || !line.tokens[1].quoted) {
                errors.push_back(line.where + ": include needs one quoted file name");
                ok = false;
            } else if (depth >= kMaxIncludeDepth) {
                errors.push_back(line.where + ": includes nest too deep");
                ok = false;
            } else {
                // The name is taken relative to the including file's folder. ReadFile stands
                // before "&& ok" so that an earlier error does not stop the include from being
                // read and checked.
                ok = ReadFile(folder / line.tokens[1].text, depth + 1, lines, errors) && ok;
            }
            continue;
        }
        lines.push_back(std::move(line));
    }
    return ok;
}

}  // namespace

// Splits at the first '=': w=3 gives key "w" and value "3". A quoted token is never split, so its
// '=' signs are plain text. The view points into the token and lasts only as long as its text is
// unchanged.
std::string_view EventToken::Key() const {
    const std::size_t eq = text.find('=');
    return quoted || eq == std::string::npos ? std::string_view(text)
                                             : std::string_view(text).substr(0, eq);
}

// Empty both for "w=" and for a token with no '=' at all.
std::string_view EventToken::Value() const {
    const std::size_t eq = text.find('=');
    return quoted || eq == std::string::npos ? std::string_view{}
                                             : std::string_view(text).substr(eq + 1);
}

// Fills only out.tokens; after a failure these may hold the tokens found before the error.
bool SplitEventLine(std::string_view line, EventLine& out, std::string& error) {
    out.tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Reached only between tokens, so a '#' inside a text or in the middle of a word is kept.
        if (c == '#') break;
        EventToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line has nothing to escape; it is kept, and the text
                // is then reported as not closed.
                if (d != '\\' || i >= line.size()) {
                    token.text += d;
                    continue;
                }
                const char e = line[i++];
                // An escaped character other than n or t stands for itself, which covers \" and
                // \\.
                token.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            if (!closed) {
                error = "a text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                // A list is copied whole up to the first ']', spaces included, so w=[1, 2] stays
                // one token. Lists do not nest.
                if (line[i] == '[') {
                    const std::size_t close = line.find(']', i);
                    if (close == std::string_view::npos) {
                        error = "a list is not closed";
                        return false;
                    }
                    token.text += line.substr(i, close + 1 - i);
                    i = close + 1;
                    continue;
                }
                token.text += line[i++];
            }
        }
        out.tokens.push_back(std::move(token));
    }
    return true;
}

bool ReadEventSource(const std::filesystem::path& path, std::vector<EventLine>& lines,
                     std::vector<std::string>& errors) {
    return ReadFile(path, 0, lines, errors);
}

// Includes are looked up from the current directory, as the text has no folder of its own; name
// serves only to label lines and errors.
bool ReadEventSourceText(std::string_view text, const std::string& name,
                         std::vector<EventLine>& lines, std::vector<std::string>& errors) {
    return ReadText(text, name, std::filesystem::path("."), 0, lines, errors);
}

// Takes an optional '-', then decimal or 0x digits, and the whole text must match: "-0x1F" gives
// -31, while "", "-", "0x" and "+5" give nullopt.
std::optional<long long> ParseEventNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 16) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
            // Decimal digits were handled above, so only a-f or A-F arrive here: 'F' becomes 5 +
            // 10 = 15.
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// The brackets are optional. An empty item between commas is kept but one after the last comma is
// not: "[1,,2,]" gives "1", "" and "2".
std::vector<std::string> SplitEventList(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    std::vector<std::string> items;
    while (!Trim(text).empty()) {
        const std::size_t comma = text.find(',');
        items.emplace_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    return items;
}

// The reverse of the quoted branch in SplitEventLine. A newline must be escaped because ReadText
// cuts the source at each one before the quotes are looked at.
std::string QuoteEventText(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace nv7::pack
