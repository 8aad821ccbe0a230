#include "ui/views/pads.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "edition/edition.h"

#include "support/golden_frame.h"
#include "ui/sound/sound_manager.h"
#include "ui/sound_fixture.h"
#include "ui/sprites/box_pictures.h"
#include "ui/widget_fixture.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

using platform::Key;

class PadTest : public test::WidgetTest {};

TEST_F(PadTest, InvestmentCellsStopAtTheMaximum) {
    struct Case {
        int step, maximum, click, highest, amount;
    };
    const Case cases[] = {
        {1000, 4500, 10, 3, 4000},
        {1000, 4500, 2, 3, 3000},
        // Below one step nothing can be chosen: OK gives 0.
        {1000, 800, 10, -1, 0},
        {1000, 100000, 19, 19, 20000},
    };
    for (const Case& c : cases) {
        CInvestmentPadView pad;
        ASSERT_EQ(pad.Create(c.step, c.maximum, kPadLayer), 1);
        EXPECT_EQ(pad.GetHighestCell(), c.highest) << c.maximum;
        pad.ChooseCell(0);
        pad.ChooseCell(c.click);
        const int chosen = pad.GetChosenCell();
        EXPECT_EQ(chosen < 0 ? 0 : (chosen + 1) * c.step, c.amount) << c.maximum;
        pad.Release();
    }
    EXPECT_EQ(RunInvestmentPad(0, 5000, kPadLayer), 0);
}

TEST_F(PadTest, InvestmentOkAtOnceGivesOneStepAndCancelNothing) {
    // The pad is 224 wide, centred at y = 16: OK at (208 + 96, 16 + 216).
    ClickSoon({304, 232}, 200);
    EXPECT_EQ(RunInvestmentPad(500, 4500, kPadLayer), 500);
    // Cell 3 (x 136, y 48), then cancel.
    ClickSoon({208 + 150, 16 + 60}, 200);
    ClickSoon({208 + 170, 16 + 216}, 600);
    EXPECT_EQ(RunInvestmentPad(500, 4500, kPadLayer), 0);
    ClickSoon({208 + 150, 16 + 60}, 200);
    ClickSoon({304, 232}, 600);
    EXPECT_EQ(RunInvestmentPad(500, 4500, kPadLayer), 2000);
}

