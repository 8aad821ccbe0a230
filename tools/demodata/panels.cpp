/*
 * Draws indexed pictures in memory for the demo data and turns them into pack entries. A Canvas
 * holds palette indexes, and its drawing methods all end in Plot, which does the clipping. Big5
 * text is split into lines and codes, measured from the codes alone, then drawn from a platform
 * text face, while a built-in block alphabet serves Text without any face. Methods that draw words
 * also set worded_ and note the word's box in marks_; Mark, which draws a number as bars, touches
 * neither. RawPicture and BmpPicture read the worded flag with the image, so they must come after
 * the last drawing call.
 */
#include "tools/demodata/panels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/text_face.h"

namespace nv7::demodata {
namespace {

// One string per row, '#' set.
struct Glyph {
    char letter;
    // DrawBlockText reads seven rows of five characters without checking their length, so a new
    // glyph must fill all of them.
    std::array<std::string_view, 7> rows;
};
// Capitals, digits and a few signs; lower-case letters and the space have no entry.
constexpr Glyph kGlyphs[] = {
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

const Glyph* FindGlyph(char letter) {
    for (const Glyph& g : kGlyphs) {
        if (g.letter == letter) return &g;
    }
    // Null is no error here: DrawBlockText skips the character but still leaves its width, which
    // is how a space comes out.
    return nullptr;
}

// The lines of a text, split at '\n'.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The views point into the caller's text and live no longer than it does. An empty text
        // still gives one empty line, and a '\n' at the end adds one more, so callers can count on
        // at least one line. Splitting before decoding is sound because the second byte of a Big5
        // code is never '\n'.
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Calls `each` with every Big5 code of a line in order: a lead byte with the byte after it, or
// a single byte.
template <class F>
void ForEachCode(std::string_view line, F&& each) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // A lead byte at the very end of the line has no partner and is passed on as a single
        // byte, so the byte after it is never read past the end.
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < line.size()) {
            each(static_cast<std::uint16_t>(byte << 8 | static_cast<unsigned char>(line[i + 1])),
                 true);
            // Steps over the second byte, which could otherwise be taken for a lead byte or a
            // letter of its own.
            ++i;
        } else {
            each(static_cast<std::uint16_t>(byte), false);
        }
    }
}

// A two-byte code takes a full square and a single byte half of one: at size 16, one Chinese
// character and one digit are 16 + 8 = 24 wide. DrawLabel moves on by the same steps, so measured
// and drawn widths agree.
int LineWidth(std::string_view line, int size) {
    int width = 0;
    ForEachCode(line, [&](std::uint16_t, bool wide) { width += wide ? size : size / 2; });
    return width;
}

// The face is asked for by its half width, the cell of a single-byte character. The result can be
// null, which DrawLabel checks.
std::shared_ptr<platform::TextFace> Face(int size) {
    return platform::OpenTextFace(size / 2, size);
}

}  // namespace

bool LabelFaceAvailable() {
    return platform::TextFaceAvailable();
}

// Needs no text face, so a layout comes out the same whether or not one can be opened.
int LabelWidth(std::string_view big5, int size) {
    int widest = 0;
    for (std::string_view line : Lines(big5))
        widest = std::max(widest, LineWidth(line, size));
    return widest;
}

// Tries the sizes in the order listed and takes the first that fits, so the list has to run from
// large to small. Both the widest line and the height of all lines together must fit; 0 means that
// no size up to `largest` does.
int LabelSizeToFit(std::string_view big5, int width, int height, int largest) {
    const int lines = static_cast<int>(Lines(big5).size());
    for (int size : {kHugeLabel, kLargeLabel, kLabel, kSmallLabel}) {
        if (size > largest) continue;
        if (LabelWidth(big5, size) <= width && size * lines <= height) return size;
    }
    return 0;
}

// Each letter takes five columns and a gap of one, and the gap after the last letter is taken off:
// two letters at scale 2 are 2 x 6 x 2 - 2 = 22 wide.
int BlockTextWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

