// Starting a program beside the running one takes a plain file name only.
#include "platform/process.h"

#include <gtest/gtest.h>

namespace nv7 {
namespace {

TEST(StartProgramBeside, RefusesFoldersAndMissingPrograms) {
    for (const char* name :
         {"", ".", "..", "../nv7setup", "/bin/true", "sub/nv7setup", "no-such-program-here"}) {
        EXPECT_FALSE(platform::StartProgramBeside(name)) << name;
    }
}

}  // namespace
}  // namespace nv7
