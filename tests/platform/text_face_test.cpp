// The text service: glyphs of the typeface in their cells, the codes that draw nothing, the
// stand-in for the one missing character, the cache, and a missing typeface.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"
#include "platform/text_face.h"
#include "support/typeface.h"

namespace nv7::platform {
namespace {

int SetPixels(const Glyph& glyph) {
    int n = 0;
    for (std::uint8_t bit : glyph.mask)
        n += bit;
    return n;
}

TEST(TextFace, GlyphsFillTheirCells) {
    SKIP_WITHOUT_TYPEFACE();
    struct Case {
        int w, h;
    };
    // The two strikes and two cells drawn from the outline.
    for (const Case c : {Case{6, 12}, Case{8, 16}, Case{12, 24}, Case{7, 13}}) {
        std::shared_ptr<TextFace> face = OpenTextFace(c.w, c.h);
        ASSERT_NE(face, nullptr) << c.w << "x" << c.h;
        const Glyph* wide = face->GetGlyph(0xA4A4);  // 中
        const Glyph* narrow = face->GetGlyph('A');
        ASSERT_NE(wide, nullptr);
        ASSERT_NE(narrow, nullptr);
        EXPECT_EQ(wide->width, 2 * c.w);
        EXPECT_EQ(wide->height, c.h);
        EXPECT_EQ(narrow->width, c.w);
        EXPECT_GT(SetPixels(*wide), c.h);
        EXPECT_GT(SetPixels(*narrow), c.h / 2);
        // The same glyph comes from the cache, and faces of one cell are shared.
        EXPECT_EQ(face->GetGlyph(0xA4A4), wide);
        EXPECT_EQ(OpenTextFace(c.w, c.h), face);
    }
}

TEST(TextFace, TheTwelvePixelStrikeIsUsed) {
    SKIP_WITHOUT_TYPEFACE();
    // The strike's 中: a vertical stroke down the middle column 5 from the top row to the
    // bottom of its 11 rows, which an outline scaled to 12 pixels does not give so cleanly.
    const Glyph* glyph = OpenTextFace(6, 12)->GetGlyph(0xA4A4);
    ASSERT_NE(glyph, nullptr);
    int stroke = 0;
    for (int y = 0; y < 12; ++y)
        stroke += glyph->IsSet(5, y) ? 1 : 0;
    EXPECT_GE(stroke, 10);
}

TEST(TextFace, CodesWithoutACharacterDrawNothing) {
    SKIP_WITHOUT_TYPEFACE();
    std::shared_ptr<TextFace> face = OpenTextFace(8, 16);
    for (std::uint16_t code :
         {0x0A, 0x1B, 0x20, 0x7F, 0x80, 0xFF, 0x8140, 0xA040, 0xFA40, 0xFE7E, 0xA400}) {
        const Glyph* glyph = face->GetGlyph(code);
        EXPECT_TRUE(glyph == nullptr || SetPixels(*glyph) == 0) << std::hex << code;
    }
    // A1 C3 converts to U+FFE3, which the face lacks: the overline stands in for it.
    EXPECT_EQ(Big5CodeToUnicode(0xA1C3), U'\uFFE3');
    const Glyph* overline = face->GetGlyph(0xA1C3);
    ASSERT_NE(overline, nullptr);
    EXPECT_GT(SetPixels(*overline), 4);
}

TEST(TextFace, Big5CodesConvertOnce) {
    EXPECT_EQ(Big5CodeToUnicode('A'), U'A');
    EXPECT_EQ(Big5CodeToUnicode(0xA4A4), U'\u4E2D');
    EXPECT_EQ(Big5CodeToUnicode(0xA143), U'\u3002');
    EXPECT_EQ(Big5CodeToUnicode(0x8140), 0u);
    EXPECT_EQ(Big5CodeToUnicode(0xA100), 0u);
}

// The face's conversion of a code and the conversion of the texts the desktop shows (the window's
// title, a message box's log line) agree on every double-byte code: a character converts to the
// same one both ways, and a pair that is no character (a trail byte outside 0x40-0x7E and
// 0xA1-0xFE) is none for the face.
TEST(TextFace, EveryDoubleByteCodeConvertsAsTheTextsDo) {
    const auto utf8Of = [](char32_t c) {
        std::string out;
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
        return out;
    };
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            const char32_t c = Big5CodeToUnicode(code);
            const bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
            if (!isTrail) {
                EXPECT_EQ(c, 0u) << std::hex << code;
                continue;
            }
            if (c == 0) continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            EXPECT_EQ(Big5ToUtf8({bytes, 2}), utf8Of(c)) << std::hex << code;
        }
    }
}

TEST(TextFace, AMissingTypefaceOpensNothing) {
    SetTextFaceFile("/nonexistent/uming.ttc");
    EXPECT_FALSE(TextFaceAvailable());
    EXPECT_EQ(OpenTextFace(6, 12), nullptr);
    SetTextFaceFile("");
    EXPECT_EQ(OpenTextFace(0, 12), nullptr);
    EXPECT_EQ(OpenTextFace(6, 1000), nullptr);
}

}  // namespace
}  // namespace nv7::platform