// Here left and top are the corner of the first letter, not a centre. Each set cell of a glyph
// becomes a square of scale x scale calls to `plot`. Line breaks are not handled: a '\n' is just a
// character without a glyph.
void DrawBlockText(std::string_view text, int left, int top, int scale,
                   const std::function<void(int x, int y)>& plot) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        if (glyph == nullptr) continue;
        const int glyphLeft = left + static_cast<int>(i) * 6 * scale;
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (glyph->rows[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#')
                    continue;
                for (int y = 0; y < scale; ++y) {
                    for (int x = 0; x < scale; ++x)
                        plot(glyphLeft + gx * scale + x, top + gy * scale + y);
                }
            }
        }
    }
}

// The palette may be empty, as for raw entries that share the palette of another entry; the pixels
// are indexes either way, and nothing here checks them against the palette's size.
Canvas::Canvas(int width, int height, std::vector<pack::Rgb> palette, std::uint8_t background) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         background);
    image_.palette = std::move(palette);
}

void Canvas::Plot(int x, int y, std::uint8_t colour) {
    // Clipping here lets the other methods draw over the edges: a disc or a glyph partly outside
    // simply loses those pixels.
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                  static_cast<std::size_t>(x)] = colour;
}

// Right and bottom are exclusive, so boxes that share an edge value neither overlap nor leave a
// gap, and a box with right <= left draws nothing.
void Canvas::Fill(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, image_.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image_.width); ++x)
            Plot(x, y, colour);
    }
}

void Canvas::Frame(int width, std::uint8_t colour) {
    const int w = image_.width;
    const int h = image_.height;
    Fill(0, 0, w, width, colour);
    Fill(0, h - width, w, h, colour);
    Fill(0, 0, width, h, colour);
    Fill(w - width, 0, w, h, colour);
}

// The centre pixel belongs to the disc, so it is 2 x radius + 1 across. With radius 2 the offset
// (1, 1) is inside, 2 <= 4, and (2, 1) is outside, 5 > 4.
void Canvas::Disc(int centreX, int centreY, int radius, std::uint8_t colour) {
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            if (x * x + y * y <= radius * radius) Plot(centreX + x, centreY + y, colour);
        }
    }
}

// The box is noted only when some glyph pixel was plotted, so a label without a face or glyphs
// leaves no mark that claims a word is there. The text is copied, since the caller's view may not
// last.
void Canvas::NoteWord(std::string_view big5, int left, int top, int right, int bottom, bool drawn) {
    if (drawn) marks_.push_back({left, top, right, bottom, std::string(big5)});
}

// Notes a box with no text. NoteWord never adds such an entry, because an empty text plots no
// pixel, so the empty string tells the two kinds apart.
void Canvas::MarkFace(int left, int top, int right, int bottom) {
    marks_.push_back({left, top, right, bottom, {}});
}

void Canvas::Text(std::string_view text, int centreX, int centreY, int scale, std::uint8_t colour) {
    const int width = BlockTextWidth(text, scale);
    const int left = centreX - width / 2;
    const int top = centreY - 7 * scale / 2;
    bool drawn = false;
    DrawBlockText(text, left, top, scale, [&](int x, int y) {
        // Set from inside the callback, so the flag follows the pixels actually asked for and not
        // the call to Text. It is set before Plot clips.
        worded_ = drawn = true;
        Plot(x, y, colour);
    });
    NoteWord(text, left, top, left + width, top + 7 * scale, drawn);
}

// Writes the number in binary as bars, mirrored about a full centre bar, with bit 0 next to the
// centre: a set bit is a full bar, a clear one a short dot at mid-height. Number 2 needs two bits
// and five cells, and comes out as full, dot, full, dot, full. It reads the same mirrored or
// upside down.
void Canvas::Mark(int number, int left, int top, int right, int bottom, std::uint8_t colour) {
    int bits = 1;
    // Zero still gets one bit, so it shows as dot, full, dot. The limit of 30 keeps the shift
    // within an int.
    while (bits < 30 && (number >> bits) > 0)
        ++bits;
    const int cells = 2 * bits + 1;
    // Bars two pixels wide a pixel apart, or one pixel wide where those do not fit.
    const int pitch = cells * 3 - 1 <= right - left ? 3 : 2;
    // The pitch counts the gap after each bar, and the last bar has none, hence the 1 taken off.
    const int width = cells * pitch - 1;
    const int first = left + (right - left - width) / 2;
    const int height = bottom - top;
    // The dot's height is even or odd with the bar's, so it sits exactly in the middle: in a
    // height of 16 it covers rows 7 and 8, with seven rows on either side. Otherwise a picture
    // turned over would show it shifted.
    const int dot = height % 2 == 0 ? 2 : 1;
    const auto bar = [&](int cell, bool full) {
        const int x = first + cell * pitch;
        const int from = full ? top : top + (height - dot) / 2;
        Fill(x, from, x + pitch - 1, full ? bottom : from + dot, colour);
    };
    bar(bits, true);
    for (int bit = 0; bit < bits; ++bit) {
        const bool set = ((number >> bit) & 1) != 0;
        bar(bits - 1 - bit, set);
        bar(bits + 1 + bit, set);
    }
}

