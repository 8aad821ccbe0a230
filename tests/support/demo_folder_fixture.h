#pragma once
// A fresh world whose game folder is the demo folder of the test program's own edition (the
// enhanced edition's or the base edition's), for tests that read what the demo-data builder
// wrote. Skipped where that folder does not hold the file the test reads (the sanitizer build
// makes no demo folder); a derived SetUp returns when IsSkipped().

#include <gtest/gtest.h>

#include <filesystem>

#include "edition/edition.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "world/world_test_fixture.h"

namespace nv7::test {

class DemoFolderWorldTest : public WorldTest {
protected:
    explicit DemoFolderWorldTest(const char* needed) : needed_(needed) {}

    void SetUp() override {
        const std::filesystem::path demo = edition::kIsBase ? BaseDemoDataDir() : DemoDataDir();
        if (!std::filesystem::exists(demo / needed_)) GTEST_SKIP() << "no demo folder";
        previous_ = platform::GameFolder();
        platform::SetGameFolder(demo);
    }
    void TearDown() override {
        if (!previous_.empty()) platform::SetGameFolder(previous_);
    }

private:
    const char* needed_;
    std::filesystem::path previous_;
};

}  // namespace nv7::test
