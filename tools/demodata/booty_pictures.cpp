// The base edition's booty window for the demo folder, Booty.nv7: the 608 x 296 window 0 with
// its two ship and goods rows and the thrown-away row outlined, the 54 x 55 grounds 1 (under a
// ship) and 2 (under a good), and the 54 x 19 strip 3 under a good's grade. Every entry is an
// 8-bit BMP whose top-left pixel is the magenta key.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFill, kInk, kRow };

pack::Bytes Picture(int entry, int width, int height, const std::string& label) {
    Canvas c(width, height, {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {40, 60, 90}}, kFill);
    if (entry == 0) {
        c.Frame(2, kInk);
        // The rows of the window: ships, cargo, thrown away; the enemy's on the right.
        c.Fill(8, 8, 296, 72, kRow);
        c.Fill(312, 8, 600, 72, kRow);
        c.Fill(8, 88, 296, 176, kRow);
        c.Fill(312, 88, 600, 176, kRow);
        c.Fill(8, 200, 296, 288, kRow);
        c.Label(label, 450, 230, kLargeLabel, kInk);
    } else {
        c.FitLabel(label, 2, 2, width - 2, height - 2, kInk, kLabel);
    }
    c.Plot(0, 0, kKey);
    return pack::WriteBmp8(c.Image());
}

}  // namespace

bool WriteBootyPictures(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> entries{Picture(0, 608, 296, "戰利品"), Picture(1, 54, 55, "船"),
                                           Picture(2, 54, 55, "貨物"), Picture(3, 54, 19, "")};
    if (pack::WriteLW2File(folder / "Booty.nv7", entries)) return true;
    std::fprintf(stderr, "Booty.nv7: cannot write the pack\n");
    return false;
}

}  // namespace nv7::demodata
