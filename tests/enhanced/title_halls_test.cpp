// The extra hall, the portrait salon and the music hall: what each button does, what the salon
// points buy, what the board plays and the music put back after it; each captured once.
#include <gtest/gtest.h>

#include <vector>

#include "game/title/extra_hall.h"
#include "game/title/music_hall.h"
#include "game/title/portrait_salon.h"
#include "game/title_extras_fixture.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"

namespace nv7 {
namespace {

using Kind = PresenterCall::Kind;

// --- Extra hall ---------------------------------------------------------------------------------

class ExtraHallTest : public test::TitleExtrasTest {
protected:
    // Hands the command straight to the view, as its child button would, so no mouse input or
    // frame is needed.
    static void Press(CView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
};

// The captions are numbered 0 to 12. Twelve steps from 0 reach the last one, and the thirteenth
// comes round to 0.
TEST_F(ExtraHallTest, CaptionsWrapBothWays) {
    CExtraHall hall;
    ASSERT_TRUE(hall.Create());
    Press(hall, CExtraHall::kPreviousId);
    EXPECT_EQ(hall.GetIndex(), 12) << "the first goes back to the thirteenth";
    Press(hall, CExtraHall::kNextId);
    EXPECT_EQ(hall.GetIndex(), 0);
    for (int i = 0; i < 12; ++i)
        Press(hall, CExtraHall::kNextId);
    EXPECT_EQ(hall.GetIndex(), 12);
    Press(hall, CExtraHall::kNextId);
    EXPECT_EQ(hall.GetIndex(), 0);
}

// Caption indexes start at 0 while the matching pack entry is one higher, so five steps from the
// first caption reach index 5 and the picture loaded for comparison is entry 6.
TEST_F(ExtraHallTest, ViewingPictureFiveShowsEntrySixAndAClickCloses) {
    CExtraHall hall;
    ASSERT_TRUE(hall.Create());
    for (int i = 0; i < 5; ++i)
        Press(hall, CExtraHall::kNextId);
    Press(hall, CExtraHall::kViewId);
    CExtraPictureView* view = hall.GetPictureView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShown());
    CSurface expected;
    ASSERT_TRUE(expected.LoadPackImage(kExtraPack, 6, false));
    // Whatever transition was drawn, it ends with exactly the picture.
    EXPECT_EQ(test::CaptureSurface(*view->GetVideoSurface()).pixels,
              test::CaptureSurface(*expected.GetVideoSurface()).pixels);
    EXPECT_FALSE(hall.FindChild(CExtraHall::kCloseId)->IsShown()) << "the hall waits behind it";
    // The click on the picture reaches the hall as a command of its own. Afterwards the hall holds
    // no picture view, so the pointer taken above must not be used again.
    Press(hall, CExtraHall::kPictureId);
    EXPECT_EQ(hall.GetPictureView(), nullptr);
    EXPECT_TRUE(hall.FindChild(CExtraHall::kCloseId)->IsShown());
    EXPECT_EQ(hall.GetFocusChild(), hall.FindChild(CExtraHall::kViewId));
}

TEST_F(ExtraHallTest, RandomDrawsPickTheTransitions) {
    struct Case {
        int draw;
        SEventTransition want;
    };
    // Draws 0 to 10 are covered one by one. Draws 1 and 2 give the same result, so eleven draws
    // lead to ten different transitions.
    constexpr Case kCases[] = {{0, {4, 0, 1}}, {1, {7, 0, 0}}, {2, {7, 0, 0}}, {3, {7, 2, 0}},
                               {4, {7, 3, 0}}, {5, {9, 0, 1}}, {6, {9, 1, 1}}, {7, {8, 0, 1}},
                               {8, {8, 1, 1}}, {9, {5, 0, 1}}, {10, {2, 0, 1}}};
    for (const Case& c : kCases) {
        const SEventTransition got = ExtraHallTransition(c.draw);
        EXPECT_EQ(got.kind, c.want.kind) << c.draw;
        EXPECT_EQ(got.variant, c.want.variant) << c.draw;
        EXPECT_EQ(got.speedShift, c.want.speedShift) << c.draw;
    }
}

TEST_F(ExtraHallTest, CapturedWithItsFrameAndCaption) {
    SKIP_WITHOUT_TYPEFACE();
    CExtraHall hall;
    ASSERT_TRUE(hall.Create());
    Press(hall, CExtraHall::kNextId);
    Press(hall, CExtraHall::kNextId);  // a title of two lines
    // Only this area of 328 by 288 pixels is compared, so a change elsewhere on the screen does
    // not fail the test.
    const SRect part{156, 80, 156 + 328, 80 + 288};
    EXPECT_TRUE(test::MatchesGolden("extra_hall", Capture(&part)));
}

// --- Portrait salon -----------------------------------------------------------------------------

class PortraitSalonTest : public test::TitleExtrasTest {
protected:
    static void Press(CView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
    // Steps forward until the portrait comes up. The salon wraps within its own chapter, so the
    // portrait must belong to it: asking a salon made for 0 to 38 for portrait 62 would never end.
    static void GoTo(CShowPortrait& salon, int portrait) {
        while (salon.GetCurrent() != portrait)
            Press(salon, CShowPortrait::kNextId);
    }
    // A refused purchase is recognised by effect 2 among the presenter's recorded calls; other
    // effects are not counted.
    int Refusals() const {
        int n = 0;
        for (const auto& call : presenter.CallsOf(Kind::Effect))
            n += call.id == 2;
        return n;
    }
};

// The introduction costs one point, which leaves two, one short of the photos' price. The photos
// are offered only once the introduction is owned. The refusal comes before the question, so the
// single yes/no call recorded belongs to the introduction.
TEST_F(PortraitSalonTest, ThreePointsBuyTheIntroductionButNotTheTwoPhotos) {
    GetSystemData().AddPortraitPoints(3);
    CShowPortrait salon;
    ASSERT_TRUE(salon.Create(0, 38));
    GoTo(salon, 2);
    EXPECT_TRUE(salon.Offers(CShowPortrait::kIntroductionId));
    EXPECT_FALSE(salon.Offers(CShowPortrait::kBuyPhotosId));
    Press(salon, CShowPortrait::kIntroductionId);
    EXPECT_TRUE(GetSystemData().HasPortrait(2));
    EXPECT_EQ(GetSystemData().GetPortraitPoints(), 2);
    EXPECT_FALSE(salon.Offers(CShowPortrait::kIntroductionId));
    EXPECT_TRUE(salon.Offers(CShowPortrait::kBuyPhotosId));
    Press(salon, CShowPortrait::kBuyPhotosId);
    EXPECT_EQ(Refusals(), 1) << "two photos cost three points";
    EXPECT_FALSE(GetSystemData().HasPicture(2));
    EXPECT_EQ(GetSystemData().GetPortraitPoints(), 2);
    EXPECT_EQ(presenter.CallsOf(Kind::AskYesNoId).size(), 1u);
}

// One point for the introduction and three for the photos use up all four.
TEST_F(PortraitSalonTest, FourPointsBuyBothAndTheSwitchWalksThePhotos) {
    GetSystemData().AddPortraitPoints(4);
    CShowPortrait salon;
    ASSERT_TRUE(salon.Create(0, 38));
    GoTo(salon, 2);
    Press(salon, CShowPortrait::kIntroductionId);
    Press(salon, CShowPortrait::kBuyPhotosId);
    EXPECT_EQ(Refusals(), 0);
    EXPECT_TRUE(GetSystemData().HasPicture(2));
    EXPECT_EQ(GetSystemData().GetPortraitPoints(), 0);
    EXPECT_EQ(salon.GetExtra(), 0) << "the first photo at once";
    EXPECT_TRUE(salon.Offers(CShowPortrait::kSwitchId));
    EXPECT_FALSE(salon.Offers(CShowPortrait::kBuyPhotosId));
    // The two photos are 0 and 1. From photo 0 the switch goes to 1, then to -1, where neither is
    // chosen, and then back to 0.
    const std::vector<int> kWalk = {1, -1, 0};
    for (const int extra : kWalk) {
        Press(salon, CShowPortrait::kSwitchId);
        EXPECT_EQ(salon.GetExtra(), extra);
    }
    const auto asked = presenter.CallsOf(Kind::AskYesNoId);
    // One question for each purchase, in order, so the second entry is the one about the photos.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].id, 127);
}

TEST_F(PortraitSalonTest, NoPointsAndANoChangeNothing) {
    CShowPortrait salon;
    ASSERT_TRUE(salon.Create(0, 38));
    Press(salon, CShowPortrait::kIntroductionId);
    EXPECT_EQ(Refusals(), 1);
    GetSystemData().AddPortraitPoints(5);
    // An answer of 0 is a no. The tests above set no answers and their purchases go through, so
    // the refusal has to be queued here before the button is pressed.
    presenter.answers = {0};
    Press(salon, CShowPortrait::kIntroductionId);
    EXPECT_FALSE(GetSystemData().HasPortrait(0));
    EXPECT_EQ(GetSystemData().GetPortraitPoints(), 5);
}

// Each chapter is a closed range: stepping back from 39 leads to 69, not to 38 in the other
// chapter.
TEST_F(PortraitSalonTest, ChaptersWrap) {
    struct Case {
        int first, last;
    };
    for (const Case c : {Case{0, 38}, Case{39, 69}}) {
        CShowPortrait salon;
        ASSERT_TRUE(salon.Create(c.first, c.last));
        EXPECT_EQ(salon.GetCurrent(), c.first);
        Press(salon, CShowPortrait::kPreviousId);
        EXPECT_EQ(salon.GetCurrent(), c.last);
        Press(salon, CShowPortrait::kNextId);
        EXPECT_EQ(salon.GetCurrent(), c.first);
    }
}

// Portrait and person numbers agree at 55 but part at 56, which is person 60. The photos of all
// portraits are numbered in one run: there are 14, so portrait 63, whose first photo is 13, holds
// the last.
TEST_F(PortraitSalonTest, TheTableAndWhatClearingOpens) {
    EXPECT_EQ(PortraitEntry(55).person, 55);
    EXPECT_EQ(PortraitEntry(56).person, 60);
    EXPECT_EQ(PortraitEntry(69).person, 213);
    int photos = 0;
    for (int a = 0; a < kSalonPortraits; ++a)
        photos += PortraitEntry(a).photos;
    EXPECT_EQ(photos, 14);
    EXPECT_EQ(PortraitEntry(63).firstPhoto, 13);
    EXPECT_EQ(PortraitEntry(-1).person, PortraitEntry(0).person) << "outside is portrait 0";

    GetSystemData().SetDefaults();
    // This has to be a copy: the calls below change the shared record, and a reference would
    // compare the record with itself.
    const SSystemData defaults = GetSystemData();
    // The flags stand for heroes 0 to 6. Hero 2 opens portrait 62 and must leave the four
    // portraits of hero 5 as the defaults had them.
    OpenClearedIntroductions({0, 0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(GetSystemData().HasPortrait(62));
    for (const int a : {37, 48, 55, 69})
        EXPECT_EQ(GetSystemData().HasPortrait(a), defaults.HasPortrait(a)) << a;
    OpenClearedIntroductions({0, 0, 0, 0, 0, 1, 0});
    for (const int a : {37, 48, 55, 69})
        EXPECT_TRUE(GetSystemData().HasPortrait(a)) << a;
}

// Answer 2 leaves the menu, so it is shown just once. Portrait 62 must be held even though no
// chapter was entered, here with hero 0 as the one cleared.
TEST_F(PortraitSalonTest, TheMenuRunsAChapterUntilCancelled) {
    presenter.answers = {2};
    RunPortraitSalon({1, 0, 0, 0, 0, 0, 0});
    const auto menus = presenter.CallsOf(Kind::Menu);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(GetSystemData().HasPortrait(62));
}

// The salon's screen keeps what is behind it: where the salon was, the chapter menu that comes
// back finds the title as it was before, not the salon's portrait and buttons.
TEST_F(PortraitSalonTest, TheMenuAfterAChapterFindsTheScreenAsBefore) {
    struct FramingPresenter final : HeadlessPresenter {
        const platform::CapturedFrameSink* screen = nullptr;
        std::vector<test::Picture565> shown;
        int RunStringMenu(std::span<const std::string_view> texts) override {
            // The frame is shown first so that the sink holds the screen as it stands when the
            // menu opens; the base class then records the call and gives the queued answer.
            GetDisplay().DisplayFrame();
            const SRect salon{0, 0, 640, 480};
            shown.push_back(test::CaptureFrame(*screen, &salon));
            return HeadlessPresenter::RunStringMenu(texts);
        }
    } framing;
    framing.screen = &sink;
    // The first menu picks chapter 0 and the second leaves, which gives one picture from before
    // the salon and one from after it.
    framing.answers = {0, 2};
    const ScopedWorldServices bound({&framing, nullptr, nullptr, nullptr});
    // Queued before the run, because the salon keeps running until it is closed and the call below
    // would not return without this click.
    Click(Now() + 500, 584, 456);  // the salon's close button
    RunPortraitSalon({1, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(framing.shown.size(), 2u);
    EXPECT_TRUE(framing.shown[1].pixels == framing.shown[0].pixels)
        << "the salon left its picture behind";
}

TEST_F(PortraitSalonTest, CapturedWithAPortraitAndItsText) {
    SKIP_WITHOUT_TYPEFACE();
    // Grants the introduction directly, without points; one step forward from portrait 0 then
    // shows portrait 1 with its text.
    GetSystemData().SetPortrait(1);
    CShowPortrait salon;
    ASSERT_TRUE(salon.Create(0, 38));
    Press(salon, CShowPortrait::kNextId);
    EXPECT_TRUE(test::MatchesGolden("portrait_salon", Capture()));
}

// --- Music hall ---------------------------------------------------------------------------------

// Records what the hall plays.
class RecordingSound final : public HallSound {
public:
    std::vector<int> tracks;
    std::vector<int> effects;
    // Follows PlayMusic and StopMusic, and a test may set it beforehand to pretend that a track is
    // already playing.
    int current = CSoundManager::kNoTrack;
    // Set by the tests alone: PlayEffect only records its number and does not make the effect
    // count as playing. No real effect is -1, so by default none is.
    int playingEffect = -1;
    int stops = 0;
    void PlayMusic(int track) override {
        tracks.push_back(track);
        current = track;
    }
    void StopMusic() override {
        ++stops;
        current = CSoundManager::kNoTrack;
    }
    int CurrentTrack() override { return current; }
    void PlayEffect(int effect) override { effects.push_back(effect); }
    bool IsEffectPlaying(int effect) override { return effect == playingEffect; }
    // Does nothing, so playingEffect keeps its value even after the hall asks for silence.
    void StopAllEffects() override {}
    void FadeOutLoopingEffects() override {}
};

class MusicHallTest : public test::TitleExtrasTest {
protected:
    void SetUp() override {
        test::TitleExtrasTest::SetUp();
        // Binding returns the sound that was bound before; it is kept for TearDown, which must
        // bind it again before this fixture's own sound is destroyed.
        previous_ = BindHallSound(&sound);
    }
    void TearDown() override {
        BindHallSound(previous_);
        test::TitleExtrasTest::TearDown();
    }
    // With times at 0 nothing is sent, which the case for title 0 relies on.
    static void Press(CView& view, int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            view.OnChildCommand(nullptr, id, {});
    }

    RecordingSound sound;

private:
    HallSound* previous_ = nullptr;
};

TEST_F(MusicHallTest, TitlesPlayTracksThenLoopingSounds) {
    struct Case {
        int index;
        int track;   // 0: none
        int effect;  // -1: none
    };
    // Titles 0 to 23 are music, numbered two above the title: 0 plays track 2 and 23 plays track
    // 25. From 24 on they are sounds, at first 34 above the title: 24 plays 58 and 36 plays 70.
    // Title 37 plays 72, so 71 is left out, and by title 41 the distance has grown to 36. The
    // cases stand at the edges of these runs.
    constexpr Case kCases[] = {{0, 2, -1},  {23, 25, -1}, {24, 0, 58},
                               {36, 0, 70}, {37, 0, 72},  {41, 0, 77}};
    for (const Case& c : kCases) {
        CSoundBoard board;
        ASSERT_TRUE(board.Create());
        // Cleared once the board is made, so that only what the presses below cause is compared.
        sound.tracks.clear();
        sound.effects.clear();
        Press(board, CSoundBoard::kTitleForwardId, c.index);
        ASSERT_EQ(board.GetIndex(), c.index);
        Press(board, CSoundBoard::kPlayTitleId);
        EXPECT_TRUE(board.IsPlaying());
        EXPECT_EQ(sound.tracks, c.track != 0 ? std::vector<int>{c.track} : std::vector<int>{})
            << c.index;
        EXPECT_EQ(sound.effects, c.effect >= 0 ? std::vector<int>{c.effect} : std::vector<int>{})
            << c.index;
    }
    EXPECT_EQ(MusicHallTitles(), 42);
}

// Stepping back from title 0 wraps to 41, and since the board is playing, sound 77 starts without
// another press of play. After the stop, the step forward wraps to 0, and the track list still
// holds only the 2 from the first press.
TEST_F(MusicHallTest, SteppingWhilePlayingSwitchesAtOnceAndWraps) {
    CSoundBoard board;
    ASSERT_TRUE(board.Create());
    Press(board, CSoundBoard::kPlayTitleId);
    Press(board, CSoundBoard::kTitleBackId);
    EXPECT_EQ(board.GetIndex(), 41);
    EXPECT_EQ(sound.effects, std::vector<int>{77});
    Press(board, CSoundBoard::kStopId);
    EXPECT_FALSE(board.IsPlaying());
    Press(board, CSoundBoard::kTitleForwardId);
    EXPECT_EQ(board.GetIndex(), 0);
    EXPECT_EQ(sound.tracks, std::vector<int>{2}) << "stepping while stopped plays nothing";
}

// The positions run from 0 to 59. Stepping back from 0 reaches 59, which plays effect 76, and then
// 58, which plays 71; position 0 plays the effect of its own number.
TEST_F(MusicHallTest, EffectsMapTheLastTwo) {
    CSoundBoard board;
    ASSERT_TRUE(board.Create());
    Press(board, CSoundBoard::kPlayEffectId);
    Press(board, CSoundBoard::kEffectBackId);
    Press(board, CSoundBoard::kPlayEffectId);
    Press(board, CSoundBoard::kEffectBackId);
    Press(board, CSoundBoard::kPlayEffectId);
    EXPECT_EQ(board.GetEffect(), 58);
    EXPECT_EQ(sound.effects, (std::vector<int>{0, 76, 71}));
}

TEST_F(MusicHallTest, TheMusicBeforeIsPutBack) {
    struct Case {
        int track;
        int loop;
        int saved;
        std::vector<int> tracks;
        std::vector<int> effects;
    };
    // A track is saved under its own number. Loop 62 is saved as 28, which is also its title in
    // the hall, and comes back as effect 62. Loop 71 is no title there: it is saved as 43, and
    // nothing is played for it.
    const Case kCases[] = {{22, -1, 22, {22}, {}},
                           {CSoundManager::kNoTrack, 62, 28, {}, {62}},
                           {CSoundManager::kNoTrack, 71, 43, {}, {}}};
    for (const Case& c : kCases) {
        sound.tracks.clear();
        sound.effects.clear();
        sound.current = c.track;
        sound.playingEffect = c.loop;
        {
            // The inner block matters: the backup puts the music back when it is destroyed, so the
            // lists are compared only after the block has closed. The stop in between clears the
            // current track, so the number must come from the backup.
            CBackupMusic backup;
            EXPECT_EQ(backup.GetSaved(), c.saved);
            sound.StopMusic();
        }
        EXPECT_EQ(sound.tracks, c.tracks) << c.saved;
        EXPECT_EQ(sound.effects, c.effects) << c.saved;
    }
}

TEST_F(MusicHallTest, LeavingTheHallPlaysTheTitleMusicAgain) {
    sound.current = 22;
    // The board's corner is at (148, 192) and the button lies 312 across and 64 down from it, so
    // the click lands at (460, 256). It is queued first because RunMusicHall returns only once the
    // hall is closed.
    Click(500, 320 - 172 + 312, 240 - 48 + 64);  // the close button
    RunMusicHall();
    EXPECT_EQ(sound.tracks, std::vector<int>{22});
    EXPECT_GE(sound.stops, 1);
    // The last frame shown, before any other: whatever captures the screen next (the title
    // menu keeps it as its background) must not find the board's buttons on it.
    const SRect buttons{320 - 172 + 144, 240 - 48 + 8, 320 - 172 + 336, 240 - 48 + 72};
    const test::Picture565 last = test::CaptureFrame(sink, &buttons);
    int leftOver = 0;
    // 0x4208 is the plain dark grey of the screen behind the board, so each pixel of another
    // colour counts as left over.
    for (int y = 0; y < last.height; ++y)
        for (int x = 0; x < last.width; ++x)
            leftOver += last.At(x, y) != 0x4208 ? 1 : 0;
    EXPECT_EQ(leftOver, 0) << "pixels of the board left on the last frame";
    // A fresh capture, taken only after the last frame was examined. The point checked is the
    // middle of where the board stood.
    const test::Picture565 after = Capture();
    EXPECT_EQ(after.At(320, 240), 0x4208) << "the board is gone from the screen";
}

TEST_F(MusicHallTest, CapturedWithItsBoard) {
    SKIP_WITHOUT_TYPEFACE();
    CSoundBoard board;
    ASSERT_TRUE(board.Create());
    // Title 3 and effect 9 are chosen so that both selections have moved off their starting
    // positions in the picture.
    Press(board, CSoundBoard::kTitleForwardId, 3);
    Press(board, CSoundBoard::kEffectForwardId, 9);
    const SRect part{148, 192, 148 + 344, 192 + 96};
    EXPECT_TRUE(test::MatchesGolden("music_hall", Capture(&part)));
}

}  // namespace
}  // namespace nv7
