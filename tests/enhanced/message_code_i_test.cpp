// The enhanced edition's "I" code: "I" and the byte after it become "我".
#include <gtest/gtest.h>

#include <string>

#include "ui/text/message_codes.h"

namespace nv7 {
namespace {

TEST(MessageCodeI, IAndTheNextByteBecomeMe) {
    char out[32];
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"Ix說", "我說"}, {"aI", "a我"}, {"付I.", "付我"}};
    for (const Case& c : cases) {
        ExpandMessageCodes(out, sizeof out, c.text, nullptr);
        EXPECT_EQ(std::string(out), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace nv7
