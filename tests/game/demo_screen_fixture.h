#pragma once
// The program's screens on the demo folder: the headless display and input on the fake clock,
// the program font and the screen effects, the pointer hidden. Skipped without the demo folder
// or a typeface.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/text_face.h"
#include "support/test_paths.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/view_fixture.h"

namespace nv7::test {

inline const std::filesystem::path kDemoFolder =
    edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
// Golden pictures of the base edition carry this prefix.
inline const std::string kEditionPrefix = edition::kIsBase ? "base_" : "";

class DemoScreenTest : public ViewTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDemoFolder / "ev0.nv7")) GTEST_SKIP() << "no demo folder";
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
        platform::SetGameFolder(kDemoFolder);
        ViewTest::SetUp();
        ProgramFont().Create(kProgramFontCell);
        ScreenEffect().Setup();
        GetDisplay().GetMouse()->visible = 0;
    }
    void TearDown() override {
        ScreenEffect().Teardown();
        ViewTest::TearDown();
    }
};

}  // namespace nv7::test