void DrawLabel(std::string_view big5, int centreX, int centreY, int size,
               const std::function<void(int x, int y)>& plot) {
    const std::shared_ptr<platform::TextFace> face = Face(size);
    if (!face) return;
    const std::vector<std::string_view> lines = Lines(big5);
    // The block of lines is centred as a whole, then each line by itself: two lines of size 16
    // about y = 100 start at 84 and 100.
    int top = centreY - size * static_cast<int>(lines.size()) / 2;
    for (std::string_view line : lines) {
        int left = centreX - LineWidth(line, size) / 2;
        ForEachCode(line, [&](std::uint16_t code, bool wide) {
            if (const platform::Glyph* glyph = face->GetGlyph(code)) {
                for (int y = 0; y < glyph->height; ++y)
                    for (int x = 0; x < glyph->width; ++x)
                        if (glyph->IsSet(x, y)) plot(left + x, top + y);
            }
            // Moves on even when the face has no glyph for the code, so the characters after it
            // stay where LineWidth counted them.
            left += wide ? size : size / 2;
        });
        top += size;
    }
}

SPicture RawPicture(const Canvas& c) {
    return {pack::WriteRawImage(c.Image()), c.Worded()};
}

SPicture BmpPicture(const Canvas& c) {
    return {pack::WriteBmp8(c.Image()), c.Worded()};
}

// Takes the list by value so that the bytes can be moved out; a caller that needs the worded flags
// must read them from its own copy. Entry order is kept, as it decides the entry numbers in a
// pack.
std::vector<pack::Bytes> PictureBytes(std::vector<SPicture> pictures) {
    std::vector<pack::Bytes> bytes;
    bytes.reserve(pictures.size());
    for (SPicture& picture : pictures)
        bytes.push_back(std::move(picture.bytes));
    return bytes;
}

// Covers 0 to 999 and gives an empty text for anything else. Below 100 the tens digit is left out
// from 10 to 19: 15 is 十五, while 42 is 四十二.
std::string ChineseNumeral(int n) {
    constexpr const char* kDigits[10] = {"零", "一", "二", "三", "四",
                                         "五", "六", "七", "八", "九"};
    if (n < 0 || n > 999) return "";
    if (n < 10) return kDigits[n];
    if (n < 100)
        return std::string(n >= 20 ? kDigits[n / 10] : "") + "十" + (n % 10 ? kDigits[n % 10] : "");
    // The rest is below 100, so the call to itself goes one level deep. That call leaves out the 一
    // of 10 to 19, which has to be put back after a hundred: 115 becomes 一百, 一, 十五.
    const int rest = n % 100;
    std::string text = std::string(kDigits[n / 100]) + "百";
    if (rest == 0) return text;
    // 105 is 一百零五, 110 一百一十.
    return text + (rest < 10 ? "零" : rest < 20 ? "一" : "") + ChineseNumeral(rest);
}

void Canvas::Label(std::string_view big5, int centreX, int centreY, int size, std::uint8_t colour) {
    bool drawn = false;
    DrawLabel(big5, centreX, centreY, size, [&](int x, int y) {
        worded_ = drawn = true;
        Plot(x, y, colour);
    });
    // The box is worked out with the same halving as in DrawLabel, so it starts at the corner
    // where the glyph cells start. It is the full cell area of the widest line, not the tight
    // outline of the ink.
    const int width = LabelWidth(big5, size);
    const int height = size * static_cast<int>(Lines(big5).size());
    NoteWord(big5, centreX - width / 2, centreY - height / 2, centreX - width / 2 + width,
             centreY - height / 2 + height, drawn);
}

