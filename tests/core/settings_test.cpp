/*
 * Checks that settings survive a trip through the store, and what stays in place when the store
 * has no value, holds the wrong type or cannot be written. Settings() hands out one shared object
 * that WriteSettings saves and ReadSettings fills. Each test makes its TempFolder before it
 * touches the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

TEST(Settings, DefaultsAndARoundTripThroughTheStore) {
    test::TempFolder folder;
    LoadDefaultSettings();
    const SSettings defaults{0, 1, 1, 0, 1, 0, 0};
    EXPECT_EQ(Settings(), defaults);
    EXPECT_EQ(SettingsKeyExists(), 0);
    EXPECT_EQ(ReadSettings(), 0);
    EXPECT_EQ(ReadEnvironmentFlag(), 0u);

    // Each field is the opposite of its default, so a field that is not saved or not read back
    // shows up in the comparison.
    Settings() = SSettings{1, 0, 0, 1, 0, 1, 1};
    EXPECT_EQ(WriteSettings(), 1) << "the key is made on the first save";
    EXPECT_EQ(SettingsKeyExists(), 1);
    EXPECT_EQ(ReadEnvironmentFlag(), 1u);
    // Puts the defaults back in memory, so the values compared below can come only from the store.
    LoadDefaultSettings();
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(Settings(), (SSettings{1, 0, 0, 1, 0, 1, 1}));

    DeleteSettings();
    EXPECT_EQ(ReadEnvironmentFlag(), 0u);
    LoadDefaultSettings();
    EXPECT_EQ(ReadSettings(), 0);
    EXPECT_EQ(Settings(), defaults);
}

TEST(Settings, MissingOrMistypedValuesKeepTheirDefaults) {
    test::TempFolder folder;
    platform::SettingsKey key;
    ASSERT_TRUE(key.Create(edition::kRegistryKey));
    ASSERT_TRUE(key.WriteNumber("FullScreen", 0));
    // FullScreen is stored as a number and is taken over; this one is text, so its default stays,
    // and ReadSettings returns 0 although it changed a field.
    ASSERT_TRUE(key.WriteText("3dRendering", "0"));
    LoadDefaultSettings();
    EXPECT_EQ(ReadSettings(), 0);
    SSettings expected;
    expected.fullScreen = 0;
    EXPECT_EQ(Settings(), expected);
}

TEST(Settings, AFailedWriteIsReported) {
    test::TempFolder folder;
    // A file where the key's folder should be: nothing can be written.
    auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
    ASSERT_TRUE(path);
    // Stops one level above the key's own folder, leaving that name free for the plain file.
    std::filesystem::create_directories(path->parent_path().parent_path());
    std::ofstream(path->parent_path()) << "x";
    EXPECT_EQ(WriteSettings(), 0);
    EXPECT_EQ(CreateSettingsKey(), 0);
}

// A settings file the user made read-only is kept, whoever runs the program; standard error
// names it.
TEST(Settings, AReadOnlySettingsFileIsKept) {
    test::TempFolder folder;
    Settings() = SSettings{};
    ASSERT_EQ(WriteSettings(), 1);
    const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
    ASSERT_TRUE(path);
    const std::string before = test::ReadFileText(*path);
    std::filesystem::permissions(*path, std::filesystem::perms(0444));

    Settings().fullScreen = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSettings(), 0);
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::ReadFileText(*path), before);
    EXPECT_EQ(std::filesystem::status(*path).permissions(), std::filesystem::perms(0444));
    EXPECT_NE(standardError.find(path->string() + ": Permission denied"), std::string::npos)
        << standardError;
}

}  // namespace
}  // namespace nv7
