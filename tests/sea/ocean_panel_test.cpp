#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "game/scene_manager.h"
#include "platform/text_codec.h"
#include "sea/ocean/discover_title.h"
#include "sea/ocean/ocean_info.h"
#include "sea/ocean/ocean_panel_sprites.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_scenes.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/sea_view_fixture.h"
#include "support/golden_frame.h"
#include "support/headless_platform.h"
#include "support/layout_check.h"
#include "support/running_frames.h"
#include "support/typeface.h"
#include "ui/text/font.h"
#include "ui/view_fixture.h"
#include "ui/views/view.h"
#include "world/fleet/player_fleet_data.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_area.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"

namespace nv7 {
namespace {

TEST(RotatedPicture, TurnsTheCornersAndReversesTheStripPastAQuarter) {
    platform::TLVertex quad[4];
    // A 64 by 32 source centred on (100, 50) spans 68 to 132 across and 34 to 66 down. In a
    // texture 128 wide its far edges lie at 64 / 128 = 0.5 and 32 / 128 = 0.25.
    MakeRotatedQuad({100, 50}, 0, {0, 0, 64, 32}, 128, quad);
    EXPECT_FLOAT_EQ(quad[0].sx, 68);
    EXPECT_FLOAT_EQ(quad[0].sy, 34);
    EXPECT_FLOAT_EQ(quad[3].sx, 132);
    EXPECT_FLOAT_EQ(quad[3].sy, 66);
    EXPECT_FLOAT_EQ(quad[1].tu, 0.5f);
    EXPECT_FLOAT_EQ(quad[2].tv, 0.25f);
    EXPECT_FLOAT_EQ(quad[0].sz, 1.0f);
    EXPECT_EQ(quad[0].diffuse, 0xFFFFFFFFu);
    // Once corner 1 lies above corner 0 the strip runs 3, 2, 1, 0 (corner 3 first).
    int reversed = 0;
    for (int angle = 16; angle < 256; angle += 16) {
        const auto a = static_cast<std::uint8_t>(angle);
        // The two top corners are turned separately here, and their heights alone decide which
        // order the strip must have.
        const SWorldPoint c0 = RotatePointAround({68, 34}, {100, 50}, SDirection{a});
        const SWorldPoint c1 = RotatePointAround({132, 34}, {100, 50}, SDirection{a});
        MakeRotatedQuad({100, 50}, a, {0, 0, 64, 32}, 128, quad);
        const bool backwards = c1.y < c0.y;
        reversed += backwards ? 1 : 0;
        // In a reversed strip the first vertex is corner 3, with the far texture edges, and corner
        // 0 moves to index 3.
        EXPECT_FLOAT_EQ(quad[0].tu, backwards ? 0.5f : 0.0f) << angle;
        EXPECT_FLOAT_EQ(quad[0].tv, backwards ? 0.25f : 0.0f) << angle;
        EXPECT_FLOAT_EQ(quad[backwards ? 3 : 0].sx, static_cast<float>(c0.x)) << angle;
    }
    // Makes sure the loop met the reversed order at least once and did not pass on the plain order
    // alone.
    EXPECT_GT(reversed, 0);
    // A mirrored source (right < left) keeps its size.
    MakeRotatedQuad({0, 0}, 0, {64, 32, 0, 64}, 128, quad);
    // The left side samples 64 / 128 and the right side 0, so the flip lies in the texture
    // coordinates while the corners stay 64 apart.
    EXPECT_FLOAT_EQ(quad[0].tu, 0.5f);
    EXPECT_FLOAT_EQ(quad[1].tu, 0.0f);
    EXPECT_FLOAT_EQ(quad[1].sx - quad[0].sx, 64);
}

TEST(OceanPanelRules, SailPicturesAndDurabilityBars) {
    EXPECT_EQ(SailPictureRect(0), (SRect{0, 0, 64, 32}));
    EXPECT_EQ(SailPictureRect(42), (SRect{0, 0, 64, 32}));
    // Right is less than left, so this is the second row's picture mirrored; 129 uses the same
    // cell the right way round. The values 42, 43, 128 and 129 test both sides of each change.
    EXPECT_EQ(SailPictureRect(43), (SRect{64, 32, 0, 64}));
    EXPECT_EQ(SailPictureRect(128), (SRect{64, 32, 0, 64}));
    EXPECT_EQ(SailPictureRect(129), (SRect{0, 32, 64, 64}));
    EXPECT_EQ(SailPictureRect(214), (SRect{0, 0, 64, 32}));
    // Widths are cut to whole pixels: 61 of 90 gives 112 * 61 / 90 = 75.9, so 75. The picture
    // changes at two thirds and at one third, with 60 and 30 already on the lower side. A maximum
    // of 0 gives an empty bar instead of a division by zero, and 200 of 90 is held at the full
    // 112.
    const struct {
        int durability, maximum, width, picture;
    } bars[] = {{90, 90, 112, 31}, {61, 90, 75, 31}, {60, 90, 74, 32}, {31, 90, 38, 32},
                {30, 90, 37, 33},  {0, 90, 0, 33},   {50, 0, 0, 31},   {200, 90, 112, 31}};
    for (const auto& b : bars) {
        EXPECT_EQ(DurabilityBarWidth(112, b.durability, b.maximum), b.width) << b.durability;
        EXPECT_EQ(DurabilityBarPicture(b.durability, b.maximum), b.picture) << b.durability;
    }
}

class OceanPanelTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        if (IsSkipped()) return;
        context.place = SSceneDesc::ForSea(0);
        bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
    }
    void TearDown() override {
        bound.reset();
        SeaViewTest::TearDown();
    }
    HeadlessPresenter presenter;
    HeadlessGameContext context;
    // Declared after the presenter and the context it points to, so that it is destroyed before
    // them.
    std::optional<ScopedWorldServices> bound;
};

