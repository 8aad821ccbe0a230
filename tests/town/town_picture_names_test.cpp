// Every town's picture in the demo folder names that town: whichever picture the town shows (its
// own, its culture's shared one, a grown town's, a city's street view away from the quay side),
// the town's name stands written on it, whole and alone. Skipped where the demo folder has not
// been built (the sanitizer build) or the typeface is missing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "support/demo_folder_fixture.h"
#include "support/written_label.h"
#include "tools/demodata/panels.h"
#include "town/town_info.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace town_picture_names_test {

// A picture's pixels in the labels' white.
class InkMask {
public:
    explicit InkMask(const CBitmap& picture) : width_(picture.Width()), height_(picture.Height()) {
        ink_.resize(static_cast<std::size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const SRgbColor c = picture.PixelRgb(x, y);
                ink_[Index(x, y)] = c.r == 255 && c.g == 255 && c.b == 255;
            }
    }
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && ink_[Index(x, y)];
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
    int width_, height_;
    std::vector<bool> ink_;
};

class TownPictureNamesTest : public test::DemoFolderWorldTest {
protected:
    TownPictureNamesTest() : DemoFolderWorldTest("TownGrp.NV7") {}
    void SetUp() override {
        DemoFolderWorldTest::SetUp();
        if (IsSkipped()) return;
        if (!demodata::LabelFaceAvailable()) GTEST_SKIP() << "no typeface";
    }
};

TEST_F(TownPictureNamesTest, EveryTownsPictureNamesTheTown) {
    std::vector<std::unique_ptr<InkMask>> pictures;
    const auto picture = [&](int entry) -> const InkMask* {
        if (entry < 0) return nullptr;
        if (pictures.size() <= static_cast<std::size_t>(entry)) pictures.resize(entry + 1);
        auto& slot = pictures[static_cast<std::size_t>(entry)];
        if (!slot) {
            CBitmap bitmap;
            if (!bitmap.LoadPackBitmap(kTownPicturePack, entry)) return nullptr;
            slot = std::make_unique<InkMask>(bitmap);
        }
        return slot.get();
    };
    // A town shows the same picture on several of these sides: each is read for it once.
    std::set<std::pair<int, int>> read;
    for (int t = 0; t < edition::kTownCount; ++t) {
        CTown& town = GetTownTable().GetTown(t);
        // Both sides of the town (the quay side and, for a city, the streets), before and
        // after both its degrees pass 2,500.
        for (const int degree : {0, 9000}) {
            town.SetDegree(0, degree);
            town.SetDegree(1, degree);
            for (const int facility : {kFacilityHarbour, kFacilityPlaza}) {
                const int entry = GetTownPictureNumber(town, facility);
                if (!read.insert({entry, t}).second) continue;
                const InkMask* shown = picture(entry);
                ASSERT_NE(shown, nullptr) << "town " << t << " picture " << entry;
                EXPECT_TRUE(test::WritesLabel([shown](int x, int y) { return shown->At(x, y); },
                                              shown->Width(), shown->Height(), town.GetName()))
                    << "town " << t << " degree " << degree << " facility " << facility
                    << ": picture " << entry << " does not name it";
            }
        }
    }
}

}  // namespace town_picture_names_test
}  // namespace nv7