void Canvas::LabelEndingAt(std::string_view big5, int right, int top, int size,
                           std::uint8_t colour) {
    // Label takes half the width off again, so the text starts at right - width and ends just
    // before `right`, for odd widths too. With width 32 and right 127 the centre is 111 and the
    // text covers 95 to 126. The top is exact for a single line.
    const int width = LabelWidth(big5, size);
    Label(big5, right - width + width / 2, top + size / 2, size, colour);
}

// Draws at the largest listed size that fits and returns that size, or 0 when nothing was drawn,
// which a caller can test. A text that already has a line break is never broken again.
int Canvas::FitLabel(std::string_view big5, int left, int top, int right, int bottom,
                     std::uint8_t colour, int largest) {
    std::string text(big5);
    int size = LabelSizeToFit(text, right - left, bottom - top, largest);
    if (size == 0 && text.find('\n') == std::string::npos) {
        // Too wide for one line: broken after the middle character.
        std::vector<std::size_t> starts;
        // Collects the byte offset at which each character starts, so that the break cannot fall
        // between the two bytes of a Big5 code.
        ForEachCode(text, [&, at = std::size_t{0}](std::uint16_t, bool wide) mutable {
            starts.push_back(at);
            at += wide ? 2 : 1;
        });
        if (starts.size() >= 2) {
            // The first line gets the extra character of an odd count: five characters break
            // before starts[3], as three and two. At size 16 that turns a need of 80 x 16 into 48
            // x 32, so the size has to be looked up again.
            text.insert(starts[(starts.size() + 1) / 2], "\n");
            size = LabelSizeToFit(text, right - left, bottom - top, largest);
        }
    }
    if (size > 0) Label(text, (left + right) / 2, (top + bottom) / 2, size, colour);
    return size;
}

// Shows which animation frame a cell holds by a small block that moves from left to right along
// the foot. In a cell 40 wide with four frames the span is 30 and the block starts at 3, 13, 23
// and 33. A lone frame has it near the middle, which also avoids dividing by zero. `frame` counts
// from 0.
void Canvas::FootMark(int left, int top, int width, int height, int frame, int frames,
                      std::uint8_t colour) {
    const int span = std::max(1, width - 10);
    const int mark = left + 3 + (frames > 1 ? frame * span / (frames - 1) : span / 2);
    Fill(mark, top + height - 4, mark + 4, top + height - 1, colour);
}

// Squeezes the width of the characters and keeps their height: four Chinese characters are eight
// halves, so in 40 pixels each half is 5 wide and each character 10. Text that already fits keeps
// the normal half width of size / 2. It draws a single line and does not split at '\n'.
void Canvas::NarrowLabel(std::string_view big5, int centreX, int centreY, int width, int size,
                         std::uint8_t colour) {
    int halves = 0;
    ForEachCode(big5, [&](std::uint16_t, bool wide) { halves += wide ? 2 : 1; });
    // An empty name would divide by zero below.
    if (halves == 0) return;
    const int half = std::min(size / 2, width / halves);
    // Below two pixels per half nothing is drawn and no word is noted.
    if (half < 2) return;
    const std::shared_ptr<platform::TextFace> face = platform::OpenTextFace(half, size);
    if (!face) return;
    const int left = centreX - half * halves / 2;
    int x = left;
    const int y = centreY - size / 2;
    bool drawn = false;
    ForEachCode(big5, [&](std::uint16_t code, bool wide) {
        if (const platform::Glyph* glyph = face->GetGlyph(code)) {
            for (int gy = 0; gy < glyph->height; ++gy)
                for (int gx = 0; gx < glyph->width; ++gx)
                    if (glyph->IsSet(gx, gy)) {
                        worded_ = drawn = true;
                        Plot(x + gx, y + gy, colour);
                    }
        }
        x += wide ? 2 * half : half;
    });
    NoteWord(big5, left, y, left + half * halves, y + size, drawn);
}