TEST_F(OceanPanelTest, TheInfoBoxIsDrawnOnlyWhenWhatItShowsChanged) {
    CInfoSurface info;
    ASSERT_EQ(info.Create({144, 190}), 1);
    EXPECT_EQ(info.Refresh(), 1);
    // Refresh returns 1 when it draws and 0 when the values match what is already shown, so the
    // three calls leave a draw count of 1.
    EXPECT_EQ(info.Refresh(), 0);
    EXPECT_EQ(info.Refresh(), 0);
    EXPECT_EQ(info.GetDrawCount(), 1);
    CShip& flagship = GetShipTable().GetShip(0);
    flagship.SetFood(flagship.GetFood() + 3);
    EXPECT_EQ(info.Refresh(), 1);
    EXPECT_EQ(info.GetShown().unit, kNoInfoUnit);
    Fleet().SetFatigue(100);
    EXPECT_EQ(info.Refresh(), 1);
    EXPECT_EQ(info.GetShown().fatigue, 100);
    EXPECT_EQ(info.Refresh(), 0);
    // In battle it shows the flagship's unit, and the hero fleet's fatigue.
    GetMobileShipTable().SetLeadFleet(20);
    EXPECT_EQ(info.Refresh(), 1);
    EXPECT_EQ(info.GetShownUnit(), 0);
    EXPECT_EQ(info.GetShown().fatigue, 100);
    // A single point of durability is enough for one more drawing.
    Unit(0).SetDurability(Unit(0).GetDurability() - 1);
    EXPECT_EQ(info.Refresh(), 1);
    EXPECT_EQ(info.Refresh(), 0);
    // Without a lead fleet the box leaves the battle display, and the change of unit alone makes
    // it draw.
    GetMobileShipTable().SetLeadFleet(CMobileShipElement::NoFleet());
    EXPECT_EQ(info.Refresh(), 1);
    EXPECT_EQ(info.GetShownUnit(), kNoInfoUnit);
}

