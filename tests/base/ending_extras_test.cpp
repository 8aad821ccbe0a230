// The base program's cinema and photo studio. The studio runs on a fixture portrait pack whose
// entries are solid colours inside a dark border (the border, at the corner, is transparent), so
// each frame tells which portrait is shown; the cinema's pick list is read from the view tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/base_hooks.h"
#include "base_edition/title/ending_extras.h"
#include "base_edition/title/title_bindings.h"
#include "game/demo_screen_fixture.h"
#include "game/nv7_game.h"
#include "game/title/title_shows.h"
#include "platform/text_face.h"
#include "support/golden_frame.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/wave_writer.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/view_fixture.h"
#include "ui/views/menu.h"
#include "ui/views/select_object_view.h"
#include "world/headless_services.h"
#include "world/object_ref.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7 {
namespace ending_extras_test {

using Kind = PresenterCall::Kind;
using K = platform::ScriptedInputKind;

// The colour carries the entry number, so a pixel read back tells the portrait. Entry 28 gives
// {224, 28, 64}, and going from entry to entry red rises by 8 while green falls by 8. That suits
// entries 0 to 31; from 32 up both values no longer fit a byte.
constexpr pack::Rgb EntryColour(int entry) {
    return {static_cast<std::uint8_t>(8 * entry), static_cast<std::uint8_t>(252 - 8 * entry), 64};
}
// Five bits of red, six of green, five of blue. Red and blue of an entry's colour are multiples of
// 8 and green is a multiple of 4, so nothing is lost and two entries never share a pixel: entry 1
// packs as 1, 61, 8.
constexpr std::uint16_t Pixel565(pack::Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}
// The middle of the portrait on the screen.
constexpr SPoint kPortraitMiddle{(640 - 288) / 2 + 144, 64 + 200};

pack::Bytes Portrait(int entry) {
    pack::RgbImage image;
    image.width = 288;
    image.height = 400;
    image.pixels.assign(288 * 400, {24, 24, 24});
    // The card leaves a border of 8 pixels on each side, so the centre (144, 200) lies well inside
    // it and the corner (0, 0) outside.
    for (int y = 8; y < 392; ++y) {
        for (int x = 8; x < 280; ++x)
            image.pixels[static_cast<std::size_t>(y) * 288 + x] = EntryColour(entry);
    }
    return pack::WriteBmp24(image);
}

// The person whose portrait a screen pixel shows; -1 for none.
int PersonShown(std::uint16_t pixel) {
    // The list is in pack order, so the place of the matching colour is also the index of the
    // person. The match is exact: a background or blended pixel that equals no entry's colour
    // gives -1.
    const auto list = base::PortraitPersonList();
    for (std::size_t entry = 0; entry < list.size(); ++entry) {
        if (pixel == Pixel565(EntryColour(static_cast<int>(entry)))) return list[entry];
    }
    return -1;
}

class BaseStudioTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // With the pointer hidden it cannot cover the sampled pixel at (320, 264); the scripted
        // click at (320, 240) would bring it close.
        GetDisplay().GetMouse()->visible = 0;
        GetSystemData().SetDefaults();
        // Entries are written in list order, so the colour of entry n stands at place n of the
        // pack, which PersonShown relies on.
        std::vector<pack::Bytes> entries;
        for (int entry = 0; entry < base::kPortraitListSize; ++entry)
            entries.push_back(Portrait(entry));
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Portrait.nv7", entries));
    }

    // The last argument, 1, picks the right button; the key is a mere filler for a mouse event.
    // The release follows 50 ms later.
    static void RightClick(std::uint32_t t) {
        At(t, K::MouseDown, platform::Key::Space, 0, 0, 1);
        At(t + 50, K::MouseUp, platform::Key::Space, 0, 0, 1);
    }
    // Runs the slideshow; each change of the portrait shown, with its time.
    std::vector<std::pair<int, std::uint32_t>> Show(const std::array<int, 4>& flags) {
        std::vector<std::pair<int, std::uint32_t>> shown;
        // The slideshow blocks until it ends, so the sampling happens from inside it, frame by
        // frame. The sampler refers to shown and is declared after it, so it goes first.
        test::FrameScript sampler([this, &shown] {
            // A show that does not end is stopped after 60 seconds of test time; the tests then
            // fail on IsQuitting instead of hanging.
            if (Now() > 60000) SetGameState(GameState::Quit);
            if (sink.FrameCount() == 0) return;
            const int person = PersonShown(sink.PixelAt(kPortraitMiddle.x, kPortraitMiddle.y));
            // Frames that match no portrait are skipped and do not reset the last person, so one
            // portrait seen again after a gap is not listed twice.
            if (person >= 0 && (shown.empty() || shown.back().first != person))
                shown.push_back({person, Now()});
        });
        base::ShowPortraitSlideshow(flags);
        return shown;
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
};

