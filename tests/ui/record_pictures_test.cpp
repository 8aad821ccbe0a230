// Pictures of items, zodiac signs, ruins and persons read from their packs.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/surface.h"
#include "ui/display_fixture.h"
#include "ui/figures/person_portrait.h"
#include "ui/figures/record_pictures.h"
#include "world/person/item.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

using test::kBlue565;
using test::kGreen565;
using test::kRed565;
using test::kWhite565;

constexpr pack::Rgb kRed{255, 0, 0};
constexpr pack::Rgb kGreen{0, 255, 0};
constexpr pack::Rgb kBlue{0, 0, 255};

// A picture of one colour.
pack::Bytes Plain(int width, int height, pack::Rgb colour) {
    pack::IndexedImage image{width, height, {}, {colour}};
    image.pixels.assign(static_cast<std::size_t>(width * height), 0);
    return pack::WriteBmp8(image);
}

std::uint32_t PixelAt(CSurfaceBase& surface, int x, int y) {
    return surface.MatchColor({x, y}, -1);
}

class RecordPicturesTest : public test::DisplayTest {
protected:
    void WritePack(const char* name, const std::vector<pack::Bytes>& entries) {
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / name, entries));
    }
    test::TempFolder folder;
};

TEST_F(RecordPicturesTest, ItemPicturesAreTheItemsEntryAtTheirSize) {
    // Entry 2 of the large pack is drawn at half size: it is stretched to 56 x 56.
    WritePack("Item56.nv7", {Plain(56, 56, kRed), Plain(56, 56, kGreen), Plain(28, 28, kBlue)});
    WritePack("Item32.nv7", {Plain(32, 32, kGreen), Plain(32, 32, kBlue)});
    struct Case {
        std::unique_ptr<CSurface> (*load)(const CItem&);
        int size;
        std::vector<std::uint32_t> colours;  // of items 0, 1, ...
    };
    const Case cases[] = {{&LoadLargePicture, 56, {kRed565, kGreen565, kBlue565}},
                          {&LoadSmallPicture, 32, {kGreen565, kBlue565}}};
    CItem item;
    for (const Case& c : cases) {
        for (std::size_t n = 0; n < c.colours.size(); ++n) {
            item.SetIndex(static_cast<int>(n));
            const std::unique_ptr<CSurface> picture = c.load(item);
            ASSERT_NE(picture, nullptr) << c.size << " " << n;
            EXPECT_EQ(picture->GetBounds(), (SRect{0, 0, c.size, c.size})) << n;
            EXPECT_EQ(PixelAt(*picture, 0, 0), c.colours[n]) << c.size << " " << n;
            EXPECT_EQ(PixelAt(*picture, c.size - 1, c.size - 1), c.colours[n])
                << c.size << " " << n;
        }
    }
    // An item past the pack's entries, a missing pack and a damaged entry give none.
    item.SetIndex(2);
    EXPECT_EQ(LoadSmallPicture(item), nullptr);
    item.SetIndex(207);
    EXPECT_EQ(LoadLargePicture(item), nullptr);
    std::filesystem::remove(folder.Game() / "Item32.nv7");
    item.SetIndex(0);
    EXPECT_EQ(LoadSmallPicture(item), nullptr);
    WritePack("Item56.nv7", {pack::Bytes{'B', 'M', 0, 0}});
    EXPECT_EQ(LoadLargePicture(item), nullptr);
}

TEST_F(RecordPicturesTest, ZodiacIconsAreTheSignsEntryAt15By15) {
    std::vector<pack::Bytes> icons;
    for (int sign = 0; sign < 13; ++sign)
        icons.push_back(Plain(15, 15, sign == 11 ? kBlue : kRed));
    WritePack("Zodiac.nv7", icons);
    const std::unique_ptr<CSurface> icon = CreateZodiacIcon(11);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetBounds(), (SRect{0, 0, 15, 15}));
    EXPECT_EQ(PixelAt(*icon, 14, 14), kBlue565);
    // Only the twelve signs have icons, whatever the pack holds.
    EXPECT_EQ(CreateZodiacIcon(12), nullptr);
    EXPECT_EQ(CreateZodiacIcon(-1), nullptr);
    std::filesystem::remove(folder.Game() / "Zodiac.nv7");
    EXPECT_EQ(CreateZodiacIcon(0), nullptr);
}

TEST_F(RecordPicturesTest, RuinsPicturesFillTheScreenOrTheFrame) {
    // A 4 x 4 picture: left half red, right half green, stretched over the target.
    pack::IndexedImage halves{
        4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}, {kRed, kGreen}};
    WritePack("Remains.nv7", {Plain(4, 4, kBlue), pack::WriteBmp8(halves)});
    CSurface screen;
    ASSERT_TRUE(screen.Create({640, 480}));

    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        bool framed;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {false, {{0, 0, kRed565}, {319, 479, kRed565}, {320, 0, kGreen565}, {639, 479, kGreen565}}},
        {true,
         {{15, 15, kWhite565},
          {16, 16, kRed565},
          {319, 463, kRed565},
          {320, 16, kGreen565},
          {623, 463, kGreen565},
          {624, 464, kWhite565},
          {320, 464, kWhite565}}},
    };
    for (const Case& c : cases) {
        screen.FillRect(nullptr, kWhite565);
        ASSERT_EQ(DrawRemainsPicture(&screen, 1, c.framed), 1);
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelAt(screen, p.x, p.y), p.colour)
                << (c.framed ? "framed " : "whole ") << p.x << "," << p.y;
    }

    // A missing picture or target draws nothing.
    screen.FillRect(nullptr, kWhite565);
    EXPECT_EQ(DrawRemainsPicture(&screen, 2, false), 0);
    EXPECT_EQ(DrawRemainsPicture(nullptr, 0, false), 0);
    std::filesystem::remove(folder.Game() / "Remains.nv7");
    EXPECT_EQ(DrawRemainsPicture(&screen, 0, true), 0);
    EXPECT_EQ(PixelAt(screen, 320, 240), kWhite565);
}