TEST_F(OceanPanelTest, AMiddlingSurveyorKnowsThePositionOnlyInsideASeaArea) {
    const SSeaArea& area = *GetSeaAreaRecord(0);
    const SWorldPoint inside{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    SWorldPoint outside{-1, -1};
    // Scans the map in steps of 500 for a point that belongs to no sea area. The loops stop at the
    // first one, and if there is none x stays -1 and the assert below reports it.
    for (int y = 0; y < 20000 && outside.x < 0; y += 500)
        for (int x = 0; x < 40000 && outside.x < 0; x += 500)
            if (FindSeaAreaAt(x, y) == kAnyArea) outside = {x, y};
    ASSERT_GE(outside.x, 0);
    // Empties the posts so that nobody already seated can make the position known.
    for (int slot = 0; slot < kPostSlotCount; ++slot)
        Data().ClearPost(slot);
    auto moveTo = [](SWorldPoint at) {
        Fleet().SetPosition(at);
        Unit(0).finePosition = {at.x * kFineScale, at.y * kFineScale};
    };
    moveTo(inside);
    EXPECT_FALSE(IsPositionKnown());
    Seat(9, Officer(30).GetIndex());  // the surveyor's cabin
    const int skill = Data().GetShipPostSkill(4, 3, 0);
    // Holds the officer to the middling range the test is about, above 0 and at most 200, so a
    // change in the demo data shows up here and not as a puzzling result further down.
    ASSERT_GT(skill, 0);
    ASSERT_LE(skill, 200);
    EXPECT_TRUE(IsPositionKnown());
    moveTo(outside);
    EXPECT_FALSE(IsPositionKnown());
    // The values gathered for the info box must agree with the rule asked directly.
    EXPECT_FALSE(GatherInfoValues(kNoInfoUnit).positionKnown);
}

// The words of a freshly drawn info box that run into the next word on their line, or past the
// box's right edge: one line each, naming both. A text's shadow, written a pixel down and right,
// is left aside.
std::vector<std::string> CrowdedWords(const test::CTextLog& log, const CSurfaceBase& box) {
    // Words are grouped by their top edge, so those that start at the same height count as one
    // line. The pointers refer into the log, which must not change while they are in use.
    std::map<int, std::vector<const test::SWrittenText*>> lines;
    for (const test::SWrittenText& t : log.Texts()) {
        // A text is a shadow when the same words stand on the same surface one pixel further left
        // and up. The whole log is searched for each text.
        const bool shadow = std::any_of(log.Texts().begin(), log.Texts().end(), [&](const auto& o) {
            return o.surface == t.surface && o.text == t.text && o.rect.left + 1 == t.rect.left &&
                   o.rect.top + 1 == t.rect.top;
        });
        if (t.surface == &box && !shadow) lines[t.rect.top].push_back(&t);
    }
    std::vector<std::string> crowded;
    for (auto& [top, line] : lines) {
        std::sort(line.begin(), line.end(),
                  [](const auto* a, const auto* b) { return a->rect.left < b->rect.left; });
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The room ends where the next word begins, or at the box's width for the last word.
            // Touching is allowed: with the next word at 60, a right edge of 60 passes and 61 is
            // reported.
            const int room = i + 1 < line.size() ? line[i + 1]->rect.left : box.GetWidth();
            if (line[i]->rect.right > room)
                crowded.push_back(platform::Big5ToUtf8(line[i]->text) + " ends at " +
                                  std::to_string(line[i]->rect.right) + ", past " +
                                  std::to_string(room));
        }
    }
    return crowded;
}

