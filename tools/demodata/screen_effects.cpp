// ScEffect.nv7 for the demo folder: the pictures of the screen effects, as an LW2 pack of 8-bit
// BMP entries whose top-left pixel is magenta, the transparent colour:
// - 0 and 1: the digit strips, 12 x 120, the digits 0 to 9 in 12 x 12 cells top to bottom
//   (strip 0 white for ordinary numbers, strip 1 yellow for notable ones);
// - 2: the speech balloon's pieces (tools/nv7pack/lib/balloon_pieces.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/balloon_pieces.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kBlack, kWhite, kYellow };

constexpr int kDigitCell = 12;

pack::Bytes DigitStrip(std::uint8_t colour) {
    const std::vector<pack::Rgb> palette = {
        {255, 0, 255}, {0, 0, 0}, {255, 255, 255}, {255, 220, 40}};
    Canvas c(kDigitCell, 10 * kDigitCell, palette, kKey);
    for (int digit = 0; digit < 10; ++digit) {
        const std::string text = std::to_string(digit);
        const int centreY = digit * kDigitCell + kDigitCell / 2;
        c.Text(text, kDigitCell / 2 + 1, centreY + 1, 1, kBlack);
        c.Text(text, kDigitCell / 2, centreY, 1, colour);
    }
    return pack::WriteBmp8(c.Image());
}

}  // namespace

bool WriteScreenEffectPack(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> entries = {DigitStrip(kWhite), DigitStrip(kYellow),
                                              pack::WriteBmp8(pack::BalloonPiecesPicture())};
    if (!pack::WriteLW2File(folder / "ScEffect.nv7", entries)) {
        std::fprintf(stderr, "ScEffect.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
