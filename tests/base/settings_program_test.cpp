// When the base game starts its settings program in its own place.
#include "ui/shell/settings_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

std::string g_started;
bool g_starts = true;

bool RecordStart(std::string_view fileName) {
    g_started = std::string(fileName);
    return g_starts;
}

TEST(SettingsProgram, StartsOnlyWhileTheKeyHoldsNoSavedSettings) {
    struct Case {
        const char* what;
        bool key;
        std::optional<std::uint32_t> environment;
        bool programStarts;
        bool started;  // asked to start the program
        bool gameEnds;
    };
    const Case cases[] = {
        {"a fresh machine: no key", false, std::nullopt, true, false, false},
        {"key without Environment", true, std::nullopt, true, true, true},
        {"Environment 0", true, 0u, true, true, true},
        {"Environment 0, the program cannot start", true, 0u, false, true, false},
        {"settings saved", true, 1u, true, false, false},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        if (c.key) {
            platform::SettingsKey key;
            ASSERT_TRUE(key.Create(edition::kRegistryKey));
            ASSERT_TRUE(key.WriteNumber("FullScreen", 0));
            if (c.environment) {
                ASSERT_TRUE(key.WriteNumber("Environment", *c.environment));
            }
        }
        g_started.clear();
        g_starts = c.programStarts;
        EXPECT_EQ(StartSettingsProgramInstead(RecordStart), c.gameEnds) << c.what;
        EXPECT_EQ(g_started, c.started ? std::string(kSettingsProgramName) : std::string())
            << c.what;
    }
}

}  // namespace
}  // namespace nv7
