#pragma once
// Placeholder pictures for the demo folder: labelled panels in 5 x 7 block letters, so that a
// screen showing the wrong picture (or a picture at the wrong size or crop) is plain to see.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {

// Width in pixels of a text in block letters at a scale (each letter 5 wide, 1 apart).
int BlockTextWidth(std::string_view text, int scale);
// Sets, through plot(x, y), the pixels of the text with its top-left at (left, top). Characters
// without a block letter leave a gap.
void DrawBlockText(std::string_view text, int left, int top, int scale,
                   const std::function<void(int x, int y)>& plot);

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
    // The text centred on the point.
    void Text(std::string_view text, int centreX, int centreY, int scale, std::uint8_t colour);
    void Plot(int x, int y, std::uint8_t colour);

    const pack::IndexedImage& Image() const { return image_; }

private:
    pack::IndexedImage image_;
};

// A colour that differs from one entry number to the next, in the middle of the range so that
// white and black both read on it.
pack::Rgb EntryColour(int entry);

}  // namespace nv7::demodata