TEST_F(BaseStudioTest, PersonsWaitForTheirHerosStory) {
    base::PersonFlags flags{};
    // Starting from all ones shows that the call also clears the persons without a portrait, not
    // just that it sets the 29.
    flags.fill(1);
    base::GetPortraitPersons(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 29);
    EXPECT_EQ(flags[76], 1);
    EXPECT_EQ(flags[26], 0);
    struct Case {
        std::array<int, 4> flags;
        std::size_t count;
        std::vector<int> held;  // persons left out
    };
    // The counts are 29 less the persons held. Read across the rows, the first flag releases 5 and
    // 8, the second 24 and 75, the third 9 and the fourth 10; with the first alone, 29 - 4 = 25.
    const Case cases[] = {
        {{0, 0, 0, 0}, 23, {5, 8, 24, 75, 9, 10}}, {{1, 1, 1, 1}, 29, {}},
        {{1, 0, 0, 0}, 25, {24, 75, 9, 10}},       {{0, 1, 0, 0}, 25, {5, 8, 9, 10}},
        {{0, 0, 1, 0}, 24, {5, 8, 24, 75, 10}},    {{0, 0, 0, 1}, 24, {5, 8, 24, 75, 9}},
    };
    for (const Case& c : cases) {
        const std::vector<int> list = base::PortraitShowList(c.flags);
        EXPECT_EQ(list.size(), c.count);
        // The show goes by ascending person number, unlike the pack, where person 17 is entry 0
        // and person 2 is entry 28.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        for (const int person : c.held)
            EXPECT_EQ(std::count(list.begin(), list.end(), person), 0) << person;
    }
}

TEST_F(BaseStudioTest, APortraitIsTheEntryOfItsPlaceAndOthersAreMagenta) {
    struct Case {
        int person;
        std::optional<int> entry;  // none: the magenta picture
    };
    const Case cases[] = {
        {17, 0}, {2, 28}, {76, 25}, {26, std::nullopt}, {-1, std::nullopt}, {204, std::nullopt}};
    for (const Case& c : cases) {
        const auto picture = base::LoadPortraitPicture(c.person);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), 288);
        EXPECT_EQ(picture->GetHeight(), 400);
        // The magenta is converted by the picture itself, so the expected value is in the same
        // pixel format as the one read back.
        const std::uint16_t expected =
            c.entry ? Pixel565(EntryColour(*c.entry)) : picture->ColorToPixel(kTransparentColor);
        EXPECT_EQ(picture->MatchColor({144, 200}, -1), expected) << c.person;
    }
    // A portrait the pack does not hold is the magenta picture too.
    std::vector<pack::Bytes> shortPack = {Portrait(0)};
    // This replaces the full pack with one that holds entry 0 alone. That entry belongs to person
    // 17, so person 8, though in the list, has no picture.
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Portrait.nv7", shortPack));
    const auto missing = base::LoadPortraitPicture(8);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->MatchColor({144, 200}, -1), missing->ColorToPixel(kTransparentColor));
}

// Every story cleared: 29 persons from person 0 up. The first stays 90 frames, a left click and
// confirm each move on at once, a right click ends the show.
TEST_F(BaseStudioTest, LeftClickAndConfirmMoveOnAndARightClickEnds) {
    // Kept to check at the end that the slideshow has taken its own screen down again.
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    Click(4000, 320, 240);
    Tap(5000, platform::Key::Enter);
    RightClick(6000);
    const auto shown = Show({1, 1, 1, 1});
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].first, 0);
    EXPECT_EQ(shown[1].first, 1);
    // 90 frames of 34 ms are 3060 ms. Left alone, person 1 would stay until about 6100 ms, so the
    // changes near 4000 and 5000 come from the click and the key.
    EXPECT_NEAR(static_cast<double>(shown[1].second - shown[0].second), 90 * 34, 200);
    EXPECT_EQ(shown[2].first, 2);
    EXPECT_NEAR(static_cast<double>(shown[2].second), 4050, 250);
    EXPECT_EQ(shown[3].first, 3);
    EXPECT_NEAR(static_cast<double>(shown[3].second), 5000, 250);
    EXPECT_FALSE(IsQuitting());
    EXPECT_LT(Now(), 6500u);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
}

