#pragma once
// Placeholder pictures for the demo folder: plain panels that say what they are, in the game's
// own words and typeface, so that a player can read a screen and a screen showing the wrong
// picture (or a picture at the wrong size or crop) is plain to see. Labels are Big5 texts drawn
// with the program's typeface (platform/text_face.h); the 5 x 7 block letters remain for the
// few pictures whose text is the program's Latin name or a number.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demodata/picture_claims.h"
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {

// Width in pixels of a text in block letters at a scale (each letter 5 wide, 1 apart).
int BlockTextWidth(std::string_view text, int scale);
// Sets, through plot(x, y), the pixels of the text with its top-left at (left, top). Characters
// without a block letter leave a gap.
void DrawBlockText(std::string_view text, int left, int top, int scale,
                   const std::function<void(int x, int y)>& plot);

// The label sizes, in pixels of a line (a single-byte character is half as wide, a Big5
// character as wide): 12 and 16 come from the typeface's crisp bitmap strikes.
inline constexpr int kSmallLabel = 12;
inline constexpr int kLabel = 16;
inline constexpr int kLargeLabel = 24;
inline constexpr int kHugeLabel = 32;

// Whether the program's typeface can be opened; without it no label can be drawn.
bool LabelFaceAvailable();
// Width in pixels of the widest line of a Big5 text ('\n' between lines) at a size.
int LabelWidth(std::string_view big5, int size);
// The largest of the label sizes (from `largest` down to 12) at which every line of the text
// fits the width and all lines the height; 0 when none does.
int LabelSizeToFit(std::string_view big5, int width, int height, int largest = kHugeLabel);
// Sets, through plot(x, y), the pixels of a Big5 label centred on the point, each line on its
// own; for pictures that are not a Canvas (full-colour pictures and movie frames).
void DrawLabel(std::string_view big5, int centreX, int centreY, int size,
               const std::function<void(int x, int y)>& plot);
// A number of 0-999 in Chinese numerals, for pictures told apart only by their place in a row.
std::string ChineseNumeral(int n);

// An 8-bit picture drawn in palette indexes; drawing outside it is clipped.
class Canvas {
public:
    Canvas(int width, int height, std::vector<pack::Rgb> palette, std::uint8_t background = 0);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    void Fill(int left, int top, int right, int bottom, std::uint8_t colour);
    // A border of the given width along the inside of the picture.
    void Frame(int width, std::uint8_t colour);
    void Disc(int centreX, int centreY, int radius, std::uint8_t colour);
    // The text centred on the point, in block letters.
    void Text(std::string_view text, int centreX, int centreY, int scale, std::uint8_t colour);
    // A Big5 label centred on the point in the program's typeface, each line ('\n') centred
    // on its own.
    void Label(std::string_view big5, int centreX, int centreY, int size, std::uint8_t colour);
    // The label in one line whose right edge is `right` and whose top is `top`: a caption that
    // ends where the figure it names begins or, a line higher, where that figure ends.
    void LabelEndingAt(std::string_view big5, int right, int top, int size, std::uint8_t colour);
    // The label as large as fits the box (at most `largest`), centred in it; returns the size
    // drawn at, 0 when even the smallest does not fit (and nothing is drawn).
    int FitLabel(std::string_view big5, int left, int top, int right, int bottom,
                 std::uint8_t colour, int largest = kHugeLabel);
    void Plot(int x, int y, std::uint8_t colour);
    // A number as bars centred in the box, reading the same mirrored left to right or turned
    // upside down: a full bar in the middle, then from it outwards on both sides one bar a bit
    // of the number from the lowest, full height for a 1 and a dot for a 0. It stands for a
    // name on a picture that the programs draw mirrored or turned, where words would read
    // backwards.
    void Mark(int number, int left, int top, int right, int bottom, std::uint8_t colour);
    // A figure standing in the cell at (left, top), its top fifth left clear: head and body in
    // `body`, its name low across it in `ink` on `plate`, and a mark along the foot that moves
    // with the frame so that an animation shows without numbers.
    void Figure(int left, int top, int width, int height, std::string_view name, int frame,
                int frames, std::uint8_t body, std::uint8_t plate, std::uint8_t ink);
    // A figure whose name stands on one line over its head, below the clear top fifth: on a
    // plate as wide as the name, the name narrowed to the cell's width where it is wider. A
    // screen that shows the cell shrunk into a square of `shrunk` pixels (nearest pixel: some
    // rows and columns left out) shows the name as it is drawn at that width, glyph for glyph:
    // the rows and columns the shrink leaves out repeat their neighbours. 0: never shrunk.
    void HeadedFigure(int left, int top, int width, int height, std::string_view name, int frame,
                      int frames, std::uint8_t body, std::uint8_t plate, std::uint8_t ink,
                      int shrunk = 0);
    // A Big5 label on one line centred on the point, its characters `size` high and as narrow
    // as it takes (never wider than their size) for the line to fit `width`.
    void NarrowLabel(std::string_view big5, int centreX, int centreY, int width, int size,
                     std::uint8_t colour);
    // The same figure for a picture that the programs draw mirrored: the plate across its legs
    // carries `number` as a Mark instead of a name.
    void MarkedFigure(int left, int top, int width, int height, int number, int frame, int frames,
                      std::uint8_t body, std::uint8_t plate, std::uint8_t ink);

    // Notes that the box is the face of a button that a screen lays over the picture without a
    // face of its own (the face is drawn by the caller).
    void MarkFace(int left, int top, int right, int bottom);

    const pack::IndexedImage& Image() const { return image_; }
    // Whether words (a label or block letters) have been drawn on the picture.
    bool Worded() const { return worded_; }
    // The words drawn (labels, block letters, narrowed labels) and the faces noted, in order.
    const std::vector<SPictureMark>& Marks() const { return marks_; }

private:
    // The head, the body, the foot's mark and the plate of a figure, the plate `plateWidth`
    // wide in the middle of the cell and `half` rows high either way of the row returned.
    int FigureBody(int left, int top, int width, int height, int half, int plateWidth, int frame,
                   int frames, std::uint8_t body, std::uint8_t plate);
    // The mark along a figure's foot, at a place that moves with the frame.
    void FootMark(int left, int top, int width, int height, int frame, int frames,
                  std::uint8_t colour);

    // Notes a word drawn into the box, when any of it was.
    void NoteWord(std::string_view big5, int left, int top, int right, int bottom, bool drawn);

    pack::IndexedImage image_;
    bool worded_ = false;
    std::vector<SPictureMark> marks_;
};

// A picture as a pack holds it, with whether the builder drew words on it: a picture that the
// programs draw mirrored or turned must carry none.
struct SPicture {
    pack::Bytes bytes;
    bool worded = false;
};
// The canvas as a raw 8-bit entry, or as an 8-bit BMP.
SPicture RawPicture(const Canvas& c);
SPicture BmpPicture(const Canvas& c);
// The bytes of the pictures, in order, for the pack writers.
std::vector<pack::Bytes> PictureBytes(std::vector<SPicture> pictures);

// A colour that differs from one entry number to the next, in the middle of the range so that
// white and black both read on it.
pack::Rgb EntryColour(int entry);

}  // namespace nv7::demodata
