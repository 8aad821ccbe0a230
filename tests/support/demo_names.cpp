// The demo-data writers the tests run label their pictures with the names of the authored world,
// as the builder does: the names are read once, before any test, so that a picture never
// depends on which tests ran before it.
#include <cstdlib>

#include "support/test_paths.h"
#include "tools/demodata/world_names.h"

namespace nv7::test {
namespace {

const bool kNamesRead = [] {
    if (!demodata::UseWorldData(WorldDataDir())) std::abort();
    return true;
}();

}  // namespace
}  // namespace nv7::test
