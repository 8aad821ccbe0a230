// A file is read only when it is a regular file, and never waited for: a named pipe without a
// writer, a device, a socket and a folder (or a link to one of them) are refused at once by every
// way the programs and tools open a file as it stands, and NotAFileKind tells what stands there.
// Each open runs in a child process, so that one that waits for a writer fails the test instead of
// holding it (the limit only stops such a wait).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file.h"
#include "platform/file_kind.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace nv7::not_a_file_test {
namespace {

namespace fs = std::filesystem;

constexpr int kHangLimitSeconds = 600;

// How each way of opening the file fared: "R" Read, "W" ReadWrite, "A" ReadWholeFile, each
// followed by + (opened, or read) or - (refused).
std::string TryEveryOpen(const fs::path& path) {
    const platform::ChildAnswer answer = platform::TryInChildProcess(
        [&] {
            platform::File read;
            platform::File write;
            std::string whole;
            std::string result = read.Open(path, platform::File::Mode::Read) ? "R+" : "R-";
            result += write.Open(path, platform::File::Mode::ReadWrite) ? "W+" : "W-";
            result += platform::ReadWholeFile(path, whole) ? "A+" : "A-";
            return result;
        },
        kHangLimitSeconds);
    return answer.answered ? answer.text : "no answer: " + answer.text;
}

TEST(NotAFile, EveryOpenRefusesAtOnceWhatIsNoRegularFile) {
    test::TempFolder folder;
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const fs::path socketPath = folder.Path() / "socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    fs::create_directory(folder.Path() / "folder");
    fs::create_symlink(pipe, folder.Path() / "link-to-pipe");
    const fs::path file = folder.Path() / "file";
    std::ofstream(file) << "a file";

    struct Case {
        fs::path path;
        const char* kind;
    };
    const Case cases[] = {
        {pipe, "a named pipe"},
        {folder.Path() / "link-to-pipe", "a named pipe"},
        {"/dev/null", "a device"},
        {socketPath, "a socket"},
        {folder.Path() / "folder", "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(platform::NotAFileKind(c.path), c.kind);
        EXPECT_EQ(TryEveryOpen(c.path), "R-W-A-");
    }
    // The pipe is still a pipe: nothing was written in its place.
    struct stat st {};
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    close(listener);

    // A regular file, and nothing at all, are no such things; the file reads whole (its reads wait
    // as any file's do).
    EXPECT_EQ(platform::NotAFileKind(file), "");
    EXPECT_EQ(platform::NotAFileKind(folder.Path() / "missing"), "");
    EXPECT_EQ(TryEveryOpen(file), "R+W+A+");
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(file, text));
    EXPECT_EQ(text, "a file");
    EXPECT_EQ(TryEveryOpen(folder.Path() / "missing"), "R-W-A-");
}

}  // namespace
}  // namespace nv7::not_a_file_test
