/*
 * Keeps named numbers and texts in line-based files below the user's configuration folder. A key
 * name is turned into a file path by PathOf; Open or Create then sets path_ and fills values_, and
 * reads are answered from that map. Each change goes through Put or Delete, which rewrite the
 * whole file at once and restore the map when the write fails, so memory and file stay in step.
 * Changes need an open key.
 */
#include "platform/settings_store.h"

#include <charconv>
#include <system_error>

#include "platform/file.h"
#include "platform/folders.h"

namespace nv7::platform {
namespace {

namespace fs = std::filesystem;

// One line per value:  number <name>=<decimal>  or  text <name>=<escaped text>
// Names may hold anything but '=', line breaks and '\0'; texts escape '\\' and line breaks.
bool NameIsValid(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (c == '=' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

// Keeps a text on one line, since Load splits the file at line breaks. '=' needs no escape: Load
// splits at the first one, and names cannot contain it.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The reverse of Escape. A lone backslash at the end or an unknown escape makes the whole text
// invalid rather than being guessed at.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace

// Backslashes separate the parts: "Game\Video" becomes the folder Game with the file
// Video.settings in it. No value is returned for a name that cannot be mapped this way.
std::optional<fs::path> SettingsKey::PathOf(std::string_view keyName) {
    if (keyName.empty()) return std::nullopt;
    fs::path path = UserConfigFolder();
    std::size_t start = 0;
    while (true) {
        std::size_t end = keyName.find('\\', start);
        std::string_view part = keyName.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty part comes from a leading, trailing or doubled backslash. Together with the ban
        // on "..", and '/' this keeps a name from climbing out of the folder. The length 2 is
        // needed for the '\0' to count as part of the set.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
            return std::nullopt;
        if (end == std::string_view::npos) {
            // The ending is appended, not substituted, so a last part "v1.2" keeps its dot and
            // becomes "v1.2.settings".
            path /= std::string(part) + ".settings";
            return path;
        }
        path /= std::string(part);
        start = end + 1;
    }
}

bool SettingsKey::Exists(std::string_view keyName) {
    auto path = PathOf(keyName);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// Drops the key held before in any case, so after a failure path_ and values_ are empty.
bool SettingsKey::Open(std::string_view keyName) {
    path_.clear();
    values_.clear();
    auto path = PathOf(keyName);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return false;
    path_ = *path;
    if (!Load()) {
        path_.clear();
        return false;
    }
    return true;
}

// An existing key is opened with its values; otherwise its folders and a file without values are
// written.
bool SettingsKey::Create(std::string_view keyName) {
    if (Open(keyName)) return true;
    auto path = PathOf(keyName);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) {
        writeError_ = ec.value();
        return false;
    }
    // Save writes to path_, so it must be set first and is cleared again if the write fails.
    path_ = *path;
    values_.clear();
    if (!Save()) {
        path_.clear();
        return false;
    }
    return true;
}

// Reads leniently: a line that does not parse is skipped and the rest still counts. Skipped lines
// do not enter values_, so the next Save leaves them out of the file.
bool SettingsKey::Load() {
    std::string contents;
    if (!ReadWholeFile(path_, contents)) return false;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        // The last line counts even without a line break.
        if (end == std::string::npos) end = contents.size();
        std::string_view line(contents.data() + start, end - start);
        start = end + 1;
        std::size_t space = line.find(' ');
        std::size_t equals = line.find('=');
        // In "number volume=80" the space is at 6 and '=' at 13, so the name is the 6 characters
        // from 7. The first space ends the type, which lets names contain spaces.
        if (space == std::string_view::npos || equals == std::string_view::npos || equals < space)
            continue;
        std::string_view type = line.substr(0, space);
        std::string_view name = line.substr(space + 1, equals - space - 1);
        std::string_view value = line.substr(equals + 1);
        if (!NameIsValid(name)) continue;
        SettingValue v;
        if (type == "number") {
            std::uint32_t n = 0;
            auto [ptr, err] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be a decimal that fits 32 bits: "80x", "-1", "4294967296" and
            // an empty value are all skipped.
            if (err != std::errc() || ptr != value.data() + value.size() || value.empty()) continue;
            v.type = SettingType::Number;
            v.number = n;
        } else if (type == "text") {
            auto text = Unescape(value);
            if (!text) continue;
            v.type = SettingType::Text;
            v.text = std::move(*text);
        } else {
            continue;
        }
        // When a name occurs twice, the later line wins, whatever its type.
        values_.insert_or_assign(std::string(name), std::move(v));
    }
    return true;
}

// Names go out unescaped, which works because Put and Load admit only those NameIsValid accepts.
bool SettingsKey::Save() const {
    std::string contents;
    for (const auto& [name, value] : values_) {
        if (value.type == SettingType::Number) {
            contents += "number " + name + "=" + std::to_string(value.number) + "\n";
        } else {
            contents += "text " + name + "=" + Escape(value.text) + "\n";
        }
    }
    return WriteWholeFile(path_, contents.data(), contents.size(), &writeError_);
}

std::optional<SettingValue> SettingsKey::Read(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// A value stored as text gives nothing here; it is not converted.
std::optional<std::uint32_t> SettingsKey::ReadNumber(std::string_view name) const {
    auto value = Read(name);
    if (!value || value->type != SettingType::Number) return std::nullopt;
    return value->number;
}

bool SettingsKey::Put(std::string_view name, SettingValue value) {
    if (!IsOpen() || !NameIsValid(name)) return false;
    // Copied before the map changes, to be put back if saving fails.
    std::optional<SettingValue> before = Read(name);
    values_.insert_or_assign(std::string(name), std::move(value));
    if (Save()) return true;
    // The file keeps what it had; so does the key in memory.
    if (before) {
        values_.insert_or_assign(std::string(name), std::move(*before));
    } else {
        values_.erase(std::string(name));
    }
    return false;
}

bool SettingsKey::WriteNumber(std::string_view name, std::uint32_t value) {
    SettingValue v;
    // The type is not set here, so the entry keeps the default of SettingValue.
    v.number = value;
    return Put(name, std::move(v));
}

bool SettingsKey::WriteText(std::string_view name, std::string_view value) {
    SettingValue v;
    v.type = SettingType::Text;
    v.text = std::string(value);
    return Put(name, std::move(v));
}

bool SettingsKey::Delete(std::string_view name) {
    if (!IsOpen()) return false;
    auto it = values_.find(name);
    // A name that is not there counts as deleted, and the file is not written.
    if (it == values_.end()) return true;
    // A copy is needed, because erasing ends the life of the entry `it` points to.
    SettingValue before = it->second;
    values_.erase(it);
    if (Save()) return true;
    values_.insert_or_assign(std::string(name), std::move(before));
    return false;
}

}  // namespace nv7::platform