TEST_F(PadTest, InvestmentShowsAsManyCellsAsTheAmountAndNoneBelowOneStep) {
    // The pad (224 wide, centred at y = 16) over its picture: a cell left unseen shows the
    // picture, and the amount strip is drawn over it in every case.
    const SPoint origin{208, 16};
    const std::unique_ptr<CSurface> picture =
        LoadBoxPicture(kInfoBox2Pack, edition::kIsBase ? 6 : 32, 0);
    ASSERT_NE(picture, nullptr);
    const test::Picture565 bare = test::CaptureSurface(*picture->GetVideoSurface());
    const auto at = [&](SRect r) {
        return SRect{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    };
    const SRect strip{114, 18, 190, 30};
    struct Case {
        int maximum, shownCells, amount;
    };
    const Case cases[] = {{800, 0, 0}, {999, 0, 0}, {4500, 1, 1000}, {1000, 1, 1000}};
    if (CNv7Mouse* mouse = GetDisplay().GetMouse(); mouse != nullptr) mouse->visible = 0;
    for (const Case& c : cases) {
        test::Picture565 shown;
        const std::uint32_t start = Now();
        const test::FrameScript capture([&] {
            if (Now() > start + 100 && shown.width == 0) shown = test::CaptureFrame(sink);
        });
        ClickSoon({304, 232}, 300);  // OK
        EXPECT_EQ(RunInvestmentPad(1000, c.maximum, kPadLayer), c.amount) << c.maximum;
        ASSERT_GT(shown.width, 0);
        for (int k = 0; k < CInvestmentPadView::kCellCount; ++k) {
            const int x = 16 + 40 * (k % 5);
            const int y = 48 + 40 * (k / 5);
            const SRect cell{x, y, x + 32, y + 32};
            const bool unseen =
                test::CropPicture(shown, at(cell)).pixels == test::CropPicture(bare, cell).pixels;
            EXPECT_EQ(unseen, k >= c.shownCells) << c.maximum << " cell " << k;
        }
        EXPECT_NE(test::CropPicture(shown, at(strip)).pixels, test::CropPicture(bare, strip).pixels)
            << c.maximum << ": the amount is written";
    }
}

// The amount drawn again in place leaves nothing of a longer one: after 10000, 9000 shows as it
// does when chosen first (the fifth digit's shadow once stayed under the strip).
TEST_F(PadTest, AShorterAmountLeavesNothingOfTheLongerOne) {
    const SPoint origin{208, 16};
    const SRect strip{origin.x + 110, origin.y + 14, origin.x + 194, origin.y + 34};
    const auto cellCentre = [&](int k) {
        return SPoint{origin.x + 16 + 40 * (k % 5) + 16, origin.y + 48 + 40 * (k / 5) + 16};
    };
    if (CNv7Mouse* mouse = GetDisplay().GetMouse(); mouse != nullptr) mouse->visible = 0;
    std::vector<test::Picture565> shots;
    for (const std::vector<int>& clicks : {std::vector<int>{9, 8}, std::vector<int>{8}}) {
        test::Picture565 shown;
        std::uint32_t t = Now() + 200;
        for (const int k : clicks) {
            ClickSoon(cellCentre(k), t - Now());
            t += 400;
        }
        const std::uint32_t look = t;
        const test::FrameScript capture([&] {
            if (Now() > look && shown.width == 0) shown = test::CaptureFrame(sink, &strip);
        });
        ClickSoon({304, 232}, t + 200 - Now());  // OK
        EXPECT_EQ(RunInvestmentPad(1000, 100000, kPadLayer), 9000);
        ASSERT_GT(shown.width, 0);
        shots.push_back(shown);
    }
    EXPECT_EQ(shots[0].pixels, shots[1].pixels);
}

TEST_F(PadTest, DatePadWrapsMonthsAndKeepsTheDayInside) {
    struct Case {
        bool february29;
        int month, day, step, wantMonth, wantDay, shownCells;
    };
    const Case cases[] = {
        {false, 0, 5, -1, 11, 5, 31},
        {false, 11, 5, +1, 0, 5, 31},
        {false, 0, 30, +1, 1, 27, 28},
        {true, 0, 30, +1, 1, 28, 29},
    };
    for (const Case& c : cases) {
        CDatePadView pad(c.february29);
        ASSERT_EQ(pad.Create(kPadLayer), 1);
        pad.Start(c.month, c.day);
        pad.SetMonth(pad.GetMonth() + c.step);
        EXPECT_EQ(pad.GetMonth(), c.wantMonth);
        EXPECT_EQ(pad.GetDay(), c.wantDay);
        int shown = 0;
        for (int d = 0; d < CDatePadView::kDayCells; ++d)
            shown += pad.FindChild(3 + d)->IsShown();
        EXPECT_EQ(shown, c.shownCells);
        pad.Release();
    }
}

TEST_F(PadTest, DatePadOkAndCancelConfirm) {
    int month = 3;
    int day = 9;
    // Day 12 (cell 11: x 16 + 128, y 32 + 18), then OK at (192 + 224, 16 + 128).
    ClickSoon({192 + 152, 16 + 58}, 200);
    ClickSoon({192 + 224, 16 + 128}, 600);
    EXPECT_EQ(RunDatePad(month, day, false, false, kPadLayer), 1);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 11);
    // Next month, then the cancel key, which confirms too.
    ClickSoon({192 + 170, 16 + 128}, 200);
    TapSoon(Key::Escape, 600);
    EXPECT_EQ(RunDatePad(month, day, false, false, kPadLayer), 1);
    EXPECT_EQ(month, 4);
}

TEST_F(PadTest, DatePadAsksBeforeItTakesTheDay) {
    int month = 3;
    int day = 9;
    // Day 12 and OK; the question is answered no, which returns to the pad; then next month, OK
    // and yes.
    ClickSoon({192 + 152, 16 + 58}, 200);
    ClickSoon({192 + 224, 16 + 128}, 600);
    TapSoon(Key::Escape, 1400);
    ClickSoon({192 + 170, 16 + 128}, 2200);
    ClickSoon({192 + 224, 16 + 128}, 2600);
    TapSoon(Key::Enter, 3400);
    EXPECT_EQ(RunDatePad(month, day, false, true, kPadLayer), 1);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(day, 11);
}

// The program's sound manager on the headless audio with short effect and music packs.
class VolumePadTest : public test::WidgetTest {
protected:
    void SetUp() override {
        pack::LW2PackOptions options;
        options.raw = true;
        for (const auto& [name, count] : {std::pair{"SE.nv7", 79}, std::pair{"BGM.nv7", 26}}) {
            const std::vector<pack::Bytes> entries(count, test::ToneWav(0.5));
            ASSERT_TRUE(pack::WriteLW2File(folder.Game() / name, entries, options));
        }
        test::WidgetTest::SetUp();
        GetSystemData().SetDefaults();
        SoundManager().Start(0, "NV7TEST");
    }
    void TearDown() override {
        SoundManager().Stop();
        GetSystemData().SetDefaults();
        test::WidgetTest::TearDown();
    }
    test::HeadlessPlatform headless;
};

