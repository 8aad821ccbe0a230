/*
 * Turns a Big5 text and button labels into a pixel picture in two passes: it measures first, then
 * paints. SplitLines breaks the text into lines of characters, whose cell counts and the face's
 * cell size fix the picture's width and height. The pixel buffer must be allocated at that size
 * before Canvas, which keeps a reference to the picture, writes into it. The painting also records
 * where each character and button landed, so that a caller can match a pointer position to a
 * button without repeating the layout.
 */
#include "platform/message_box_picture.h"

#include <algorithm>

namespace nv7::platform {
namespace {

constexpr int kMargin = 16;          // around the text
// With cells 8 pixels wide, a full line is 48 * 8 = 384 pixels and the picture 384 + 2 * 16 = 416.
constexpr int kTextColumns = 48;     // single-byte cells of the widest line
constexpr int kLineGap = 4;          // between lines
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
constexpr int kButtonsBelowText = 14;
constexpr std::uint32_t kLight = 0xFFFFFF;
constexpr std::uint32_t kShade = 0x808080;
constexpr std::uint32_t kDark = 0x404040;

// A lead byte of code page 950 begins a double-byte character (as the game's text layout reads
// its texts): the byte after it belongs to it.
bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

struct Character {
    // A single byte stands here as it is; a double-byte character has its lead byte in the high
    // half.
    std::uint16_t code = 0;
    int cells = 1;
};

// The lines of a text in characters; a line break is "\n" (a "\r" before it is dropped).
std::vector<std::vector<Character>> SplitLines(std::string_view text, int columns) {
    // Starting with one empty line means the result is never empty, which the height calculation
    // and the front() call on button labels rely on.
    std::vector<std::vector<Character>> lines(1);
    int used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            lines.emplace_back();
            used = 0;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        Character ch{c, 1};
        // A lead byte that ends the text or stands before a NUL has no partner and is kept as a
        // one-cell character.
        if (IsLeadByte(c) && i + 1 < text.size() && text[i + 1] != '\0') {
            // The bytes 0xA4 0x40 become the code 0xA440.
            ch.code = static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(text[i + 1]));
            ch.cells = 2;
            ++i;
        }
        // Wrapping waits for the character that does not fit, so a line of exactly 48 cells
        // followed by a line break gives no extra empty line. With 47 cells used, a double-byte
        // character would reach 49 and moves down whole.
        if (used + ch.cells > columns) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().push_back(ch);
        used += ch.cells;
    }
    return lines;
}

class Canvas {
public:
    explicit Canvas(MessageBoxPicture& picture) : p_(picture) {}

    void Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
        // Right and bottom are exclusive. The clipping happens here because Pixel indexes the
        // buffer without a check.
        for (int y = std::max(top, 0); y < std::min(bottom, p_.height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, p_.width); ++x)
                Pixel(x, y) = colour;
    }
    void Frame(int left, int top, int right, int bottom, std::uint32_t topLeft,
               std::uint32_t bottomRight) {
        // The bottom and right edges are drawn last, so the top-right and bottom-left corners take
        // the second colour.
        Fill(left, top, right, top + 1, topLeft);
        Fill(left, top, left + 1, bottom, topLeft);
        Fill(left, bottom - 1, right, bottom, bottomRight);
        Fill(right - 1, top, right, bottom, bottomRight);
    }
    // Draws a character's glyph with its cell's top-left at (x, y); a code without a glyph
    // leaves its cells empty.
    void Glyph(TextFace& face, std::uint16_t code, int x, int y) {
        const platform::Glyph* glyph = face.GetGlyph(code);
        if (glyph == nullptr) return;
        // Only the right and bottom edges are tested, so x and y must not be negative.
        for (int gy = 0; gy < glyph->height; ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
                if (glyph->IsSet(gx, gy) && x + gx < p_.width && y + gy < p_.height)
                    Pixel(x + gx, y + gy) = kMessageBoxInk;
    }

private:
    std::uint32_t& Pixel(int x, int y) {
        return p_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) +
                         static_cast<std::size_t>(x)];
    }
    MessageBoxPicture& p_;
};

int LineCells(const std::vector<Character>& line) {
    int cells = 0;
    for (const Character& c : line) cells += c.cells;
    return cells;
}

}  // namespace

MessageBoxPicture DrawMessageBoxPicture(std::string_view textBig5,
                                        const std::vector<std::string>& buttonWordsBig5,
                                        int focus, TextFace& face) {
    const int cellW = face.CellWidth();
    const int cellH = face.CellHeight();
    const auto lines = SplitLines(textBig5, kTextColumns);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, LineCells(line) * cellW);
    const int buttons = static_cast<int>(buttonWordsBig5.size());
    // Two buttons take 2 * 80 + 10 = 170 pixels; the max keeps the gap count from going negative
    // when there are no buttons.
    const int buttonRow = buttons * kButtonWidth + std::max(buttons - 1, 0) * kButtonGap;
    // The last line has no gap after it: three lines of 16-pixel cells take 3 * 20 - 4 = 56.
    const int textHeight = static_cast<int>(lines.size()) * (cellH + kLineGap) - kLineGap;

    MessageBoxPicture picture;
    picture.width = std::max(widest, buttonRow) + 2 * kMargin;
    picture.height = kMargin + textHeight + kButtonsBelowText + kButtonHeight + kMargin;
    picture.pixels.assign(
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
        kMessageBoxBackground);
    Canvas canvas(picture);

    int y = kMargin;
    for (const auto& line : lines) {
        int x = kMargin;
        for (const Character& c : line) {
            // Recorded even when the face has no glyph for the code, so the list shows the layout
            // and not what was inked.
            picture.characters.push_back({c.code, x, y});
            canvas.Glyph(face, c.code, x, y);
            x += c.cells * cellW;
        }
        y += cellH + kLineGap;
    }

    int left = (picture.width - buttonRow) / 2;
    const int top = picture.height - kMargin - kButtonHeight;
    for (int b = 0; b < buttons; ++b) {
        const MessageBoxButtonPlace place{left, top, left + kButtonWidth, top + kButtonHeight};
        picture.buttons.push_back(place);
        // A raised button; the focused one has a dark frame around it.
        canvas.Frame(place.left, place.top, place.right, place.bottom, kLight, kDark);
        // The top-left of this inner frame is the background colour and so invisible; only the
        // shade inside the dark edge remains.
        canvas.Frame(place.left + 1, place.top + 1, place.right - 1, place.bottom - 1,
                     kMessageBoxBackground, kShade);
        // This frame lies one pixel outside the button's recorded place, so focus does not change
        // the area that takes clicks.
        if (b == focus)
            canvas.Frame(place.left - 1, place.top - 1, place.right + 1, place.bottom + 1,
                         kMessageBoxInk, kMessageBoxInk);
        const auto words = SplitLines(buttonWordsBig5[static_cast<std::size_t>(b)], kTextColumns);
        // A label is one line: whatever SplitLines puts on further lines is not drawn.
        const std::vector<Character>& word = words.front();
        // One double-byte character of 16 pixels starts (80 - 16) / 2 = 32 pixels into the button.
        int x = place.left + (kButtonWidth - LineCells(word) * cellW) / 2;
        const int wordTop = place.top + (kButtonHeight - cellH) / 2;
        for (const Character& c : word) {
            canvas.Glyph(face, c.code, x, wordTop);
            x += c.cells * cellW;
        }
        left += kButtonWidth + kButtonGap;
    }
    return picture;
}

}  // namespace nv7::platform
