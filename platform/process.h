#pragma once
// Other processes: starting another program of this system (one that lies beside the running
// executable, as a process of its own that the caller does not wait for), trying work that may
// crash in a child process, and keeping helper processes from outliving the program.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::platform {

// Starts the program `fileName` (a plain file name, no folder) from the running executable's
// folder with no arguments, this program's environment and current folder, in a process group
// of its own so that the caller's end or its signals do not take it along. True when it started;
// false when the name is not a plain file name or the program is missing or cannot be run.
bool StartProgramBeside(std::string_view fileName);

// Runs the program `fileName` (a plain file name, as above) from the running executable's folder
// with `arguments` after its name, this program's environment, current folder and standard
// streams, and waits for it to end. Its exit status; -1 when it could not be started or did not
// end by itself (a signal ended it).
int RunProgramBeside(std::string_view fileName, const std::vector<std::string>& arguments);

// What a child process came back with: the body's answer when it ran to its end; otherwise how
// the child ended ("it stopped with signal 11 (Segmentation fault)", "it ended with status 127",
// "it did not end within 10 seconds").
struct ChildAnswer {
    bool answered = false;
    std::string text;
};

// Runs `body` in a child process, a copy of this one, so that whatever it does (a crash, a hang)
// cannot take this process down. A child still running after `limitSeconds` is killed. The
// child's standard output and error go nowhere; it ends with this process. Only for a moment
// when the program runs one thread: the child runs the body alone, and whatever another thread
// held at the fork stays held there.
ChildAnswer TryInChildProcess(const std::function<std::string()>& body, int limitSeconds);

// While one lives, every process forked from this one (by the program or by a library it calls,
// such as the helper process that shows a message box) is set to be killed when this process
// ends, however it ends. Scopes nest.
class ChildrenEndWithProgram {
public:
    ChildrenEndWithProgram();
    ~ChildrenEndWithProgram();
    ChildrenEndWithProgram(const ChildrenEndWithProgram&) = delete;
    ChildrenEndWithProgram& operator=(const ChildrenEndWithProgram&) = delete;
};

}  // namespace nv7::platform