// A person with a given portrait byte and crop.
class PortraitPerson : public CPerson {
public:
    PortraitPerson(int portrait, int crop) {
        m_portrait = static_cast<std::uint8_t>(portrait);
        m_portraitCrop = static_cast<std::uint8_t>(crop);
    }
};

constexpr int kBustWidth = 160;
constexpr int kBustHeight = 208;

// A bust picture whose every pixel has its own 5-6-5 colour: red holds x mod 32, green y mod 64,
// blue x / 32 and y / 64.
pack::Bytes NumberedBust(int width = kBustWidth, int height = kBustHeight) {
    pack::RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back({static_cast<std::uint8_t>((x % 32) << 3),
                                    static_cast<std::uint8_t>((y % 64) << 2),
                                    static_cast<std::uint8_t>(((x / 32) | (y / 64) << 3) << 3)});
    return pack::WriteBmp24(image);
}

// Entry n of the test's bust pack is n + 1 pixels wide, except the numbered bust at entry 5.
void WriteBustPack(const test::TempFolder& folder, int count) {
    std::vector<pack::Bytes> entries;
    for (int n = 0; n < count; ++n)
        entries.push_back(n == 5 ? NumberedBust() : Plain(n + 1, 1, kRed));
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "bustup.nv7", entries));
}

TEST_F(RecordPicturesTest, PortraitIsTheBustPictureOfThePortraitByte) {
    WriteBustPack(folder, 211);
    // A byte above 210 shows entry 170.
    const std::array<std::pair<int, int>, 4> cases = {{{0, 0}, {170, 170}, {210, 210}, {211, 170}}};
    for (const auto& [portrait, entry] : cases) {
        const std::unique_ptr<CSurface> bust = CreatePortrait(PortraitPerson(portrait, 0));
        ASSERT_NE(bust, nullptr) << portrait;
        EXPECT_EQ(bust->GetBounds(), (SRect{0, 0, entry + 1, 1})) << portrait;
    }
    // Not mirrored: the bust's top-left pixel stays at the top left.
    const std::unique_ptr<CSurface> bust = CreatePortrait(PortraitPerson(5, 0));
    ASSERT_NE(bust, nullptr);
    EXPECT_EQ(bust->GetBounds(), (SRect{0, 0, kBustWidth, kBustHeight}));
    EXPECT_EQ(PixelAt(*bust, 0, 0), 0u);
    EXPECT_EQ(PixelAt(*bust, 1, 0), 1u << 11);
}

TEST_F(RecordPicturesTest, FramedPortraitIsThe80By96PartAtTheCrop) {
    WriteBustPack(folder, 6);
    const std::unique_ptr<CSurface> bust = CreatePortrait(PortraitPerson(5, 0));
    ASSERT_NE(bust, nullptr);
    struct Case {
        int crop;
        int left, top;
    };
    const Case cases[] = {{0, 24, 0}, {1, 40, 0}, {2, 56, 0}, {3, 40, 16},
                          {4, 40, 8}, {5, 36, 0}, {6, 52, 8}, {9, 40, 0}};
    for (const Case& c : cases) {
        const std::unique_ptr<CSurface> framed = CreateFramedPortrait(PortraitPerson(5, c.crop));
        ASSERT_NE(framed, nullptr) << c.crop;
        ASSERT_EQ(framed->GetBounds(), (SRect{0, 0, 80, 96})) << c.crop;
        int wrong = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 80; ++x)
                wrong += PixelAt(*framed, x, y) != PixelAt(*bust, c.left + x, c.top + y);
        EXPECT_EQ(wrong, 0) << "crop " << c.crop;
    }
}

TEST_F(RecordPicturesTest, PortraitsOfMissingOrSmallPicturesAreNoneOrPartial) {
    EXPECT_EQ(CreatePortrait(PortraitPerson(5, 0)), nullptr);
    EXPECT_EQ(CreateFramedPortrait(PortraitPerson(5, 0)), nullptr);
    WriteBustPack(folder, 6);
    EXPECT_EQ(CreatePortrait(PortraitPerson(6, 0)), nullptr);
    EXPECT_EQ(CreateFramedPortrait(PortraitPerson(6, 0)), nullptr);
    // Entry 4 is 5 x 1 pixels: it lies left of crop 0's part, so there is nothing to show.
    EXPECT_EQ(CreateFramedPortrait(PortraitPerson(4, 0)), nullptr);

    // A bust smaller than the game's gives the part it holds; the rest of the frame is black.
    WritePack("bustup.nv7", {Plain(100, 50, kBlue)});
    const std::unique_ptr<CSurface> framed = CreateFramedPortrait(PortraitPerson(0, 0));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->GetBounds(), (SRect{0, 0, 80, 96}));
    EXPECT_EQ(PixelAt(*framed, 0, 0), kBlue565);
    EXPECT_EQ(PixelAt(*framed, 75, 49), kBlue565);
    EXPECT_EQ(PixelAt(*framed, 76, 0), 0u);
    EXPECT_EQ(PixelAt(*framed, 0, 50), 0u);
}

}  // namespace
}  // namespace nv7
