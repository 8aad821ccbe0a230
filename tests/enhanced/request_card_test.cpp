// The request card of each kind on the demo folder's card: the heading by record and done bit,
// and a body for every kind whose records exist, none where a record it names is none.
#include <gtest/gtest.h>

#include <functional>

#include "core/bitmap.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "support/damaged_pack.h"
#include "support/running_frames.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "support/text_contrast.h"
#include "town/guild/request_information_view.h"
#include "town/town_info.h"
#include "town/town_screen_fixture.h"
#include "ui/view_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/request_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class RequestCardTest : public test::TownScreenFixture {
protected:
    // Pixels of the colour in the card's part.
    static int Count(const test::Picture565& shot, const SRect& part, std::uint16_t colour) {
        int n = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                n += shot.At(x, y) == colour ? 1 : 0;
        return n;
    }
    test::Picture565 Card(const CRequest& request) {
        CRequestInformationView card;
        const SPoint at{0, 0};
        EXPECT_EQ(card.Create(true, request, &at, 400), 1);
        card.ActivateView();
        test::Picture565 shot = Frame();
        card.Release();
        return shot;
    }
    static constexpr SRect kHeading{0, 8, 352, 32};
    // The kind, the town that handed it out and the reward, one under the other.
    static constexpr SRect kLines{72, 40, 352, 92};
    static constexpr SRect kBody{32, 112, 320, 272};
    static constexpr std::uint16_t kWhite = 0xFFFF;
    static constexpr std::uint16_t kYellow = 0xFFE0;
};

TEST_F(RequestCardTest, EveryKindDrawsItsBodyAndANoneRecordDrawsNone) {
    const int item = 0;
    GetItemTable().GetItem(item).SetInStore(true);
    // Requests are handed out in the town the player stands in.
    upCalls_.currentTown = kHomeTown;
    const struct {
        const char* name;
        std::function<void(CRequest&)> make;
        bool body;
    } cases[] = {
        {"documents", [](CRequest& r) { r.SetDeliverDocuments(12); }, true},
        {"buy goods", [](CRequest& r) { r.SetBuyGoods(3, 10); }, true},
        {"carry goods", [](CRequest& r) { r.SetTransportGoods(12, 3, 10); }, true},
        {"find", [](CRequest& r) { r.SetFindPerson(12); }, true},
        {"escort", [](CRequest& r) { r.SetEscort(12); }, true},
        {"debt", [](CRequest& r) { r.SetCollectDebt(12); }, true},
        {"criminal", [](CRequest& r) { r.SetCatchCriminal(12); }, true},
        {"carry treasure", [=](CRequest& r) { r.SetTransportTreasure(12, item); }, true},
        {"buy treasure", [=](CRequest& r) { r.SetBuyTreasure(item); }, true},
        {"find treasure", [=](CRequest& r) { r.SetFindTreasure(item); }, true},
        {"pirates", [](CRequest& r) { r.SetHuntPirates(30); }, true},
        {"village", [](CRequest& r) { r.SetExploreVillage(2); }, true},
        {"introduction", [](CRequest& r) { r.SetGetIntroductionLetter(); }, true},
        {"recommendation", [](CRequest& r) { r.SetGetRecommendationLetter(); }, true},
        // Records named as none.
        {"no town", [](CRequest& r) { r.SetDeliverDocuments(edition::kTownNone); }, false},
        {"no item", [](CRequest& r) { r.SetFindTreasure(edition::kItemNone); }, false},
        {"no village", [](CRequest& r) { r.SetExploreVillage(25); }, false},
        {"no client", [](CRequest& r) { r.SetEscort(edition::kTownNone); }, false},
    };
    for (const auto& c : cases) {
        CRequest& request = GetRequestTable().GetRequest(0);
        c.make(request);
        const test::Picture565 shot = Card(request);
        EXPECT_GT(Count(shot, kHeading, kWhite), 10) << c.name;
        EXPECT_GT(Count(shot, kLines, kWhite), 100) << c.name;
        EXPECT_EQ(Count(shot, kBody, kWhite) > 10, c.body) << c.name;
        CRequestInformationView card;
        ASSERT_EQ(card.Create(false, request, nullptr, 400), 1);
        EXPECT_EQ(card.DrawText(request), c.body ? 1 : 0) << c.name;
        card.Release();
    }
}

TEST_F(RequestCardTest, TheAcceptedRequestTurnsYellowOnceDone) {
    CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    accepted.SetDeliverDocuments(12);
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    player.SetPlayerFlags(player.GetPlayerFlags() & ~0x8u);
    EXPECT_EQ(Count(Card(accepted), kHeading, kYellow), 0);
    player.SetPlayerFlags(player.GetPlayerFlags() | 0x8u);
    EXPECT_GT(Count(Card(accepted), kHeading, kYellow), 10);
}

