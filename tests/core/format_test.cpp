/*
 * Pins the text that FormatInto produces and the limits it keeps. The first two tests compare
 * whole results for valid conversions and for arguments that are missing or of the wrong kind. The
 * last two use small buffers to check the returned length, the terminator and where a cut may
 * fall.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "core/format.h"

namespace nv7 {
namespace {

// A scoped enum has no implicit conversion to int, so printing it with %d shows that the formatter
// converts it itself.
enum class Port { Lisbon = 7 };

template <class... Args>
std::string Formatted(const char* format, const Args&... args) {
    std::array<char, 128> out;
    FormatInto(out, format, args...);
    return out.data();
}

// The argument's own width counts: -1 under %u gives the 32-bit 4294967295, while UINT64_MAX keeps
// all 64 bits. The h modifier narrows, so 65535 under %hd becomes -1.
TEST(Format, ConversionsFlagsAndWidths) {
    char writable[] = "long text";
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {Formatted("%d %i %+d '% d' %+u", 42, -7, 5, 3, 4u), "42 -7 +5 ' 3' 4"},
        {Formatted("%u %x %X", -1, -1, -1), "4294967295 ffffffff FFFFFFFF"},
        {Formatted("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]"},
        {Formatted("[%.3d][%5.3d][%#x][%#X][%#x]", 7, 7, 31, 31, 0), "[007][  007][0x1f][0X1F][0]"},
        {Formatted("%hd %hu %hx %ld %lu", 65535, -1, 0x1ffff, 1L, 65536UL),
         "-1 65535 ffff 1 65536"},
        {Formatted("%d %u %d", INT64_MAX, UINT64_MAX, INT64_MIN),
         "9223372036854775807 18446744073709551615 -9223372036854775808"},
        {Formatted("[%.2s][%5s][%-5s][%.2s][%s]", "abc", "abc", std::string_view("abcdef", 3),
                   "long", nullptr),
         "[ab][  abc][abc  ][lo][]"},
        {Formatted("%c[%2c]%d%%", 'A', 'B', Port::Lisbon), "A[ B]7%"},
        {Formatted("%s", writable), "long text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, MissingOrMismatchedArgumentsRenderNothing) {
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"a%db%sc%5d|", "a1bxc|"},  // the third conversion has no argument
        {"%s|%d|%c|%x", "|||2"},    // number for %s, text for %d and %c
        {"%q%n%p%", "qnp"},         // unknown conversions stand for themselves
        {"100%", "100"},
    };
    std::array<char, 64> out;
    FormatInto(out, cases[0].format, 1, "x");
    EXPECT_EQ(std::string(out.data()), cases[0].expected);
    // A mismatched conversion prints nothing but still uses up its argument: 1, "t" and "t" go to
    // %s, %d and %c, which leaves 2 for %x.
    FormatInto(out, cases[1].format, 1, "t", "t", 2);
    EXPECT_EQ(std::string(out.data()), cases[1].expected);
    for (int i = 2; i < 4; ++i) {
        FormatInto(out, cases[i].format, 5);
        EXPECT_EQ(std::string(out.data()), cases[i].expected) << cases[i].format;
    }
    EXPECT_EQ(FormatInto(out.data(), out.size(), nullptr, 1), 0u);
    EXPECT_STREQ(out.data(), "");
}

TEST(Format, NeverRunsPastTheBuffer) {
    char buffer[12];
    // The marker bytes reveal a write beyond the size passed in, which is smaller than the real
    // buffer.
    std::memset(buffer, '#', sizeof buffer);
    // The full text has 12 characters. Size 8 leaves room for seven and the terminator, and the
    // result is the length kept, not the length wanted.
    EXPECT_EQ(FormatInto(buffer, 8, "%s-%d", "abcdef", 12345), 7u);
    EXPECT_STREQ(buffer, "abcdef-");
    EXPECT_EQ(buffer[8], '#');

    EXPECT_EQ(FormatInto(buffer, 8, "%999999999999d|%-99999999s|", 1, "x"), 7u);
    EXPECT_STREQ(buffer, "       ");

    EXPECT_EQ(FormatInto(buffer, 1, "abc"), 0u);
    EXPECT_STREQ(buffer, "");
    buffer[0] = '#';
    // With size 0 there is no room even for the terminator, so the marker must survive.
    EXPECT_EQ(FormatInto(buffer, 0, "abc"), 0u);
    EXPECT_EQ(buffer[0], '#');
}

TEST(Format, CutNeverKeepsHalfABig5Character) {
    // "a" then two double-byte characters; a cut inside the second one drops it whole.
    const char text[] = "a\xB3\x6F\xA8\xBD";
    char buffer[5];
    // Four bytes would fit, but the fourth is the lead byte 0xA8 without its trail, so three are
    // kept.
    EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%s", text), 3u);
    EXPECT_STREQ(buffer, "a\xB3\x6F");
    // A trail byte that looks like a lead byte is still read as a trail.
    const char trails[] = "\xA4\xA4\xA4\xA4xyz";
    // The cut after four bytes falls between characters. Judging by the last byte alone would take
    // 0xA4 for a lead and wrongly drop it.
    EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%s", trails), 4u);
    EXPECT_STREQ(buffer, "\xA4\xA4\xA4\xA4");
}

}  // namespace
}  // namespace nv7