namespace {

// For each of the `length` pixels of a cell's side shown `shown` long by nearest pixel (shown
// pixel d shows pixel d x length / shown), the shown pixel standing for it; a pixel left out
// stands for the one before.
std::vector<int> ShrunkPlaces(int length, int shown) {
    // With length 10 and shown 4, the pixels picked are 0, 2, 5 and 7, which gives 0 0 1 1 1 2 2 3
    // 3 3. `shown` must be above 0 and no more than `length`, or several shown pixels would claim
    // the same place; HeadedFigure checks this before it calls.
    std::vector<int> places(static_cast<std::size_t>(length), -1);
    for (int d = 0; d < shown; ++d)
        places[static_cast<std::size_t>(d * length / shown)] = d;
    for (std::size_t p = 0; p < places.size(); ++p)
        if (places[p] < 0) places[p] = p > 0 ? places[p - 1] : 0;
    return places;
}

}  // namespace

// Draws a figure with its name above the head. A `shrunk` above 0 and below both sides of the cell
// says that the cell will be seen reduced to that many pixels each way, and the plate is then
// drawn so that the reduced picture is readable; otherwise the plate is drawn at its plain size.
void Canvas::HeadedFigure(int left, int top, int width, int height, std::string_view name,
                          int frame, int frames, std::uint8_t body, std::uint8_t plate,
                          std::uint8_t ink, int shrunk) {
    // Below the clear top fifth the name's plate, one line as wide as the name (narrowed to the
    // cell when longer), then the head and the body under it.
    const int crown = top + height / 5;
    const int centre = left + width / 2;
    int neck = crown;
    if (!name.empty() && shrunk > 0 && shrunk < width && shrunk < height) {
        // The plate as the shrunk cell shows it, spread over the rows and columns standing for
        // its own.
        const std::vector<int> rows = ShrunkPlaces(height, shrunk);
        const std::vector<int> columns = ShrunkPlaces(width, shrunk);
        // The plate is first drawn at its reduced size on a canvas of its own, with the same
        // palette indexes, so its pixels can be copied over as they are.
        Canvas line(shrunk, kSmallLabel, image_.palette, plate);
        line.NarrowLabel(name, shrunk / 2, kSmallLabel / 2, shrunk, kSmallLabel, ink);
        const int plateWidth = std::min(LabelWidth(name, kSmallLabel) + 2, shrunk);
        const int plateLeft = shrunk / 2 - plateWidth / 2;
        // Plate rows are counted from the shown row that the crown falls in, so the plate's first
        // row lands at the crown.
        const int first = rows[static_cast<std::size_t>(height / 5)];
        for (int y = height / 5; y < height; ++y) {
            const int row = rows[static_cast<std::size_t>(y)] - first;
            if (row >= kSmallLabel) break;
            for (int x = 0; x < width; ++x) {
                const int column = columns[static_cast<std::size_t>(x)];
                // Columns beside the plate keep what was there before.
                if (column < plateLeft || column >= plateLeft + plateWidth) continue;
                Plot(left + x, top + y,
                     line.image_.pixels[static_cast<std::size_t>(row * shrunk + column)]);
            }
            // Ends up one past the last row of the plate, so the head starts below however many
            // rows the enlarged plate took.
            neck = top + y + 1;
        }
        // The name was drawn on the other canvas, so its flag has to be carried over by hand. The
        // box that canvas noted is in reduced coordinates and is dropped with it; the word is
        // noted again in this picture's coordinates, across the whole cell.
        worded_ = worded_ || line.worded_;
        NoteWord(name, left, crown, left + width, neck, line.worded_);
    } else if (!name.empty()) {
        const int plateWidth = std::min(LabelWidth(name, kSmallLabel) + 2, width);
        Fill(centre - plateWidth / 2, crown, centre - plateWidth / 2 + plateWidth,
             crown + kSmallLabel, plate);
        NarrowLabel(name, centre, crown + kSmallLabel / 2, width, kSmallLabel, ink);
        neck = crown + kSmallLabel;
    }
    // The head shrinks when a tall plate leaves little room. In a cell 90 high with top 0 and the
    // neck at 18 the radius is 90 / 9 = 10; with the neck at 60 it is (84 - 60) / 4 = 6, and the
    // body still gets rows 74 to 84.
    const int head = std::max(2, std::min(height / 9, (top + height - 6 - neck) / 4));
    Disc(centre, neck + head + 1, head, body);
    Fill(centre - width / 5, neck + 2 * head + 2, centre + width / 5, top + height - 5, body);
    FootMark(left, top, width, height, frame, frames, plate);
}

