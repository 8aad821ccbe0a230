/*
 * Keeps one settings record in memory and copies it to and from number values under the edition's
 * key. One table pairs each stored name with its field, and reading, writing and deleting all loop
 * over it. "Environment" stands outside that table: it is written and deleted with the others, but
 * ReadSettings neither loads nor counts it.
 */
#include "core/settings.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "edition/edition.h"
#include "platform/file.h"
#include "platform/settings_store.h"

namespace nv7 {
namespace {

// The pointer to member lets one loop reach every field through Settings(), so each setting must
// be a std::uint32_t.
struct Field {
    std::string_view name;
    std::uint32_t SSettings::*member;
};

// The stored order of the values.
constexpr std::array<Field, 7> kFields = {{
    {"SurfaceOnVideo", &SSettings::surfaceOnVideo},
    {"3dRendering", &SSettings::rendering3d},
    {"Expect8BitTexture", &SSettings::expect8BitTexture},
    {"3dOnlyEmulation", &SSettings::onlyEmulation3d},
    {"FullScreen", &SSettings::fullScreen},
    {"UseWheel", &SSettings::useWheel},
    {"ForceAllUpdate", &SSettings::forceAllUpdate},
}};

constexpr std::string_view kEnvironment = "Environment";

int& LastWriteError() {
    static int error = 0;
    return error;
}

}  // namespace

SSettings& Settings() {
    static SSettings settings;
    return settings;
}

void LoadDefaultSettings() {
    Settings() = SSettings{};
}

int SettingsKeyExists() {
    return platform::SettingsKey::Exists(edition::kRegistryKey) ? 1 : 0;
}

int ReadSettings() {
    platform::SettingsKey key;
    if (!key.Open(edition::kRegistryKey)) return 0;
    int found = 0;
    for (const Field& field : kFields) {
        if (auto value = key.ReadNumber(field.name)) {
            // Values are taken over as they are found, so a result of 0 can still leave the record
            // changed: with six values stored, six are replaced.
            Settings().*field.member = *value;
            ++found;
        }
    }
    return found == static_cast<int>(kFields.size()) ? 1 : 0;
}

int WriteSettings() {
    // The key is made when missing, so that saving from the dialog never loses the settings.
    platform::SettingsKey key;
    bool ok = key.Create(edition::kRegistryKey);
    if (ok) {
        ok = key.WriteNumber(kEnvironment, 1);
        for (const Field& field : kFields) {
            // The write stands before the && so that it is still tried after an earlier one has
            // failed.
            ok = key.WriteNumber(field.name, Settings().*field.member) && ok;
        }
    }
    // Copied out because the key object ends with this call, while SettingsWriteError is asked
    // later.
    LastWriteError() = ok ? 0 : key.WriteError();
    if (!ok) {
        const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
        std::fprintf(stderr, "%.*s: cannot write %s: %s\n",
                     static_cast<int>(edition::kProgramName.size()), edition::kProgramName.data(),
                     path ? path->c_str() : "the settings",
                     platform::DescribeError(key.WriteError()).c_str());
    }
    return ok ? 1 : 0;
}

int SettingsWriteError() {
    return LastWriteError();
}

void DeleteSettings() {
    platform::SettingsKey key;
    if (!key.Open(edition::kRegistryKey)) return;
    key.Delete(kEnvironment);
    for (const Field& field : kFields)
        key.Delete(field.name);
}

std::uint32_t ReadEnvironmentFlag() {
    platform::SettingsKey key;
    if (!key.Open(edition::kRegistryKey)) return 0;
    return key.ReadNumber(kEnvironment).value_or(0);
}

int CreateSettingsKey() {
    platform::SettingsKey key;
    // Returns before WriteSettings, so SettingsWriteError still tells of the previous write.
    if (!key.Create(edition::kRegistryKey)) return 0;
    return WriteSettings();
}

}  // namespace nv7
