#pragma once
// The text service: the glyphs of the program's one typeface, "AR PL UMing TW" (the Traditional
// Chinese face of Debian's fonts-arphic-uming), as monochrome masks in fixed character cells.
//
// A face is opened for a cell of w x h pixels: a single-byte character fills one cell (w x h), a
// Big5 double-byte character two (2w x h). Cells of 6 x 12 and 8 x 16 come from the face's
// embedded 12- and 16-pixel bitmap strikes, crisp as the game's screens were drawn; every other
// cell is rendered monochrome from the outline. A glyph sits on a common baseline in its cell
// and is cut to it, so text laid out cell by cell never overlaps.
//
// Codes are Big5 (code page 950): a byte below 0x80, or lead << 8 | trail. A code is converted
// to Unicode once and its glyph rendered once per cell size; both stay cached for the run. Codes
// that name no character (control bytes, single bytes 0x80-0xFF, lead bytes 0x81-0xA0 and
// 0xFA-0xFE, which code page 950 leaves to user-defined characters) have no glyph. The one
// character the face lacks that the game writes, A1 C3 (a full-width overline), is drawn with
// U+203E.
//
// The same implementation serves the programs and the tests: it needs no display.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::platform {

inline constexpr std::string_view kTextFaceName = "AR PL UMing TW";
inline constexpr std::string_view kTextFacePackage = "fonts-arphic-uming";

// A glyph in its cell: width x height bytes, row by row from the top, 1 where the glyph sets
// the pixel. The width is the cell's for a single byte and twice it for a double byte.
struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> mask;

    bool IsSet(int x, int y) const {
        return mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] != 0;
    }
};

class TextFace {
public:
    virtual ~TextFace() = default;
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    // The glyph of a Big5 code; none when the code has nothing to draw. The glyph lives as long
    // as the face.
    virtual const Glyph* GetGlyph(std::uint16_t code) = 0;

protected:
    TextFace(int cellWidth, int cellHeight) : cellWidth_(cellWidth), cellHeight_(cellHeight) {}

private:
    int cellWidth_;
    int cellHeight_;
};

// The face at a cell size (each side 1 to 256 pixels); none when the typeface cannot be found
// or read, or the cell is out of range. Faces of one cell size are shared, with their glyphs, and
// kept for the run.
std::shared_ptr<TextFace> OpenTextFace(int cellWidth, int cellHeight);

// Whether the typeface can be opened.
bool TextFaceAvailable();

// Forgets every rendered glyph (the Unicode conversions stay): for measuring a cold cache.
void ClearGlyphCaches();

// The font file searched for the typeface. By default the fonts folders of the system's data
// folders ($XDG_DATA_DIRS, then /usr/local/share and /usr/share); a test may name another file
// (an empty path restores the default). Faces handed out before stay with their holders; faces
// opened afterwards come from the new file.
void SetTextFaceFile(const std::string& path);

}  // namespace nv7::platform