// Shared by Figure and MarkedFigure: draws the body, the foot mark and an empty plate of 2 x half
// rows, and returns the plate's middle row so that the caller can centre its name or bars on it.
int Canvas::FigureBody(int left, int top, int width, int height, int half, int plateWidth,
                       int frame, int frames, std::uint8_t body, std::uint8_t plate) {
    // The top fifth stays clear: a room's name stands there above the figure that stands in it,
    // and the person screen's title to its right above the plate.
    const int crown = top + height / 5;
    const int centre = left + width / 2;
    const int head = std::max(3, height / 9);
    Disc(centre, crown + head + 1, head, body);
    Fill(centre - width / 5, crown + 2 * head + 2, centre + width / 5, top + height - 5, body);
    FootMark(left, top, width, height, frame, frames, plate);
    // The plate across the legs, as low as the foot's mark allows, never in the clear top.
    const int middle = std::max(top + height - 5 - half, crown + half);
    // The plate comes after the body because it has to cover the legs. In a cell 88 high with half
    // 7 the middle is 88 - 5 - 7 = 76 and the plate takes rows 69 to 82, which leaves one row free
    // above the foot mark.
    const int plateLeft = left + (width - plateWidth) / 2;
    Fill(plateLeft, middle - half, plateLeft + plateWidth, middle + half, plate);
    return middle;
}

void Canvas::Figure(int left, int top, int width, int height, std::string_view name, int frame,
                    int frames, std::uint8_t body, std::uint8_t plate, std::uint8_t ink) {
    // The name stands on one line, or over the head when it takes two, being too long for one.
    const int half = LabelWidth(name, kSmallLabel) <= width - 2 ? 7 : 13;
    const int middle =
        FigureBody(left, top, width, height, half, width - 2, frame, frames, body, plate);
    // The box is exactly the plate, and FitLabel does the break into two lines. A plate 14 or 26
    // rows high holds one or two lines only while kSmallLabel is at most 13; a name that still
    // does not fit leaves the plate blank.
    FitLabel(name, left + 1, middle - half, left + width - 1, middle + half, ink, kSmallLabel);
}

void Canvas::MarkedFigure(int left, int top, int width, int height, int number, int frame,
                          int frames, std::uint8_t body, std::uint8_t plate, std::uint8_t ink) {
    // Bars a pixel wide and a pixel apart on a plate no wider than they need, so that the
    // plates of two figures that stand face to face, as close as the fights put them, do not
    // overlap.
    int bits = 1;
    // Must count bits just as Mark does, or the plate would not match the bars drawn on it.
    while (bits < 30 && (number >> bits) > 0)
        ++bits;
    // Number 5 has three bits, so seven bars and 13 pixels, on a plate of 15 with one pixel to
    // spare at each side. Mark is given exactly this width, too little for its wider bars, so it
    // falls back to bars one pixel wide.
    const int bars = (2 * bits + 1) * 2 - 1;
    constexpr int kHalf = 5;
    const int middle =
        FigureBody(left, top, width, height, kHalf, bars + 2, frame, frames, body, plate);
    const int barsLeft = left + (width - bars) / 2;
    Mark(number, barsLeft, middle - kHalf + 2, barsLeft + bars, middle + kHalf - 2, ink);
}

// Gives each entry number a fixed colour with channels from 70 to 189: entry 11 is 117, 131, 113.
// White ink stands out on it and it can never equal the magenta key. The three steps share no
// factor with 120, so colours repeat only after 120 entries. `entry` must not be negative.
pack::Rgb EntryColour(int entry) {
    const auto channel = [entry](int step) {
        return static_cast<std::uint8_t>(70 + (entry * step) % 120);
    };
    return {channel(37), channel(71), channel(113)};
}

}  // namespace nv7::demodata
