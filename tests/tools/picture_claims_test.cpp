// Every picture number of the demo folders that two screens of one edition read holds one
// picture that fits both: the builder's list of who reads what has no number read as two
// different pictures, and the check of that list finds a number that is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tools/demodata/picture_claims.h"
#include "tools/demodata/steps.h"
#include "ui/sprites/box_picture_numbers.h"

namespace nv7::demodata {
namespace {

// Joins the clashes for a failure message, one to a line, turned from Big5 to UTF-8 so that they
// can be read in the test's output. No clashes give an empty string.
std::string Listed(const std::vector<std::string>& clashes) {
    std::string text;
    for (const std::string& clash : clashes)
        text += platform::Big5ToUtf8(clash) + "\n";
    return text;
}

TEST(PictureClaims, NoNumberIsReadAsTwoPicturesInEitherEdition) {
    for (const Folders edition : {Folders::kEnhanced, Folders::kBase}) {
        const std::vector<SPictureClaim> claims = PictureClaims(edition);
        // An empty list has no clashes either, so without this check the test could pass having
        // compared nothing.
        EXPECT_FALSE(claims.empty());
        const std::vector<std::string> clashes = PictureClashes(claims);
        EXPECT_TRUE(clashes.empty()) << Listed(clashes);
    }
}

TEST(PictureClaims, TheVolumePadAndTheMoneyBoxReadPicturesOfTheirOwn) {
    for (const bool base : {false, true}) {
        const std::vector<SPictureClaim> claims =
            PictureClaims(base ? Folders::kBase : Folders::kEnhanced);
        // Gives the first claim that matches pack, number and reader, or null. The pointer leads
        // into the claims vector, which must stay alive and unchanged while it is used.
        const auto find = [&](int entry, const char* reader) -> const SPictureClaim* {
            for (const SPictureClaim& c : claims)
                if (c.pack == "infobox2.nv7" && c.entry == entry && c.reader == reader) return &c;
            return nullptr;
        };
        const SPictureClaim* on = find(VolumePadPictures(base).on, "volume pad");
        const SPictureClaim* money = find(MoneyBoxPicture(base), "money box");
        // A missing claim ends the test here, before the widths are read through a null pointer.
        ASSERT_NE(on, nullptr) << base;
        ASSERT_NE(money, nullptr) << base;
        EXPECT_EQ(on->width, 48);
        EXPECT_EQ(money->width, 176);
    }
}

TEST(PictureClaims, TheCheckFindsANumberReadAsTwoPictures) {
    struct Case {
        const char* what;
        std::vector<SPictureClaim> claims;
        std::size_t clashes;
    };
    // Each claim gives pack, number, reader, width, height and role. Two claims on one number
    // clash when size or role differs, and pack names match whatever their case, as Dock_Win.NV7
    // and dock_win.nv7 do. Clashes are counted by pairs of readers: in the last case a and b
    // agree, but c, at 8 x 9, disagrees with both, which makes 2.
    const Case cases[] = {
        {"one picture, two readers",
         {{"infobox2.nv7", 41, "volume pad", 48, 16, "switch"},
          {"infobox2.nv7", 41, "fleet panel", 48, 16, "switch"}},
         0},
        {"another size",
         {{"infobox2.nv7", 41, "volume pad", 48, 16, "switch"},
          {"infobox2.nv7", 41, "money box", 176, 16, "switch"}},
         1},
        {"another role at one size",
         {{"Dock_Win.NV7", 11, "town money window", 176, 16, "money box"},
          {"dock_win.nv7", 11, "refit lists", 176, 16, "window"}},
         1},
        {"another pack",
         {{"infobox2.nv7", 10, "text pad", 224, 240, "dark box"},
          {"Dock_Win.NV7", 10, "refit lists", 128, 32, "money box"}},
         0},
        {"three readers, one of them odd",
         {{"infobox2.nv7", 5, "a", 8, 8, "cell"},
          {"infobox2.nv7", 5, "b", 8, 8, "cell"},
          {"infobox2.nv7", 5, "c", 8, 9, "cell"}},
         2},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> clashes = PictureClashes(c.claims);
        EXPECT_EQ(clashes.size(), c.clashes) << c.what << "\n" << Listed(clashes);
    }
    // The report names the pack, the number and both readers.
    const std::vector<std::string> clashes = PictureClashes(cases[1].claims);
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_NE(clashes[0].find("infobox2.nv7 41"), std::string::npos) << clashes[0];
    EXPECT_NE(clashes[0].find("volume pad"), std::string::npos) << clashes[0];
    EXPECT_NE(clashes[0].find("money box"), std::string::npos) << clashes[0];
}

}  // namespace
}  // namespace nv7::demodata
