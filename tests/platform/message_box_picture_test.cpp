// The message box's picture: its text is drawn with the program's typeface, cell by cell as the
// game's screens draw it, so that every character code page 950 has shows in a box (the
// desktop's own box drew the close question's 嗎, B6 DC, as a missing-glyph box).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box_picture.h"
#include "platform/text_codec.h"
#include "platform/text_face.h"
#include "support/typeface.h"

namespace nv7::platform {
namespace {

// The tests' literals are Big5, as the program's texts.
const std::vector<std::string> kYesNo = {"是", "否"};

std::string Code(std::uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Whether the picture holds exactly the glyph of the code at the character's cell: ink where
// the glyph sets a pixel, the box's background elsewhere.
::testing::AssertionResult DrawnAsTheFace(const MessageBoxPicture& picture,
                                          const MessageBoxCharacter& c, TextFace& face) {
    const Glyph* glyph = face.GetGlyph(c.code);
    if (glyph == nullptr) return ::testing::AssertionFailure() << "the face has no glyph";
    int ink = 0;
    for (int y = 0; y < glyph->height; ++y) {
        for (int x = 0; x < glyph->width; ++x) {
            const std::uint32_t want = glyph->IsSet(x, y) ? kMessageBoxInk : kMessageBoxBackground;
            if (picture.At(c.x + x, c.y + y) != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
            ink += glyph->IsSet(x, y) ? 1 : 0;
        }
    }
    if (ink == 0) return ::testing::AssertionFailure() << "the glyph is blank";
    return ::testing::AssertionSuccess();
}

TEST(MessageBoxPicture, TheCloseQuestionShowsEveryCharacter) {
    SKIP_WITHOUT_TYPEFACE();
    auto face = OpenTextFace(8, 16);
    ASSERT_NE(face, nullptr);
    const std::string question = "要結束遊戲嗎？";
    const MessageBoxPicture picture = DrawMessageBoxPicture(question, kYesNo, 0, *face);
    ASSERT_EQ(picture.characters.size(), 7u);
    EXPECT_EQ(picture.characters[5].code, 0xB6DC);  // 嗎
    for (const MessageBoxCharacter& c : picture.characters)
        EXPECT_TRUE(DrawnAsTheFace(picture, c, *face)) << std::hex << c.code;
    ASSERT_EQ(picture.buttons.size(), 2u);
    EXPECT_LT(picture.buttons[0].right, picture.buttons[1].left);
}

// Every character of code page 950 whose trail byte is 嗎's, or one of the bytes an ASCII reading
// takes for a backslash or a brace, and every character of 嗎's lead byte: drawn as the face
// draws it, in a line of its own and among others.
TEST(MessageBoxPicture, EveryCharacterOfTheTrailBytesThatFailIsDrawn) {
    SKIP_WITHOUT_TYPEFACE();
    auto face = OpenTextFace(8, 16);
    ASSERT_NE(face, nullptr);
    std::vector<std::uint16_t> codes;
    for (unsigned lead = 0xA1; lead <= 0xF9; ++lead) {
        for (unsigned trail : {0x5Cu, 0x7Bu, 0x7Cu, 0x7Du, 0x7Eu, 0xDCu})
            codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
    }
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
        if (trail <= 0x7E || trail >= 0xA1) codes.push_back(static_cast<std::uint16_t>(0xB600 | trail));
    std::string line;
    int drawn = 0;
    for (const std::uint16_t code : codes) {
        // No character of the code page, or one of its user-defined ones (the private use area),
        // which no font of the system draws.
        const char32_t u = Big5CodeToUnicode(code);
        if (u == 0 || (u >= 0xE000 && u <= 0xF8FF)) continue;
        ++drawn;
        const MessageBoxPicture alone = DrawMessageBoxPicture(Code(code), kYesNo, 0, *face);
        ASSERT_EQ(alone.characters.size(), 1u) << std::hex << code;
        EXPECT_TRUE(DrawnAsTheFace(alone, alone.characters[0], *face)) << std::hex << code;
        line += Code(code);
    }
    EXPECT_GT(drawn, 300);
    const MessageBoxPicture all = DrawMessageBoxPicture(line, kYesNo, 1, *face);
    ASSERT_EQ(all.characters.size(), static_cast<std::size_t>(drawn));
    for (const MessageBoxCharacter& c : all.characters)
        EXPECT_TRUE(DrawnAsTheFace(all, c, *face)) << std::hex << c.code;
}

// Lines break at "\r\n" and "\n", and a line wider than the box goes on below without cutting a
// double-byte character; ASCII keeps single cells.
TEST(MessageBoxPicture, LinesBreakAtLineFeedsAndTheBoxWidth) {
    SKIP_WITHOUT_TYPEFACE();
    auto face = OpenTextFace(8, 16);
    ASSERT_NE(face, nullptr);
    const std::string text = "OK\r\n" + std::string("影像無法播放，要繼續嗎？") + "\n" +
                             std::string(60, 'x') + "嗎";
    const MessageBoxPicture picture =
        DrawMessageBoxPicture(text, {"確定"}, 0, *face);
    ASSERT_FALSE(picture.characters.empty());
    std::vector<int> rows;
    for (const MessageBoxCharacter& c : picture.characters)
        if (rows.empty() || rows.back() != c.y) rows.push_back(c.y);
    // "OK", the question, 48 cells of x, the rest of the x and 嗎.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(picture.characters[0].code, 'O');
    EXPECT_EQ(picture.characters[1].x - picture.characters[0].x, 8);
    EXPECT_EQ(picture.characters[2].code, 0xBC76);  // 影, on the second line
    EXPECT_EQ(picture.characters.back().code, 0xB6DC);
    EXPECT_EQ(picture.characters.back().y, rows.back());
    for (const MessageBoxCharacter& c : picture.characters) {
        const int cells = c.code > 0xFF ? 2 : 1;
        EXPECT_LE(c.x + cells * 8, picture.width) << std::hex << c.code;
    }
    ASSERT_EQ(picture.buttons.size(), 1u);
    EXPECT_GT(picture.buttons[0].top, rows.back() + 16);
}

}  // namespace
}  // namespace nv7::platform
