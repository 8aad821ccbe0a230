// Starting a program beside the running one takes a plain file name only; work tried in a child
// process comes back with its answer or how the child ended, never taking the test down; helper
// processes end with the process that started them, however it ends.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace nv7 {
namespace {

TEST(StartProgramBeside, RefusesFoldersAndMissingPrograms) {
    for (const char* name :
         {"", ".", "..", "../nv7setup", "/bin/true", "sub/nv7setup", "no-such-program-here"}) {
        EXPECT_FALSE(platform::StartProgramBeside(name)) << name;
        EXPECT_EQ(platform::RunProgramBeside(name, {"save"}), -1) << name;
    }
}

TEST(TryInChildProcess, AnswersWhatTheChildAnsweredOrHowItEnded) {
    struct Case {
        const char* name;
        std::function<std::string()> body;
        bool answered;
        std::string text;
    };
    const Case cases[] = {
        {"an answer", [] { return std::string("fine"); }, true, "fine"},
        {"no answer", [] { return std::string(); }, true, ""},
        {"a crash",
         [] {
             std::raise(SIGSEGV);
             return std::string("not reached");
         },
         false, "it stopped with signal 11"},
        {"an exit",
         [] {
             std::_Exit(3);
             return std::string();
         },
         false, "it ended with status 3"},
        {"a hang",
         [] {
             pause();
             return std::string();
         },
         false, "it did not end within 1 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the hang waits for its limit: the others end by themselves, and are given time
        // enough that a loaded machine never cuts them short.
        const bool hangs = c.text.starts_with("it did not end");
        const platform::ChildAnswer answer = platform::TryInChildProcess(c.body, hangs ? 1 : 600);
        EXPECT_EQ(answer.answered, c.answered);
        EXPECT_EQ(answer.text.substr(0, c.text.size()), c.text) << answer.text;
    }
}

// A helper a library forks to show something (as SDL forks the message box's) must not outlive
// the program when the program is killed: the program here is a child that forks such a helper,
// tells its number and is killed.
TEST(ChildrenEndWithProgram, AHelperEndsWhenTheProgramIsKilled) {
    // Orphans come to this process, which can then see how they ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "inside the scope" : "outside it");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            std::optional<platform::ChildrenEndWithProgram> scope;
            if (bound) scope.emplace();
            const pid_t helper = fork();
            if (helper == 0) {
                pause();
                _exit(0);
            }
            (void)!write(fds[1], &helper, sizeof helper);
            pause();
            _exit(0);
        }
        pid_t helper = -1;
        ASSERT_EQ(read(fds[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
        close(fds[0]);
        close(fds[1]);
        kill(program, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        if (bound) {
            ASSERT_EQ(waitpid(helper, &status, 0), helper);
            // Killed with the program once it was bound to it, or, when the program was gone
            // before the helper could bind itself, ended by its own hand at once.
            EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                        (WIFEXITED(status) && WEXITSTATUS(status) == 1))
                << "status " << status;
        } else {
            // Without the scope the helper lives on (and is ended here).
            usleep(200000);
            EXPECT_EQ(waitpid(helper, &status, WNOHANG), 0);
            kill(helper, SIGKILL);
            waitpid(helper, &status, 0);
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace nv7
