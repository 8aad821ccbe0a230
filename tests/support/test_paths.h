#pragma once
// Where the tests find what the build made and what the tree holds: the demo game folders, the
// authored world, the world data libraries, the fuzz corpus, the tests' own data, a user folder
// of their own and the data kit's programs. The paths are compiled into test_paths.cpp alone, so
// that every other test object is the same whichever folder the tree was checked out to, and
// compiler caches share them between checkouts.

namespace nv7::test {

const char* DemoDataDir();      // the enhanced edition's demo game folder
const char* BaseDemoDataDir();  // the base edition's
const char* WorldDataDir();     // worlddata/ of the tree
const char* WorldLibraryDir();  // the world data libraries the build made
const char* FuzzCorpusDir();    // tests/fuzz/corpus
const char* TestDataDir();      // tests/data
const char* TestUserDir();      // a user data folder of this edition's tests
const char* ToolsDir();         // where the build put the data kit's programs (nv7pack, ...)

}  // namespace nv7::test
