#pragma once
// The settings store: named, typed values grouped under keys, kept between runs.
//
// A key ("Software\\Maker\\Program") is one file under the user's configuration folder; each
// of its values is a 32-bit number or a text. Every change is written at once through an atomic
// replace, so a failed write leaves the old file whole. A file that cannot be understood line
// by line loses only the lines that are bad.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nv7::platform {

enum class SettingType { Number, Text };

struct SettingValue {
    SettingType type = SettingType::Number;
    std::uint32_t number = 0;
    std::string text;
};

class SettingsKey {
public:
    // Opens an existing key; false when it does not exist or the name is not a key name
    // (parts separated by '\', none empty, "." or "..").
    bool Open(std::string_view keyName);
    // Opens the key, creating its file when missing; false when it cannot be made.
    bool Create(std::string_view keyName);
    static bool Exists(std::string_view keyName);
    bool IsOpen() const { return !path_.empty(); }

    std::optional<SettingValue> Read(std::string_view name) const;
    // A number value; nothing when missing or of another type.
    std::optional<std::uint32_t> ReadNumber(std::string_view name) const;
    bool WriteNumber(std::string_view name, std::uint32_t value);
    bool WriteText(std::string_view name, std::string_view value);
    // True when the value is gone afterwards (also when it was not there).
    bool Delete(std::string_view name);
    // The system's error number of the last write of the key's file that failed (a file whose
    // mode does not let it be written: EACCES); 0 when none did.
    int WriteError() const { return writeError_; }

    // The file that holds a key, or nothing for a bad key name.
    static std::optional<std::filesystem::path> PathOf(std::string_view keyName);

private:
    bool Load();
    bool Put(std::string_view name, SettingValue value);
    bool Save() const;

    std::filesystem::path path_;
    std::map<std::string, SettingValue, std::less<>> values_;
    mutable int writeError_ = 0;
};

}  // namespace nv7::platform