// The ship panel of a battle over every name of the demo world that it shows: each ship type's
// before "型", each person's as the flagship's captain before "艦長", each gun type's after
// "武裝". None runs into the word after it or past the box's edge.
TEST_F(OceanPanelTest, TheShipPanelsNamesKeepToTheirRoom) {
    SKIP_WITHOUT_TYPEFACE();
    ASSERT_EQ(ProgramFont().Create(kProgramFontCell), 1);
    GetMobileShipTable().SetLeadFleet(20);
    CShip& flagship = *Unit(0).GetShipRecord();
    std::vector<std::string> crowded;
    const auto draw = [&](const std::string& what) {
        // The log is in place before anything is drawn, and the box is new each time, so its first
        // Refresh has to draw and the log holds the words of this one name.
        test::CTextLog log;
        CInfoSurface info;
        ASSERT_EQ(info.Create({144, 190}), 1);
        ASSERT_EQ(info.Refresh(), 1);
        ASSERT_EQ(info.GetShownUnit(), 0);
        // An empty log would have no crowded words and so pass without testing anything.
        ASSERT_FALSE(log.Texts().empty());
        for (const std::string& fault : CrowdedWords(log, info))
            crowded.push_back(what + ": " + fault);
    };
    const int flagshipType = flagship.GetTypeNumber();
    for (int type = 0; type < kFirstCreatureType; ++type) {
        flagship.SetTypeNumber(type);
        draw("type " + std::to_string(type));
    }
    // The type is put back before the next loops, so that gun and captain names are tried on the
    // ship as it was.
    flagship.SetTypeNumber(flagshipType);
    ASSERT_GT(Unit(0).GetGunCount(), 0);
    for (int gun = 0; gun < kGunTypeCount; ++gun) {
        flagship.SetGunType(gun);
        draw("gun type " + std::to_string(gun));
    }
    for (int person = 0; person < edition::kPersonCount; ++person) {
        flagship.SetCaptain(person);
        // Numbers that give the ship no captain record are passed over.
        if (flagship.GetCaptainRecord() != nullptr) draw("captain " + std::to_string(person));
    }
    // The faults are collected over the three loops and checked once, so that one run names every
    // crowded word.
    EXPECT_TRUE(crowded.empty()) << ::testing::PrintToString(crowded);
}

// The compass keeps its sails while a full crew of sail handlers braces the yards round.
TEST_F(OceanPanelTest, TurningWithAFullSailCrewKeepsTheSailsToTheWind) {
    COceanScene scene;
    Data().SetSailAngle(20);
    Unit(0).heading = 0;
    for (int p = 0; p < 3; ++p)
        GetShipTable().GetShip(0).SetCabinKind(p, 24);
    scene.Voyage().SteerTo(40);
    const int turned = Unit(0).heading;
    ASSERT_GT(turned, 0);
    // The sail angle is relative to the ship, so a turn must take the same amount off it. After a
    // turn of 30 from 20 it would be 246 in a byte, and 246 + 30 = 276 wraps back to 20.
    EXPECT_EQ(static_cast<std::uint8_t>(Data().GetSailAngle() + turned), 20);
}

TEST_F(OceanPanelTest, TheDiscoveryCardSpinsZoomsAndShowsTheItem) {
    struct ItemScreens : COceanScreens {
        std::vector<int> items;
        void RunSeaAreaMap() override {}
        void RunDeckPersonnelView() override {}
        void RunInformationMenu() override {}
        void RunSystemMenu(int) override {}
        void CommandAttack(COceanBattle&) override {}
        void RunFleetInformationView(int) override {}
        void ShowItemInformation(int item) override { items.push_back(item); }
    } screens;
    COceanScreens* previous = BindOceanScreens(&screens);
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    // Another hero's item: no card at all.
    int before = sink.FrameCount();
    RunDiscoverTitleView(9);
    EXPECT_EQ(sink.FrameCount(), before);
    EXPECT_TRUE(screens.items.empty());
    // The card ends by itself after about 80 frames; mid-spin its back shows.
    CDiscoverTitleView card;
    ASSERT_EQ(card.Create(2), 1);
    bool sawBack = false;
    int frames = 0;
    // The limit of 200 ends the loop even if the card never finishes; the bounds on the frame
    // count below then fail.
    for (; frames < 200 && card.GetMiniMap(); ++frames) {
        card.Update();
        sawBack = sawBack || card.GetMiniMap()->IsShowingBack();
        if (!card.IsRunningModal() && frames > 0 && card.GetModalResult() == 1) break;
    }
    EXPECT_TRUE(sawBack);
    EXPECT_GE(frames, 75);
    EXPECT_LE(frames, 85);
    EXPECT_EQ(card.GetMiniMap()->GetCardRect(), (SRect{0, 0, 640, 480}));
    card.Detach();
    before = sink.FrameCount();
    RunDiscoverTitleView(2);
    EXPECT_NEAR(sink.FrameCount() - before, 81, 4);
    // The item is reported once, as its number within the hero's set plus the base of that set.
    // Neither item 9 nor the card stepped by hand above added an entry.
    EXPECT_EQ(screens.items, (std::vector<int>{2 + HeroItemSetBase()}));
    BindOceanScreens(previous);
}

