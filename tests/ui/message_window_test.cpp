// Message and talk windows on the headless display: paging, questions, the talk placements with
// portrait and name plate, a missing box picture, a quit, and the click-wait marker.
#include "ui/text/message_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/unreadable_entry.h"
#include "support/golden_frame.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/box_packs_fixture.h"
#include "ui/message_window_fixture.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/wait_marker.h"
#include "ui/views/menu.h"
#include "world/game_seed.h"
#include "world/person/person_element.h"
#include "world/town/request_template.h"
#include "world/world.h"

namespace nv7 {
namespace {

using platform::Key;

// Bust pictures: every entry a small plain one, except `entry`, a 160 x 208 picture in two
// halves (so that its place and size inside the frame show).
void WriteBusts(const std::filesystem::path& game, int entry) {
    std::vector<pack::Bytes> entries;
    for (int i = 0; i <= entry; ++i) {
        pack::IndexedImage image;
        image.width = i == entry ? 160 : 2;
        image.height = i == entry ? 208 : 2;
        image.palette = {{200, 40, 40}, {40, 160, 40}};
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels[static_cast<std::size_t>(y) * image.width + x] = y < image.height / 2;
        entries.push_back(pack::WriteBmp8(image));
    }
    pack::WriteLW2File(game / "bustup.nv7", entries);
}

using test::kBlack565;
using test::kMessageBox;
using test::kWhite565;
using MessageWindowTest = test::MessageWindowTest;

// Text line k (0-2) of the plain box's text field on the screen.
SRect Line(int k) {
    const int top = kMessageBox.top + 28 + 24 * k;
    return {kMessageBox.left + 48, top, kMessageBox.left + 432, top + 16};
}

TEST_F(MessageWindowTest, FourLinesArePagedAsThreeAndOne) {
    SampleAt({200, 500});
    Click(300, 10, 10);
    Click(600, 10, 10);
    EXPECT_EQ(ShowMessage("第一行\n第二行\n第三行\n第四行"), 0);
    EXPECT_GE(Now(), 600u);  // two waits
    ASSERT_EQ(samples.size(), 2u);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(test::Count(samples[0], Line(k), kBlack565), 20) << "first page, line " << k;
    // The field was cleared to white before the fourth line took the first line's place.
    EXPECT_GT(test::Count(samples[1], Line(0), kBlack565), 20);
    for (int k = 1; k < 3; ++k)
        EXPECT_EQ(test::Count(samples[1], Line(k), kWhite565), 384 * 16)
            << "second page, line " << k;
}

// A tip names what lay under the pointer; it is drawn above every layer, so a window opening
// over it takes it away rather than leaving it painted on the box or beside it.
TEST_F(MessageWindowTest, ATipLeavesTheScreenWhenAWindowOpens) {
    ShowTipBalloon("開始戰鬥。", {100, 360}, 0, 0, static_cast<std::uint32_t>(-4), nullptr);
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    ASSERT_NE(tip.GetList(), nullptr);
    const SRect place = tip.GetScreenRect();
    ASSERT_LT(place.top, kMessageBox.top) << "the tip stands partly beside the box";
    const SRect beside{place.left, place.top, place.right, kMessageBox.top};
    const int area = (beside.right - beside.left) * (beside.bottom - beside.top);
    RunUntil(100);
    EXPECT_LT(test::Count(test::CaptureFrame(sink), beside, test::kBackground565), area);
    SampleAt({200});
    Click(300, 10, 10);
    EXPECT_EQ(ShowMessage("第一行"), 0);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(test::Count(samples[0], beside, test::kBackground565), area);
    EXPECT_EQ(tip.GetList(), nullptr);
}

// A format's result holds at most 291 bytes: a text of 250 full-width characters is cut to 145,
// which take two full pages of 72 and one more.
TEST_F(MessageWindowTest, LongTextIsCutToItsBuffer) {
    std::string wide;
    for (int i = 0; i < 250; ++i)
        wide += "海";
    for (std::uint32_t t : {300u, 600u, 900u, 1200u})
        Click(t, 10, 10);
    EXPECT_EQ(ShowMessage("%s", {wide.c_str()}), 0);
    EXPECT_GE(Now(), 900u);
    EXPECT_LT(Now(), 1200u);
}

// One page of Big5 in 8 x 16 letters, black over its light grey shadow, as the player sees it.
TEST_F(MessageWindowTest, MessagePageLooksAsItsGoldenPicture) {
    SampleAt({200});
    Click(300, 10, 10);
    ShowMessage("往%s的船隻已經準備好了。\n貨物：%d箱", {"里斯本", 12});
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(test::MatchesGolden("message_page", test::CaptureFrame(sink, &kMessageBox)));
}

TEST_F(MessageWindowTest, QuestionsAnswerYesOnlyForYes) {
    Tap(300, Key::Escape);
    EXPECT_EQ(AskYesNo("確定嗎？"), 0);
    Tap(Now() + 300, Key::Enter);  // the focus starts on "是"
    EXPECT_EQ(AskYesNo("確定嗎？"), 1);
}

TEST_F(MessageWindowTest, MissingBoxPictureStillWaitsForTheClick) {
    std::filesystem::remove(folder.Game() / "mainbox.nv7");
    SampleAt({200});
    Click(300, 10, 10);
    EXPECT_EQ(ShowMessage("看不見的訊息"), 0);
    EXPECT_GE(Now(), 300u);
    ASSERT_EQ(samples.size(), 1u);
    // Nothing drawn but the marker at the bottom.
    const SRect aboveMarker{kMessageBox.left, kMessageBox.top, kMessageBox.right, 448};
    EXPECT_EQ(test::Count(samples[0], aboveMarker, test::kBackground565), 464 * 96);
}

// The files a watch saw named one a line, each once, damaged or not there; the notice shows
// them as written, where a message would read "F" and "I" as codes for the player's names.
TEST_F(MessageWindowTest, ANoticeNamesUnreadableFilesAsWritten) {
    folder.WriteGameFile("FirstGrp.nv7", "not a pack");
    CUnreadableFilesWatch watch;
    CSurface picture;
    for (const auto& [file, entry] :
         {std::pair{"FirstGrp.nv7", 0}, std::pair{"TItem48.nv7", 3}, std::pair{"FirstGrp.nv7", 6}})
        EXPECT_EQ(picture.LoadIndexedImage(file, entry, 0, false), 0) << file;
    const std::string notice = UnreadableFilesNotice(watch);
    EXPECT_EQ(notice, "FirstGrp.nv7已損壞。\n沒有TItem48.nv7。");
    SampleAt({200, 500});
    Click(300, 10, 10);
    Click(600, 10, 10);
    EXPECT_EQ(ShowNotice(notice), 0);
    EXPECT_EQ(ShowMessage(notice.c_str()), 0);
    EXPECT_GE(Now(), 600u);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_GT(test::Count(samples[0], Line(1), kBlack565), 20);
    EXPECT_NE(test::Count(samples[0], Line(0), kBlack565),
              test::Count(samples[1], Line(0), kBlack565));
}

TEST_F(MessageWindowTest, QuitEndsTheWaitsAndTheQuestion) {
    test::FrameScript quitter([] {
        if (Now() >= 200) SetGameState(GameState::Quit);
    });
    EXPECT_EQ(ShowMessage("第一行\n第二行\n第三行\n第四行"), 0);
    EXPECT_EQ(AskYesNo("確定嗎？"), 0);
    EXPECT_LT(Now(), 300u);
}

// The talk box at the bottom left and the top right: portrait in its frame, name on the plate,
// the text beside it.
TEST_F(MessageWindowTest, TalkBoxAtPlacementsZeroAndThree) {
    GetWorld().NewGame(SGameSeed(0));
    // Person 24 is the same person in both editions.
    CPerson& speaker = GetPersonTable().GetPerson(24);
    WriteBusts(folder.Game(), speaker.GetPortraitEntry());
    struct Case {
        int placement;
        SPoint portrait, box;
        const char* golden;
    };
    const Case cases[] = {{0, {0, 256}, {176, 352}, "talk_placement_0"},
                          {3, {464, 0}, {0, 0}, "talk_placement_3"}};
    for (const Case& c : cases) {
        SampleAt({Now() + 200});
        Click(Now() + 300, 10, 10);
        EXPECT_EQ(TalkAt(&speaker, c.placement, "今天風向很好，我們出航吧。"), 0);
        ASSERT_EQ(samples.size(), 1u);
        const test::Picture565& shot = samples[0];
        const auto frame = static_cast<std::uint16_t>(CSurface().ColorToPixel(test::kPackFrame));
        const auto box = static_cast<std::uint16_t>(CSurface().ColorToPixel(test::kPackBox));
        EXPECT_EQ(shot.At(c.portrait.x + 2, c.portrait.y + 2), frame) << c.placement;
        EXPECT_NE(shot.At(c.portrait.x + 40, c.portrait.y + 40), frame);  // the bust
        EXPECT_EQ(shot.At(c.box.x + 2, c.box.y + 2), box);
        // The name on the plate: black letters from (60, 12).
        EXPECT_GT(
            test::Count(shot, {c.box.x + 60, c.box.y + 12, c.box.x + 160, c.box.y + 24}, kBlack565),
            10);
        EXPECT_TRUE(test::MatchesGolden(c.golden, shot));
    }
}

TEST_F(MessageWindowTest, ClientTalkTakesPictureAndNameFromTheTemplate) {
    const SRequestTemplate client{"港口商人", 0, 0, 3};
    WriteBusts(folder.Game(), 3);
    SampleAt({200});
    Click(300, 10, 10);
    EXPECT_EQ(TalkClientMessage(&client, 1), 0);
    ASSERT_EQ(samples.size(), 1u);
    // The bust's two halves stand at (8, 8) in the portrait at the bottom left.
    EXPECT_NE(samples[0].At(20, 256 + 20), samples[0].At(20, 256 + 200));
    EXPECT_GT(test::Count(samples[0], {236, 364, 336, 376}, kBlack565), 10);
}

// The caption strip in white 12 x 24 letters over the picture: a page, a click, the rest, and
// one more click at the end.
TEST_F(MessageWindowTest, CaptionPagesItsTextAndWaitsOnceMore) {
    SampleAt({200, 500});
    Click(300, 10, 10);
    Click(600, 10, 10);
    ShowCaption("一千八百四十年，\n%s的商船\n駛向東方。\n新的時代開始了。", {"英國"});
    EXPECT_GE(Now(), 600u);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_TRUE(test::MatchesGolden("show_caption", samples[0]));
    // The second page holds one line: below it the picture shows through the strip.
    const SRect secondLine{32, 368 + 28, 608, 368 + 52};
    EXPECT_GT(test::Count(samples[1], {32, 368, 608, 392}, kWhite565), 20);
    EXPECT_EQ(test::Count(samples[1], secondLine, test::kBackground565), 576 * 24);
}

TEST(WaitMarker, SwingsThroughItsFramesAndPausesAtTheEnds) {
    SetRandomState(7);
    CWaitAnimeSprite marker;
    std::vector<int> frames;
    for (int i = 0; i < 40; ++i) {
        marker.Update();
        frames.push_back(marker.GetFrame());
    }
    // The first swing runs without a pause; every step is one frame; it stays within 0-3.
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 3), (std::vector<int>{1, 2, 3}));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LE(std::abs(frames[i] - frames[i - 1]), 1);
        EXPECT_GE(frames[i], 0);
        EXPECT_LE(frames[i], 3);
    }
    EXPECT_NE(std::count(frames.begin(), frames.end(), 0), 0);
}

TEST_F(MessageWindowTest, MarkerStandsByItsPosition) {
    CSurface strip;
    ASSERT_TRUE(strip.Create({32, 128}));
    struct Case {
        int position;
        SRect expected;
    };
    const SRect box{100, 200, 300, 300};
    const Case cases[] = {{0, {184, 200, 216, 232}},
                          {1, {184, 234, 216, 266}},
                          {2, {184, 268, 216, 300}},
                          {7, {32, 32, 64, 64}}};
    for (const Case& c : cases) {
        SRect shown;
        test::FrameScript look([&] {
            CSprite* top =
                GetDisplay().GetTopScreen()->GetList(SpriteListKind::FrontFlat)->LastSprite();
            if (top != nullptr && top->GetLayer() == kWaitMarkerLayer) shown = top->GetRect();
        });
        Click(Now() + 100, 10, 10);
        WaitClickWithMarker(box, c.position);
        EXPECT_EQ(shown, c.expected) << c.position;
    }
}

}  // namespace
}  // namespace nv7
