/*
 * Returns folder paths that the build supplies as string macros, so the pointers stay valid for
 * the whole run.
 */
#include "support/test_paths.h"

#include "edition/edition.h"

namespace nv7::test {

const char* DemoDataDir() {
    return NV7_DEMO_DATA_DIR;
}

const char* BaseDemoDataDir() {
    return NV7_BASE_DEMO_DATA_DIR;
}

const char* WorldDataDir() {
    return NV7_WORLDDATA_DIR;
}

const char* WorldLibraryDir() {
    return NV7_WORLD_LIBRARY_DIR;
}

const char* FuzzCorpusDir() {
    return NV7_FUZZ_CORPUS_DIR;
}

const char* TestDataDir() {
    return NV7_TEST_DATA_DIR;
}

// The compiler joins the adjacent literals, which needs the root macro to be a string literal too.
const char* TestUserDir() {
    return edition::kIsBase ? NV7_TEST_USER_ROOT "/user-base" : NV7_TEST_USER_ROOT "/user-enhanced";
}

const char* ToolsDir() {
    return NV7_TOOLS_DIR;
}

}  // namespace nv7::test