// No story cleared: 23 persons, and after the last the first again; cancel ends it.
TEST_F(BaseStudioTest, TwentyThreePersonsThenTheFirstAgain) {
    // Taps come every 300 ms, far less than the 3060 ms a portrait stays, so the taps alone move
    // the show on. 24 moves show 25 portraits: the 23, then the first two again. Escape follows at
    // 8300 ms, after the last tap at 7900.
    for (int i = 0; i < 24; ++i)
        Tap(1000 + 300 * static_cast<std::uint32_t>(i), platform::Key::Enter);
    Tap(1000 + 300 * 24 + 100, platform::Key::Escape);
    const auto shown = Show({0, 0, 0, 0});
    std::vector<int> persons;
    for (const auto& [person, t] : shown)
        persons.push_back(person);
    std::vector<int> expected = base::PortraitShowList({0, 0, 0, 0});
    ASSERT_EQ(expected.size(), 23u);
    expected.push_back(expected.front());
    expected.push_back(expected[1]);
    EXPECT_EQ(persons, expected);
    EXPECT_FALSE(IsQuitting());
}

// --- The cinema ---------------------------------------------------------------------------------

class BaseCinemaTest : public test::ViewTest {
protected:
    void SetUp() override {
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
        ViewTest::SetUp();
        GetSystemData().SetDefaults();
    }
    void TearDown() override {
        // The system data outlives a test, so discovered ruins and cleared heroes are wiped here
        // as well as in SetUp.
        GetSystemData().SetDefaults();
        ViewTest::TearDown();
    }

    // The rows of each pick list shown (ruins numbers); `answers` closes each in turn (a row
    // chosen, -1 cancelled).
    std::vector<std::vector<int>> Lists(std::deque<int> answers, const std::function<void()>& run) {
        std::vector<std::vector<int>> lists;
        // The run blocks in the picker's modal loop, so the script reads and closes the list from
        // within a frame.
        test::FrameScript script([&] {
            if (Now() > 60000) SetGameState(GameState::Quit);
            for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling()) {
                auto* picker = dynamic_cast<CSelectObjectView*>(v);
                if (picker == nullptr || picker->GetList() == nullptr) continue;
                std::vector<int> rows;
                CObjectListBox* list = picker->GetList();
                for (int row = 0; row < list->GetTotalRows(); ++row) {
                    // A row holds an object, not a number, so the number is found by comparing the
                    // object with each ruins in turn. 25 means that none of 0 to 24 matched.
                    int ruins = 0;
                    while (ruins < 25 &&
                           ResolveObjectRef(MakeObjectRef(7, ruins)) != list->GetRowObject(row))
                        ++ruins;
                    rows.push_back(ruins);
                }
                lists.push_back(rows);
                // Once the answers run out a list is cancelled, so a list too many is still
                // recorded and closed.
                const int answer = answers.empty() ? -1 : answers.front();
                if (!answers.empty()) answers.pop_front();
                // The row is selected before the modal ends, so that the selection is in place
                // when the caller goes on. The result is 0 for a choice and 1 for a cancel.
                if (answer >= 0) list->SelectRow(answer);
                picker->EndModal(answer >= 0 ? 0 : 1);
                return;
            }
        });
        run();
        return lists;
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    // The binding holds pointers to the presenter and the up-calls, so it must stay declared after
    // them: members are destroyed in reverse order.
    ScopedWorldServices bound{{&presenter, &upCalls, nullptr, nullptr}};
};

TEST_F(BaseCinemaTest, ItListsOnlyTheDiscoveredRuinsUntilCancelled) {
    for (const int ruins : {0, 4, 20, 21, 24})
        GetSystemData().SetRuin(ruins);
    // Ruins 21 and 24 are discovered too, but are not among the movie scenes.
    EXPECT_EQ(base::DiscoveredMovieScenes(GetSystemData()), (std::vector<int>{0, 4, 20}));
    // A movie picked, then the list again, then cancelled.
    const auto lists = Lists({1, -1}, [] { base::RunMovieTheatre(); });
    const std::vector<int> rows = {0, 4, 20};
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{rows, rows}));
    EXPECT_TRUE(presenter.CallsOf(Kind::Message).empty());
}