// A card whose picture cannot be read stands on a plain plate of its usual size, with its texts
// and its buttons.
TEST_F(RequestCardTest, WithoutItsPictureTheCardStandsOnAPlateWithItsTextsAndButtons) {
    test::TempFolder game;
    ASSERT_TRUE(test::LinkGameFolder(test::DemoDataDir(), game.Game(), {"infobox2.nv7"}));
    ASSERT_TRUE(test::DamagePackEntries(game.Game() / "infobox2.nv7", {3}));
    upCalls_.currentTown = kHomeTown;
    CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    accepted.SetBuyGoods(3, 10);
    CRequestInformationView card;
    const SPoint at{0, 0};
    ASSERT_EQ(card.Create(true, accepted, &at, 400), 1);
    EXPECT_EQ(card.GetScreenRect(), (SRect{0, 0, 352, 304}));
    EXPECT_NE(card.FindChild(CRequestInformationView::kAcceptId), nullptr);
    EXPECT_NE(card.FindChild(CRequestInformationView::kCloseId), nullptr);
    card.ActivateView();
    const test::Picture565 shot = Frame();
    card.Release();
    EXPECT_GT(Count(shot, kHeading, kWhite), 10);
    EXPECT_GT(Count(shot, kLines, kWhite), 100);
}

// On the demo folder's card the heading, the kind, town and reward and the body, white, and the
// heading of a request done, yellow, each stand out from the card under them; the offer's
// buttons lie on it too.
TEST_F(RequestCardTest, EveryTextStandsOutFromTheDemoCardUnderIt) {
    CBitmap picture;
    ASSERT_TRUE(picture.LoadIndexedBitmap("infobox2.nv7", 3, 3));
    const SBitmapSize size = picture.GetSize();
    CSurface bare;
    ASSERT_EQ(bare.Create({size.width, size.height}), 1);
    bare.DrawBitmap(&picture, nullptr, nullptr);
    const test::Picture565 ground = test::CaptureSurface(*bare.GetVideoSurface());
    const SRect card{0, 0, size.width, size.height};
    upCalls_.currentTown = kHomeTown;
    CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    accepted.SetTransportGoods(12, 3, 10);
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    for (const bool done : {false, true}) {
        player.SetPlayerFlags(done ? player.GetPlayerFlags() | 0x8u
                                   : player.GetPlayerFlags() & ~0x8u);
        const test::Picture565 shot = test::CropPicture(Card(accepted), card);
        for (const std::uint16_t colour : {kWhite, kYellow}) {
            if (colour == kYellow && !done) continue;
            const test::STextGround text = test::TextGround(shot, ground, colour);
            EXPECT_GT(text.glyphs, colour == kWhite ? 500 : 50) << done << " " << colour;
            EXPECT_GE(text.contrast, test::kReadableContrast) << done << " " << colour;
        }
    }
}

// The commission in hand as the information menu shows it at sea: the card in the middle of the
// screen with its kind, town and reward under the heading, closed by a click on its button.
TEST_F(RequestCardTest, TheCommissionInHandShowsItsKindTownAndRewardUntilClosed) {
    upCalls_.currentTown = kHomeTown;
    CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    accepted.SetBuyGoods(3, 10);
    upCalls_.currentTown = edition::kTownNone;
    const test::RunningFrames running;
    constexpr std::uint32_t kStart = test::RunningFrames::kStart;
    CRequestInformationView probe;
    ASSERT_EQ(probe.Create(false, accepted, nullptr, 400), 1);
    const SRect card = probe.GetScreenRect();
    probe.Release();
    test::Picture565 shot;
    const test::FrameScript camera([&] {
        if (platform::TickCount() >= kStart + 300 && shot.width == 0)
            shot = test::CaptureFrame(sink);
    });
    using K = platform::ScriptedInputKind;
    const SPoint close{card.right - 32, card.bottom - 16};
    for (const K kind : {K::MouseMove, K::MouseDown, K::MouseUp})
        platform::ScriptInput({kStart + 600 + (kind == K::MouseUp ? 100u : 0u), kind,
                               platform::Key::Space, close.x, close.y, 0});
    EXPECT_EQ(ShowRequestInformation(false, accepted, nullptr, 400), 0);
    ASSERT_EQ(shot.width, 640);
    const SRect lines{card.left + kLines.left, card.top + kLines.top, card.left + kLines.right,
                      card.top + kLines.bottom};
    EXPECT_GT(Count(shot, lines, kWhite), 100);
    EXPECT_GE(platform::TickCount(), kStart + 600);
}

}  // namespace
}  // namespace nv7
