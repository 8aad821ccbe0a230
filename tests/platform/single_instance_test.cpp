// The single instance inside one process: the first claim holds the lock and answers a raise
// request on its pumps, only the request it knows; a socket file left behind is replaced; the
// claim is let go. (A second process, a held lock that nobody answers and the programs' exit
// statuses are tried by tests/programs/single_instance.sh.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/window.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace nv7::platform {
namespace {

constexpr const char* kName = "NV7_TEST_INSTANCE";

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateMainWindow("instance", false, &events)); }
    void TearDown() override {
        ReleaseSingleInstance();
        DestroyMainWindow();
    }
    std::filesystem::path Socket() const {
        return folder.Path() / "run" / "NV7_TEST_INSTANCE.sock";
    }
    // Asks the holder as a later start would, lets it pump once, and reads its answer.
    static bool Ask(std::string_view request = {}) {
        const int connection = ConnectToInstance(kName, request);
        if (connection < 0) return false;
        PumpEvents();
        return ReadInstanceAnswer(connection, 200);
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
    WindowEvents events;
};

TEST_F(SingleInstance, TheHolderRaisesItsWindowWhenAskedOnItsPumps) {
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    EXPECT_TRUE(HoldsSingleInstance());
    EXPECT_EQ(ClaimSingleInstance(kName), InstanceClaim::First) << "claiming again holds on";
    EXPECT_TRUE(std::filesystem::exists(Socket()));
    EXPECT_TRUE(Ask());
    EXPECT_EQ(RaisedCount(), 1);
    EXPECT_TRUE(Ask());
    EXPECT_EQ(RaisedCount(), 2);
}

TEST_F(SingleInstance, OnlyTheRequestItKnowsIsAnswered) {
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    for (const char* request : {"nv7 raise", "nv7 rais\n", "quit\n", "NV7 RAISE\n"}) {
        EXPECT_FALSE(Ask(request)) << request;
        EXPECT_EQ(RaisedCount(), 0) << request;
    }
    EXPECT_TRUE(Ask()) << "the holder still answers after them";
}

TEST_F(SingleInstance, ASocketFileLeftBehindIsReplaced) {
    // A crashed program leaves its socket file; nobody holds the lock.
    std::filesystem::create_directories(Socket().parent_path());
    { std::ofstream(Socket()) << "left behind"; }
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    EXPECT_TRUE(Ask());
}

TEST_F(SingleInstance, LettingGoRemovesTheSocketAndAnswersNoMore) {
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    ReleaseSingleInstance();
    EXPECT_FALSE(HoldsSingleInstance());
    EXPECT_FALSE(std::filesystem::exists(Socket()));
    EXPECT_FALSE(Ask());
    // The lock is free again for the next start.
    EXPECT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
}

TEST_F(SingleInstance, NamesThatAreNoPlainFileNameAndAMissingFolderLeaveTheProgramUnguarded) {
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_EQ(ClaimSingleInstance(name), InstanceClaim::Unavailable) << name;
    SetRuntimeFolder(folder.Path() / "no-such-folder");
    EXPECT_EQ(ClaimSingleInstance(kName), InstanceClaim::Unavailable);
    EXPECT_FALSE(HoldsSingleInstance());
}

}  // namespace
}  // namespace nv7::platform
