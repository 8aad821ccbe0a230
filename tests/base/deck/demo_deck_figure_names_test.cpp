// The base demo folder's deck figures carry their name on one line over the head, below the top
// fifth that a room's name keeps: a plate one label high, above every pixel of the figure's body,
// with the name on it. A name too long for the cell at the label's size is narrowed to it and
// stays on one line (names of four characters and more once took a two-line plate across the
// body).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base_edition/deck/deck_figures.h"
#include "core/bitmap.h"
#include "support/typeface.h"
#include "support/written_label.h"
#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"

namespace nv7::demo_deck_figure_names_test {
namespace {

constexpr SRgbColor kKey{255, 0, 255};
constexpr SRgbColor kInk{255, 255, 255};
constexpr SRgbColor kPlate{60, 40, 20};
constexpr int kLine = 12;  // the label's height

struct SRows {
    std::set<int> plate;  // rows holding plate, the foot's mark aside
    std::set<int> ink;
    int bodyTop = -1;  // the first row of the head
};

// The rows of the first frame, `height` high, of a sheet.
SRows RowsOf(const CBitmap& sheet, int height) {
    SRows rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            const SRgbColor c = sheet.PixelRgb(x, y);
            if (c == kPlate && y < height - 4) rows.plate.insert(y);
            if (c == kInk) rows.ink.insert(y);
            if (c != kKey && c != kPlate && c != kInk && rows.bodyTop < 0) rows.bodyTop = y;
        }
    return rows;
}

// One line, over the head, under the clear top fifth.
void ExpectNameOverTheHead(const SRows& rows, int height, const std::string& what) {
    ASSERT_FALSE(rows.plate.empty()) << what;
    ASSERT_FALSE(rows.ink.empty()) << what << " carries no name";
    const int first = *rows.plate.begin();
    const int last = *rows.plate.rbegin();
    EXPECT_EQ(last - first + 1, static_cast<int>(rows.plate.size())) << what << ": one plate";
    EXPECT_LE(last - first + 1, kLine) << what << ": the plate is one line high";
    EXPECT_GE(first, height / 5) << what << ": the top fifth stays clear";
    EXPECT_GT(rows.bodyTop, last) << what << ": the head lies under the plate";
    EXPECT_GE(*rows.ink.begin(), first) << what;
    EXPECT_LE(*rows.ink.rbegin(), last) << what;
}

TEST(DemoDeckFigureNames, EveryNamedPoseCarriesItsNameOnOneLineOverTheHead) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<demodata::SPicture> pictures = demodata::DeckFigurePictures();
    for (int figure = 0; figure <= 24; ++figure)
        for (int pose = 0; pose < 18; ++pose) {
            const int entry = base::DeckFigurePicture(figure, pose);
            const demodata::SPicture& picture = pictures[static_cast<std::size_t>(entry)];
            if (!picture.worded) continue;
            CBitmap sheet;
            ASSERT_TRUE(sheet.LoadBmpBytes(picture.bytes)) << entry;
            ExpectNameOverTheHead(RowsOf(sheet, base::kFigureHeight), base::kFigureHeight,
                                  "dkchara.nv7 entry " + std::to_string(entry));
        }
}

// The persons' names as long as they come, in cells as narrow as the deck's poses: a name that
// fits is written at the label's size, glyph for glyph; a longer one is narrowed, on one line.
TEST(DemoDeckFigureNames, LongNamesStayOnOneLine) {
    SKIP_WITHOUT_TYPEFACE();
    struct Case {
        const char* name;  // in the code page, as the test sources are compiled
        int width;
        bool full;  // written at the label's own size
    };
    const Case cases[] = {{"卡爾", 48, true},          {"費爾南多", 48, true},
                          {"科內利斯", 56, true},      {"弗里德里希", 48, false},
                          {"佐佐木又兵衛", 48, false}, {"佐佐木又兵衛", 56, false}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        demodata::Canvas canvas(c.width, base::kFigureHeight,
                                {{255, 0, 255}, {120, 160, 200}, {255, 255, 255}, {60, 40, 20}}, 0);
        canvas.HeadedFigure(0, 0, c.width, base::kFigureHeight, name, 0, 1, 1, 3, 2);
        CBitmap sheet;
        ASSERT_TRUE(sheet.LoadBmpBytes(demodata::BmpPicture(canvas).bytes)) << c.name;
        ExpectNameOverTheHead(RowsOf(sheet, base::kFigureHeight), base::kFigureHeight, c.name);
        const auto ink = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height() &&
                   sheet.PixelRgb(x, y) == kInk;
        };
        EXPECT_EQ(test::WritesLabel(ink, sheet.Width(), sheet.Height(), name), c.full) << c.name;
    }
}

}  // namespace
}  // namespace nv7::demo_deck_figure_names_test
