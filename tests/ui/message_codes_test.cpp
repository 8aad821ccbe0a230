#include "ui/text/message_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class MessageCodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
        saved = {player.GetFirstName(), player.GetMiddleName(), player.GetLastName(),
                 player.GetForceName()};
        player.SetFirstName("麥可");
        player.SetMiddleName("");
        player.SetLastName("張");
        player.SetForceName("東方商會");
    }
    void TearDown() override {
        CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
        player.SetFirstName(saved[0]);
        player.SetMiddleName(saved[1]);
        player.SetLastName(saved[2]);
        player.SetForceName(saved[3]);
    }

    // The text in a heap block of its exact size, so that a read past its end is caught.
    static std::string Expand(const char* text, std::size_t size = 296) {
        const std::size_t length = std::strlen(text) + 1;
        auto exact = std::make_unique<char[]>(length);
        std::memcpy(exact.get(), text, length);
        std::string out(size, '?');
        const std::size_t written = ExpandMessageCodes(out.data(), size, exact.get(), nullptr);
        EXPECT_EQ(out[written], '\0');
        return out.substr(0, written);
    }

    std::array<std::string, 4> saved;
};

TEST_F(MessageCodesTest, PlayerCodesAndOtherBytes) {
    const std::string full = GetPersonTable().GetPlayerPerson().GetFullName();
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"FU先生", full + "先生"},
        {"FA與FI", "張與麥可"},
        {"FO的船", "東方商會的船"},
        {"FX", "X"},  // no code: the letter alone
        {"FF"
         "A",
         "張"},                    // the first F dropped, the second starts a code
        {"F", ""},                 // the terminator ends the text
        {"了乏儿付", "了乏儿付"},  // trail bytes 0x46 and 0x49 are no codes
        {"ok", "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
}

TEST_F(MessageCodesTest, TerminatorAfterALeadByteEndsTheText) {
    EXPECT_EQ(Expand("ab\xA4"), "ab");
    EXPECT_EQ(Expand("\xA4"), "");
}

// The output is bounded by its buffer and cut between characters, an inserted name included.
TEST_F(MessageCodesTest, OutputIsCutBetweenCharactersAtTheBuffersEnd) {
    struct Case {
        const char* text;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 1, ""},
        {"了了", 4, "了"},    // 3 bytes of room: the second character does not fit
        {"aFI", 6, "a麥可"},  // exactly fits
        {"aFI", 5, "a麥"},    // the name is cut between its characters
        {"FIx", 4, "麥"},     // nothing after a cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text, c.size), c.expected) << c.text << " " << c.size;

    // The longest name of the player in the longest message still fits its 295 bytes.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "FU";
    EXPECT_LE(Expand(many.c_str()).size(), 295u);
    char none = 'x';
    EXPECT_EQ(ExpandMessageCodes(&none, 0, "abc", nullptr), 0u);
    EXPECT_EQ(none, 'x');
}

}  // namespace
}  // namespace nv7
