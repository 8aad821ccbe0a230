// The single instance inside one process: the first claim holds the lock and answers a raise
// request on its pumps and in its thread's waits, only the request it knows; a socket file left
// behind is replaced; the claim is let go; a folder that cannot hold the lock or the socket is
// passed over for the next, and without any the claim says why of each. (A second process, a held
// lock that nobody answers and the programs' exit statuses are tried by
// tests/programs/single_instance.sh.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "platform/window.h"
#include "support/headless_platform.h"
#include "support/own_mount.h"
#include "support/temp_folder.h"

namespace nv7::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "NV7_TEST_INSTANCE";

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateMainWindow("instance", false, &events)); }
    void TearDown() override {
        ReleaseSingleInstance();
        DestroyMainWindow();
    }
    fs::path Socket() const { return folder.Path() / "run" / "NV7_TEST_INSTANCE.sock"; }
    // Whether a lock file is free: no process holds its lock.
    static bool LockIsFree(const fs::path& path) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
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
    EXPECT_TRUE(fs::exists(Socket()));
    EXPECT_TRUE(Ask());
    EXPECT_EQ(RaisedCount(), 1);
    EXPECT_TRUE(Ask());
    EXPECT_EQ(RaisedCount(), 2);
}

// The holder answers wherever its thread waits, not only on its pumps: a start asking while the
// holder waits is answered before the wait ends. The same wait on another thread answers nothing,
// as the holder's thread may hang meanwhile.
TEST_F(SingleInstance, TheHoldersThreadAnswersAsItWaits) {
    UseRealClock();  // a wait that lasts, whatever clock an earlier test left
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    const struct Case {
        const char* what;
        std::function<void()> wait;
    } cases[] = {
        {"a sleep", [] { Sleep(20); }},
        {"a child process's answer",
         [] {
             TryInChildProcess(
                 [] {
                     usleep(20000);
                     return std::string();
                 },
                 600);
         }},
    };
    int raised = 0;
    for (const Case& c : cases) {
        const int connection = ConnectToInstance(kName);
        ASSERT_GE(connection, 0) << c.what;
        std::thread(c.wait).join();
        EXPECT_EQ(RaisedCount(), raised) << c.what << " on another thread answered";
        c.wait();
        EXPECT_TRUE(ReadInstanceAnswer(connection, 0)) << c.what << ": no answer within it";
        EXPECT_EQ(RaisedCount(), ++raised) << c.what;
    }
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
    fs::create_directories(Socket().parent_path());
    { std::ofstream(Socket()) << "left behind"; }
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    EXPECT_TRUE(Ask());
}

TEST_F(SingleInstance, LettingGoRemovesTheSocketAndAnswersNoMore) {
    ASSERT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
    ReleaseSingleInstance();
    EXPECT_FALSE(HoldsSingleInstance());
    EXPECT_FALSE(fs::exists(Socket()));
    EXPECT_FALSE(Ask());
    // The lock is free again for the next start.
    EXPECT_EQ(ClaimSingleInstance(kName), InstanceClaim::First);
}

