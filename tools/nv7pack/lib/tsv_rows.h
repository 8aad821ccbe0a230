#pragma once
// Helpers for reading the authored UTF-8 tables: tab-separated rows after a header line, '#'
// comment lines, whole numbers checked against their range.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "tools/nv7pack/lib/big5_text.h"

namespace nv7::pack {

// Bytes a UTF-8 text takes in Big5: two for every character outside ASCII.
inline std::size_t Big5Length(std::string_view utf8) {
    std::size_t bytes = 0;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            ++bytes;
        } else if ((u & 0xC0) != 0x80) {
            bytes += 2;  // a character's lead byte; its continuation bytes add nothing
        }
    }
    return bytes;
}

// A named pipe or a device in a table's place is refused at once, never waited on.
inline bool ReadWholeText(const std::filesystem::path& path, std::string& text) {
    return platform::ReadWholeFile(path, text);
}

// Whether every row of a table (every line but blank and '#' comment lines) is text the code page
// can hold; each field that is not is reported in errors as "PATH:LINE: row ID: ...", ID being
// the row's first field.
inline bool TableFitsCodePage(const std::filesystem::path& path, std::string_view text,
                              std::vector<std::string>& errors) {
    bool fits = true;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '#' || ToBig5(line)) continue;
        fits = false;
        const std::string where = path.string() + ":" + std::to_string(number) + ": row " +
                                  std::string(line.substr(0, line.find('\t'))) + ": ";
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            const std::string refusal = ToBig5Refusal(line.substr(from, tab - from));
            if (!refusal.empty()) errors.push_back(where + refusal);
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
    }
    return fits;
}

// Reads a whole table file; one that cannot be read is reported in errors as "PATH: cannot be
// read", a text in it the code page cannot hold as TableFitsCodePage says.
inline bool ReadTableFile(const std::filesystem::path& path, std::string& text,
                          std::vector<std::string>& errors) {
    if (!ReadWholeText(path, text)) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    return TableFitsCodePage(path, text, errors);
}

// Writes a generated file, leaving it untouched (and its time with it) when its text is the same,
// so that the build does not recompile what includes it; false when it cannot be written.
inline bool WriteGeneratedFile(const std::filesystem::path& path, std::string_view text) {
    std::string before;
    if (std::filesystem::exists(path) && ReadWholeText(path, before) && before == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// A C++ string literal of UTF-8 text, for the generated tables (the compiler turns it into Big5
// for the program).
inline std::string Literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace nv7::pack

namespace nv7::pack::tsv {

inline std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

template <class T>
bool Number(std::string_view text, long long low, long long high, T& out) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = static_cast<T>(v);
    return true;
}

// Calls `row` with the fields of every data line (after the header line); the line number is
// for messages.
template <class F>
void ForEachRow(std::string_view text, F&& row) {
    int lineNumber = 0;
    bool header = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        row(lineNumber, SplitTabs(line));
    }
}

inline std::string Where(std::string_view name, int line) {
    return std::string(name) + ":" + std::to_string(line) + ": ";
}

}  // namespace nv7::pack::tsv
