// The base demo folder's deck figures carry their name on one line over the head, below the top
// fifth that a room's name keeps: a plate above every pixel of the figure's body, with the name
// on it. The deck's person list shows a figure's 48 x 48 frame shrunk to 40 x 40, leaving out a
// row and a column of every six: there the name reads glyph for glyph, on a plate one label high
// (the names once lost rows and columns of their glyphs there). A name too long for the list's
// width at the label's size is narrowed to it and stays on one line (names of four characters and
// more once took a two-line plate across the body).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base_edition/deck/deck_figures.h"
#include "core/bitmap.h"
#include "platform/pixel_blit.h"
#include "support/typeface.h"
#include "support/written_label.h"
#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/world_names.h"

namespace nv7::demo_deck_figure_names_test {
namespace {

constexpr SRgbColor kKey{255, 0, 255};
constexpr SRgbColor kInk{255, 255, 255};
constexpr SRgbColor kPlate{60, 40, 20};
constexpr int kLine = 12;    // the label's height
constexpr int kListed = 40;  // the side of a figure in the deck's person list

// The first frame of a sheet, its colours row by row.
struct SFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    SRgbColor At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p)};
    }
};

SFrame FirstFrame(const CBitmap& sheet, int height) {
    SFrame frame{sheet.Width(), height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            const SRgbColor c = sheet.PixelRgb(x, y);
            frame.pixels.push_back(static_cast<std::uint32_t>(c.r) << 16 |
                                   static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    return frame;
}

// The frame as the person list shows it: shrunk by the programs' own stretching copy.
SFrame Listed(const SFrame& frame) {
    SFrame listed{kListed, kListed,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(kListed * kListed))};
    platform::detail::BlitPixels<std::uint32_t>(
        {listed.pixels.data(), kListed}, {0, 0, kListed, kListed},
        {frame.pixels.data(), frame.width}, {0, 0, frame.width, frame.height}, false, false, 0,
        false);
    return listed;
}

struct SRows {
    std::set<int> plate;  // rows holding plate, the foot's mark aside
    std::set<int> ink;
    int bodyTop = -1;  // the first row of the head
};

SRows RowsOf(const SFrame& frame) {
    SRows rows;
    const int foot = frame.height * 4 / 48;  // the foot's mark, scaled with the frame
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const SRgbColor c = frame.At(x, y);
            if (c == kPlate && y < frame.height - foot) rows.plate.insert(y);
            if (c == kInk) rows.ink.insert(y);
            if (c != kKey && c != kPlate && c != kInk && rows.bodyTop < 0) rows.bodyTop = y;
        }
    return rows;
}

// One plate over the head, under the clear top fifth, at most `plateRows` high, with the name
// on it.
void ExpectNameOverTheHead(const SFrame& frame, int plateRows, const std::string& what) {
    const SRows rows = RowsOf(frame);
    ASSERT_FALSE(rows.plate.empty()) << what;
    ASSERT_FALSE(rows.ink.empty()) << what << " carries no name";
    const int first = *rows.plate.begin();
    const int last = *rows.plate.rbegin();
    EXPECT_EQ(last - first + 1, static_cast<int>(rows.plate.size())) << what << ": one plate";
    EXPECT_LE(last - first + 1, plateRows) << what;
    EXPECT_GE(first, frame.height / 5) << what << ": the top fifth stays clear";
    EXPECT_GT(rows.bodyTop, last) << what << ": the head lies under the plate";
    EXPECT_GE(*rows.ink.begin(), first) << what;
    EXPECT_LE(*rows.ink.rbegin(), last) << what;
}

// The name as the list shows it: written glyph for glyph at the label's size when it fits the
// list's width, else narrowed to the width; every pixel of the plate's rows in the name's ink is
// one of the glyphs', and every glyph's pixel is there.
void ExpectNameWhole(const SFrame& listed, const std::string& name, const std::string& what) {
    const auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < listed.width && y < listed.height && listed.At(x, y) == kInk;
    };
    if (demodata::LabelWidth(name, kLine) <= kListed) {
        EXPECT_TRUE(test::WritesLabel(ink, listed.width, listed.height, name)) << what;
    }
    demodata::Canvas line(kListed, kLine, {{0, 0, 0}, {255, 255, 255}}, 0);
    line.NarrowLabel(name, kListed / 2, kLine / 2, kListed, kLine, 1);
    const SRows rows = RowsOf(listed);
    ASSERT_FALSE(rows.plate.empty()) << what;
    const int top = *rows.plate.begin();
    for (int y = 0; y < kLine; ++y)
        for (int x = 0; x < kListed; ++x) {
            const bool want = line.Image().pixels[static_cast<std::size_t>(y * kListed + x)] == 1;
            EXPECT_EQ(ink(x, top + y), want) << what << " at (" << x << ", " << top + y << ")";
        }
}

TEST(DemoDeckFigureNames, EveryNamedPoseCarriesItsNameOverTheHeadAndWholeInThePersonList) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<demodata::SPicture> pictures = demodata::DeckFigurePictures();
    for (int figure = 0; figure <= 24; ++figure)
        for (int pose = 0; pose < 18; ++pose) {
            const int entry = base::DeckFigurePicture(figure, pose);
            const demodata::SPicture& picture = pictures[static_cast<std::size_t>(entry)];
            if (!picture.worded) continue;
            CBitmap sheet;
            ASSERT_TRUE(sheet.LoadBmpBytes(picture.bytes)) << entry;
            const std::string what = "dkchara.nv7 entry " + std::to_string(entry);
            const SFrame frame = FirstFrame(sheet, base::kFigureHeight);
            // At its own size the plate holds the rows the shrink leaves out besides.
            ExpectNameOverTheHead(frame, kLine * base::kFigureHeight / kListed + 1, what);
            if (frame.width != base::kFigureHeight) continue;
            const SFrame listed = Listed(frame);
            ExpectNameOverTheHead(listed, kLine, what + " in the list");
            ExpectNameWhole(listed, demodata::NameOr(demodata::Names().basePersons, figure, ""),
                            what + " in the list");
        }
}

// The persons' names as long as they come: the list shows a name that fits its width at the
// label's size glyph for glyph, and a longer one narrowed, on one line.
TEST(DemoDeckFigureNames, LongNamesStayOnOneLineInThePersonList) {
    SKIP_WITHOUT_TYPEFACE();
    const char* names[] = {"卡爾", "阿爾瓦", "費爾南多", "弗里德里希", "佐佐木又兵衛"};
    for (const char* name : names) {
        demodata::Canvas canvas(base::kFigureHeight, base::kFigureHeight,
                                {{255, 0, 255}, {120, 160, 200}, {255, 255, 255}, {60, 40, 20}}, 0);
        canvas.HeadedFigure(0, 0, base::kFigureHeight, base::kFigureHeight, name, 0, 1, 1, 3, 2,
                            kListed);
        CBitmap sheet;
        ASSERT_TRUE(sheet.LoadBmpBytes(demodata::BmpPicture(canvas).bytes)) << name;
        const SFrame listed = Listed(FirstFrame(sheet, base::kFigureHeight));
        ExpectNameOverTheHead(listed, kLine, name);
        ExpectNameWhole(listed, name, name);
    }
}

}  // namespace
}  // namespace nv7::demo_deck_figure_names_test
