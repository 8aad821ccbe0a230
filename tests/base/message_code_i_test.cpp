// The base edition has no "I" code: the bytes are copied.
#include <gtest/gtest.h>

#include <string>

#include "ui/text/message_codes.h"

namespace nv7 {
namespace {

TEST(MessageCodeI, IIsCopiedAsItStands) {
    char out[32];
    ExpandMessageCodes(out, sizeof out, "Ix說", nullptr);
    EXPECT_EQ(std::string(out), "Ix說");
}

}  // namespace
}  // namespace nv7