TEST_F(BaseCinemaTest, WithoutDiscoveredRuinsItSaysSo) {
    // Ruins 21 is discovered but has no place in the cinema, so the list would be empty and the
    // message takes its stead.
    GetSystemData().SetRuin(21);
    const auto lists = Lists({}, [] { base::RunMovieTheatre(); });
    EXPECT_TRUE(lists.empty());
    ASSERT_EQ(presenter.CallsOf(Kind::Message).size(), 1u);
    EXPECT_EQ(presenter.CallsOf(Kind::Message)[0].text, "沒有發現過遺跡！");
}

// The title menu offers both once a story was cleared; the studio plays track 6.
TEST_F(BaseCinemaTest, TheTitleMenuOpensTheCinemaAndTheStudio) {
    class NoShows final : public TitleShows {
    public:
        void RunTreasureGallery(std::string_view, std::span<const int>) override {}
        void RunEventGallery(const std::array<int, 7>&) override {}
        void RunPortraitSalon(const std::array<int, 7>&) override {}
        void RunExtraHall() override {}
        void RunMusicHall() override {}
    } shows;
    // Static, because the menu runner below captures nothing and still has to reach both.
    static std::deque<int> choices;
    static std::vector<int> visible;
    const test::ScopedBaseHooks hooks;
    base::BindTitleScreens();
    TitleShows* previousShows = BindTitleShows(&shows);
    MenuRunner previousRunner = BindMenuRunner([](CMenuData& menu) {
        // Cleared for each menu, so the check at the end sees the rows of the last menu run.
        visible.clear();
        for (int i = 0; i < menu.GetCount(); ++i) {
            if (menu.IsVisible(i)) visible.push_back(i);
        }
        // After the two choices the last row is taken, which leaves the title menu with the result
        // 2 expected below.
        if (choices.empty()) return menu.GetCount() - 1;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    });
    GetSystemData().SetHeroCleared(1, false);
    choices = {4, 5};
    // The studio ends on a right click.
    At(2000, K::MouseDown, platform::Key::Space, 0, 0, 1);
    At(2050, K::MouseUp, platform::Key::Space, 0, 0, 1);
    int trackShown = 0;
    test::FrameScript music([&trackShown] {
        // Keeps the first track other than the title's that plays while a screen is up; a track of
        // 0 leaves the search open.
        if (trackShown == 0 && GetDisplay().GetTopScreen() != nullptr &&
            SoundManager().GetCurrentTrack() != CNv7Game::kTitleTrack)
            trackShown = SoundManager().GetCurrentTrack();
    });
    EXPECT_EQ(TheGame().TitleMenu(), 2);
    EXPECT_EQ(visible, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8}));
    ASSERT_EQ(presenter.CallsOf(Kind::Message).size(), 1u);
    EXPECT_EQ(presenter.CallsOf(Kind::Message)[0].text, "沒有發現過遺跡！");
    EXPECT_EQ(trackShown, CNv7Game::kPortraitTrack);
    // The show did run until the right click at 2000 ms and did not return early.
    EXPECT_GE(Now(), 2000u);
    // The shows object is local to this test, so the earlier bindings are put back before it goes
    // out of scope.
    BindMenuRunner(previousRunner);
    BindTitleShows(previousShows);
}

// --- Captures on the demo folder --------------------------------------------------------------

class BaseStudioCaptureTest : public test::DemoScreenTest {};

TEST_F(BaseStudioCaptureTest, APortraitOfTheSlideshow) {
    std::optional<test::Picture565> shot;
    test::FrameScript capture([this, &shot] {
        // Takes one frame, the first from 1000 ms on. The first portrait is still up then, and
        // Escape comes 200 ms later, so the closing cannot get into the picture.
        if (!shot && Now() >= 1000) shot = test::CaptureFrame(sink);
    });
    At(1200, K::KeyDown, platform::Key::Escape);
    At(1250, K::KeyUp, platform::Key::Escape);
    base::ShowPortraitSlideshow({1, 1, 1, 1});
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "photo_studio_portrait", *shot));
}

}  // namespace ending_extras_test
}  // namespace nv7
