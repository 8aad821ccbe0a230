#include <gtest/gtest.h>

#include <vector>

#include "world/town/request_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

class BaseRequestTest : public test::WorldTest {};

// The base edition has no requests: no item is ever kept out of a list for one.
TEST_F(BaseRequestTest, ExcludeRequestedItemLeavesTheListAlone) {
    std::vector<int> items = {5, 30, 7};
    EXPECT_EQ(ExcludeRequestedItem(items, 3), 3);
    EXPECT_EQ(items, (std::vector<int>{5, 30, 7}));
    EXPECT_EQ(ExcludeRequestedItem(items, 9), 3);
}

}  // namespace
}  // namespace nv7