TEST_F(VolumePadTest, SoundEffectsPlaySamplesAndCancelRestoresTheSetting) {
    SSystemData& data = GetSystemData();
    data.SetSoundVolume(3);
    CVolumePadView pad(CVolumePadView::kSoundEffects);
    ASSERT_EQ(pad.Create(kPadLayer), 1);
    pad.SetVolume(3);  // applied on opening: sample 0
    EXPECT_TRUE(SoundManager().IsEffectPlaying(0));
    pad.SwitchOn(0);
    EXPECT_FALSE(data.IsSoundOn());
    EXPECT_FALSE(pad.FindChild(4)->IsShown());  // cells gone while off
    pad.SwitchOn(1);
    EXPECT_TRUE(SoundManager().IsEffectPlaying(1));
    EXPECT_TRUE(pad.FindChild(4)->IsShown());
    pad.Release();

    // Volume cell 6 (x 256), then cancel: the setting is as it was.
    ClickSoon({16 + 270, 16 + 30}, 200);
    ClickSoon({16 + 260, 16 + 70}, 600);
    EXPECT_EQ(RunVolumeSetting(CVolumePadView::kSoundEffects, kPadLayer), 0);
    EXPECT_EQ(data.GetSoundVolume(), 3);
    ClickSoon({16 + 270, 16 + 30}, 200);
    ClickSoon({16 + 180, 16 + 70}, 600);
    EXPECT_EQ(RunVolumeSetting(CVolumePadView::kSoundEffects, kPadLayer), 1);
    EXPECT_EQ(data.GetSoundVolume(), 6);
}

// The "on" and "off" buttons stretch their faces over 48 x 16: a face of another size is another
// screen's picture (the base numbering's "on" face was once the money box's number). The money
// box that the town header, the route maps and the event screen read is a picture of its own.
TEST_F(VolumePadTest, TheSwitchesShowFacesOfTheirOwnSize) {
    constexpr SVolumePadPictures pictures = VolumePadPictures(edition::kIsBase);
    CVolumePadView pad(CVolumePadView::kMusic);
    ASSERT_EQ(pad.Create(kPadLayer), 1);
    const std::pair<int, int> switches[] = {{2, pictures.on}, {3, pictures.off}};
    for (const auto& [id, entry] : switches) {
        const auto* button = dynamic_cast<const CRectView*>(pad.FindChild(id));
        ASSERT_NE(button, nullptr) << id;
        const auto face = LoadBoxPicture(kInfoBox2Pack, entry, 0);
        ASSERT_NE(face, nullptr) << entry;
        EXPECT_EQ(face->GetWidth(), button->GetRect().Width()) << "face " << entry;
        EXPECT_EQ(face->GetHeight(), button->GetRect().Height()) << "face " << entry;
    }
    pad.Release();
    const auto money = LoadBoxPicture(kInfoBox2Pack, MoneyBoxPicture(edition::kIsBase), 0);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetWidth(), 176);
    EXPECT_EQ(money->GetHeight(), 16);
    // Switched off by a click on "off" and on again by one on "開", then confirmed.
    GetSystemData().SetMusicOn(true);
    ClickSoon({16 + 100, 16 + 70}, 200);
    ClickSoon({16 + 40, 16 + 70}, 600);
    ClickSoon({16 + 180, 16 + 70}, 1000);
    EXPECT_EQ(RunVolumeSetting(CVolumePadView::kMusic, kPadLayer), 1);
    EXPECT_TRUE(GetSystemData().IsMusicOn());
}

TEST_F(VolumePadTest, MusicSwitchedOffThenCancelledStaysStopped) {
    SSystemData& data = GetSystemData();
    data.SetMusicOn(true);
    SoundManager().PlayMusic(3, 1, 1);
    const int playing = SoundManager().GetCurrentTrack();
    // "off", then cancel.
    ClickSoon({16 + 100, 16 + 70}, 200);
    ClickSoon({16 + 260, 16 + 70}, 600);
    EXPECT_EQ(RunVolumeSetting(CVolumePadView::kMusic, kPadLayer), 0);
    EXPECT_TRUE(data.IsMusicOn());
    EXPECT_EQ(CVolumePadView::PieceToResume(), playing);
    EXPECT_EQ(SoundManager().GetCurrentTrack(), CVolumePadView::kNoMusic);
    CVolumePadView::PieceToResume() = CVolumePadView::kNoMusic;
}

}  // namespace
}  // namespace nv7
