// A world data library whose code crashes as it loads, as a damaged library's may: it must only
// ever be tried in a child process, which the crash ends instead of the program.
#include <csignal>

namespace {

__attribute__((constructor)) void CrashAsItLoads() {
    std::raise(SIGSEGV);
}

}  // namespace