// A later start tries the folders in the order the first did: a folder that cannot hold the
// lock, or the socket beside it, is passed over for the next, where the later start finds the
// holder. The folder passed over keeps no lock and no socket.
TEST_F(SingleInstance, TheLockAndTheSocketGoToTheFirstFolderThatCanHoldBoth) {
    const fs::path spare = folder.Path() / "spare";
    fs::create_directories(spare);
    // A folder whose socket's path no socket address holds: the lock file can be made there.
    fs::path deep = folder.Path();
    while (deep.string().size() < 120)
        deep /= "a-long-folder-name";
    const struct Case {
        const char* what;
        fs::path first;
        std::function<bool(const fs::path&)> make;
    } cases[] = {
        {"a missing folder", folder.Path() / "missing", [](const fs::path&) { return true; }},
        {"a file in its place", folder.Path() / "file",
         [](const fs::path& path) { return std::ofstream(path).good(); }},
        {"open to others' writes", folder.Path() / "open",
         [](const fs::path& path) {
             fs::create_directories(path);
             fs::permissions(path, fs::perms(0777));
             return true;
         }},
        {"another user's (only the superuser can give it away)", folder.Path() / "theirs",
         [](const fs::path& path) {
             fs::create_directories(path);
             return ::chown(path.c_str(), 65534, 65534) == 0;
         }},
        {"no room for the socket's path", deep,
         [](const fs::path& path) {
             fs::create_directories(path);
             return true;
         }},
    };
    for (const Case& c : cases) {
        if (!c.make(c.first)) continue;
        SetInstanceFolders({c.first, spare});
        std::string why;
        ASSERT_EQ(ClaimSingleInstance(kName, &why), InstanceClaim::First) << c.what << ": " << why;
        EXPECT_TRUE(fs::exists(spare / "NV7_TEST_INSTANCE.lock")) << c.what;
        EXPECT_TRUE(fs::exists(spare / "NV7_TEST_INSTANCE.sock")) << c.what;
        EXPECT_FALSE(fs::exists(c.first / "NV7_TEST_INSTANCE.sock")) << c.what;
        if (fs::exists(c.first / "NV7_TEST_INSTANCE.lock")) {
            EXPECT_TRUE(LockIsFree(c.first / "NV7_TEST_INSTANCE.lock")) << c.what;
        }
        EXPECT_TRUE(Ask()) << c.what << ": a later start finds the holder";
        ReleaseSingleInstance();
    }
}

// Without a folder that can hold the lock (or with a name that is no plain file name) nothing
// keeps another start away: the claim says so, naming each folder tried and why it could not
// serve, and makes nothing.
TEST_F(SingleInstance, WithoutAFolderForTheLockTheClaimSaysWhyOfEach) {
    const fs::path file = folder.Path() / "file";
    std::ofstream(file) << "mine";
    const fs::path open = folder.Path() / "open";
    fs::create_directories(open);
    fs::permissions(open, fs::perms(0777));
    const fs::path missing = folder.Path() / "missing";
    SetInstanceFolders({missing, file, open});
    std::string why;
    EXPECT_EQ(ClaimSingleInstance(kName, &why), InstanceClaim::Unavailable);
    EXPECT_FALSE(HoldsSingleInstance());
    EXPECT_EQ(why, missing.string() + ": No such file or directory; " + file.string() +
                       ": it is not a folder; " + open.string() + ": others may write into it");
    EXPECT_EQ(test::ReadFileText(file), "mine");
    EXPECT_FALSE(fs::exists(open / "NV7_TEST_INSTANCE.lock"));
    EXPECT_FALSE(fs::exists(missing));

    for (const char* name : {"", ".", "..", "a/b"}) {
        EXPECT_EQ(ClaimSingleInstance(name, &why), InstanceClaim::Unavailable) << name;
        EXPECT_NE(why.find("no plain file name"), std::string::npos) << name << ": " << why;
    }
}

// A runtime folder on a read-only file system: the lock goes to the next folder, where a later
// start finds it; with no other folder the claim names the read-only one and the reason.
TEST_F(SingleInstance, AReadOnlyFolderIsPassedOver) {
    const fs::path readOnly = folder.Path() / "read-only";
    const fs::path spare = folder.Path() / "spare";
    fs::create_directories(readOnly);
    fs::create_directories(spare);
    const auto run = test::RunOnOwnMount(readOnly, 65536, [&] {
        if (!test::MakeOwnMountReadOnly(readOnly)) return std::string("no remount");
        std::string answer;
        SetInstanceFolders({readOnly, spare});
        std::string why;
        answer += ClaimSingleInstance(kName, &why) == InstanceClaim::First ? "first" : why;
        answer += fs::exists(spare / "NV7_TEST_INSTANCE.sock") ? ", socket beside" : ", no socket";
        answer += Ask() ? ", found" : ", not found";
        ReleaseSingleInstance();
        SetInstanceFolders({readOnly});
        answer += ClaimSingleInstance(kName, &why) == InstanceClaim::Unavailable ? ", none: "
                                                                                 : ", claimed: ";
        return answer + why;
    });
    if (!run) GTEST_SKIP() << "no mount namespace of the test's own";
    EXPECT_EQ(run->answer, "first, socket beside, found, none: " + readOnly.string() +
                               ": Read-only file system");
}

}  // namespace
}  // namespace nv7::platform