// The card as a search shows it: mid-spin over the world map, before it grows to the screen.
TEST_F(OceanPanelTest, TheDiscoveryCardIsCapturedMidSpin) {
    struct NoScreens : COceanScreens {
        void RunSeaAreaMap() override {}
        void RunDeckPersonnelView() override {}
        void RunInformationMenu() override {}
        void RunSystemMenu(int) override {}
        void CommandAttack(COceanBattle&) override {}
        void RunFleetInformationView(int) override {}
        void ShowItemInformation(int) override {}
    } screens;
    COceanScreens* previous = BindOceanScreens(&screens);
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    const int start = sink.FrameCount();
    test::Picture565 midSpin;
    const test::FrameScript capture([&] {
        // The width is 0 until a picture is taken, so the capture happens once, at the twentieth
        // frame of a card that lasts about 80.
        if (midSpin.width == 0 && sink.FrameCount() - start == 20)
            midSpin = test::CaptureFrame(sink);
    });
    RunDiscoverTitleView(2);
    BindOceanScreens(previous);
    ASSERT_GT(midSpin.width, 0);
    EXPECT_TRUE(test::MatchesGolden(GoldenName("discovery_card_mid_spin"), midSpin));
}

// The scene made by the factory runs under a scene manager: it builds its screen, sails and
// ends when play leaves.
TEST_F(OceanPanelTest, TheOceanSceneRunsUnderTheSceneManager) {
    struct StandIn : CScene {
        explicit StandIn(SceneKind k) : kind(k) {}
        SceneKind GetKind() const override { return kind; }
        void Run(int, int) override {}
        SceneKind kind;
    };
    struct Factory : CSceneFactory {
        std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
            // Only the ocean scene is real; the other kinds get a scene whose Run does nothing.
            if (kind == SceneKind::Ocean) return MakeOceanScene();
            return std::make_unique<StandIn>(kind);
        }
    } factory;
    // Play ends after a number of questions about the game state.
    struct EndingContext : HeadlessGameContext {
        mutable int left = 400;
        GameState GetGameState() const override {
            // Counts down before it compares: the first 399 questions answer Playing, the 400th
            // and later ones Title. The counter is mutable because the question is const.
            return --left > 0 ? GameState::Playing : GameState::Title;
        }
    } ending;
    ending.place = SSceneDesc::ForSea(0);
    // Takes over from the fixture's binding until the end of this test, so that the scene asks the
    // context that ends play.
    const ScopedWorldServices endingBound({&presenter, nullptr, &ending, nullptr});
    CSceneFactory* previous = BindSceneFactory(&factory);
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    {
        CSceneManager manager;
        ASSERT_EQ(manager.CreateScenes(), 1);
        CScene* ocean = manager.GetScene(SceneKind::Ocean);
        ASSERT_TRUE(ocean);
        EXPECT_EQ(ocean->GetKind(), SceneKind::Ocean);
        const int before = sink.FrameCount();
        ocean->Run(1, 1);
        EXPECT_GT(sink.FrameCount(), before);
        // Run must leave nothing behind: the panel has given up its screen and the display's top
        // screen holds no sprites.
        EXPECT_FALSE(static_cast<COceanScene*>(ocean)->Panel().GetScreen());
        EXPECT_TRUE(GetDisplay().GetTopScreen()->IsEmpty());
    }
    BindSceneFactory(previous);
}

}  // namespace
}  // namespace nv7
