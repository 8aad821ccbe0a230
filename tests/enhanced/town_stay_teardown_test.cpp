// A stay left from inside a facility: play ends (the program closed, or a load asked for) while
// each of the twelve facilities runs over the town screen, at its first line, question or menu;
// a screen of its own that says nothing (the plaza's square) is closed after some frames. The
// stay ends, and the view tree, the surfaces and the sprite-screen stack are as they were before
// it began. Runs on the demo folder's pictures; skipped without them.
#include <gtest/gtest.h>

#include <array>

#include "core/game_state.h"
#include "game/management_screens.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/text_face.h"
#include "town/exchange/exchange_facility.h"
#include "town/guild/guild.h"
#include "town/harbour.h"
#include "town/inn.h"
#include "town/palace.h"
#include "town/plaza/plaza_view.h"
#include "town/remains_facility.h"
#include "town/shipyard.h"
#include "town/tavern.h"
#include "town/town_facility.h"
#include "town/town_screen_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

int CountStayLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

// Play ends for the program and for the world's view of it alike.
void LeavePlay(GameState state) {
    SetGameState(state);
    GetGameContext().SetGameState(state);
}

// The game leaves play at the first thing any facility says or asks.
class QuittingPresenter final : public HeadlessPresenter {
public:
    GameState leaveTo = GameState::Quit;
    int calls = 0;

    void ShowMessage(std::string_view f, MessageArgs a) override {
        Leave();
        HeadlessPresenter::ShowMessage(f, a);
    }
    void ShowMessageId(int id, MessageArgs a) override {
        Leave();
        HeadlessPresenter::ShowMessageId(id, a);
    }
    bool AskYesNo(std::string_view f, MessageArgs a) override {
        Leave();
        HeadlessPresenter::AskYesNo(f, a);
        return false;
    }
    bool AskYesNoId(int id, MessageArgs a) override {
        Leave();
        HeadlessPresenter::AskYesNoId(id, a);
        return false;
    }
    void TalkMessage(int speaker, int id, MessageArgs a) override {
        Leave();
        HeadlessPresenter::TalkMessage(speaker, id, a);
    }
    bool TalkYesNoMessage(int speaker, int id, MessageArgs a) override {
        Leave();
        HeadlessPresenter::TalkYesNoMessage(speaker, id, a);
        return false;
    }
    int RunStringMenu(std::span<const std::string_view> texts) override {
        Leave();
        HeadlessPresenter::RunStringMenu(texts);
        return -1;
    }
    void TalkAt(int speaker, int placement, std::string_view f, MessageArgs a) override {
        Leave();
        HeadlessPresenter::TalkAt(speaker, placement, f, a);
    }

private:
    void Leave() {
        ++calls;
        LeavePlay(leaveTo);
    }
};

// Each visit is the real facility's; whether play had already ended when it returned is kept.
struct SStayRecord {
    std::array<TownFacilityMaker, kFacilityCount> real{};
    int runs = 0;
    int leftInside = 0;
};
SStayRecord* g_stay = nullptr;

class CWatchedFacility final : public CTownFacility {
public:
    explicit CWatchedFacility(std::unique_ptr<CTownFacility> inner) : inner_(std::move(inner)) {}
    int Run(CTownScene& scene) override {
        const int result = inner_ ? inner_->Run(scene) : 2;
        ++g_stay->runs;
        if (GetGameContext().GetGameState() != GameState::Playing)
            ++g_stay->leftInside;
        else
            LeavePlay(GameState::Quit);  // a visit that ended by itself ends the stay
        return result;
    }

private:
    std::unique_ptr<CTownFacility> inner_;
};

std::unique_ptr<CTownFacility> MakeWatched(int facility) {
    const TownFacilityMaker real = g_stay->real[static_cast<std::size_t>(facility)];
    return std::make_unique<CWatchedFacility>(real != nullptr ? real(facility) : nullptr);
}

class TownStayTeardownTest : public test::TownScreenFixture {
protected:
    static constexpr std::uint32_t kStart = 100000;

    void SetUp() override {
        test::TownScreenFixture::SetUp();
        if (IsSkipped()) return;
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
        // Every facility of the program, as the program binds them.
        const std::array<TownFacilityMaker, kFacilityCount> makers = {
            MakePlazaFacility,  MakeExchangeFacility, MakeShipyardFacility, MakeHarbourFacility,
            MakeTavernFacility, MakeGuildFacility,    MakePalaceFacility,   MakePalaceFacility,
            MakeInnFacility,    MakeRemainsFacility,  MakeRemainsFacility,  MakeRemainsFacility};
        stay_.real = makers;
        g_stay = &stay_;
        for (int f = 0; f < kFacilityCount; ++f)
            previous_[static_cast<std::size_t>(f)] = BindTownFacility(f, MakeWatched);
        CTown& town = GetTownTable().GetTown(kHomeTown);
        STownFixedRecord r = town.GetFixedRecord();
        r.facilities = 0xFFF;
        r.ruins = 3;
        town.SetupFromFixed(r);
        started_ = true;
    }
    void TearDown() override {
        if (started_) {
            for (int f = 0; f < kFacilityCount; ++f)
                BindTownFacility(f, previous_[static_cast<std::size_t>(f)]);
            g_stay = nullptr;
            LeavePlay(GameState::Title);
            ViewManager().Reset();
            InputManager().Release();
            AppActivation().SetTracking(false);
            platform::ResetHeadlessInput();
        }
        test::TownScreenFixture::TearDown();
    }

    SStayRecord stay_;
    bool started_ = false;

private:
    std::array<TownFacilityMaker, kFacilityCount> previous_{};
};

TEST_F(TownStayTeardownTest, LeavingPlayInsideAnyFacilityLeavesViewsSurfacesAndScreensAsTheyWere) {
    QuittingPresenter presenter;
    const ScopedWorldServices bound({&presenter, &upCalls_, &context_, nullptr, nullptr});
    // A screen of its own that says nothing for a while (the plaza's square) is left after
    // some frames by closing the program: its modal loop ends on quitting only.
    int frames = 0;
    test::FrameScript clock([&] {
        if (!IsQuitting() && ++frames > 60) LeavePlay(GameState::Quit);
    });
    const int views = CountStayLinks(ViewManager());
    const int surfaces = CountStayLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    const CSpriteScreen* top = GetDisplay().GetTopScreen();
    for (const GameState leaveTo : {GameState::Quit, GameState::LoadRequested}) {
        for (int f = 0; f < kFacilityCount; ++f) {
            SCOPED_TRACE(testing::Message()
                         << "facility " << f << " leaving to " << static_cast<int>(leaveTo));
            presenter.leaveTo = leaveTo;
            frames = 0;
            const int runs = stay_.runs;
            const int inside = stay_.leftInside;
            LeavePlay(GameState::Playing);
            context_.place = SSceneDesc::ForTown(kHomeTown, f);
            {
                CTownScene stay;
                stay.Run(1, 1);
                EXPECT_EQ(stay.GetView(), nullptr);
            }
            EXPECT_LT(presenter.calls, 100);
            presenter.calls = 0;
            EXPECT_EQ(stay_.runs, runs + 1);
            EXPECT_EQ(stay_.leftInside, inside + 1);
            EXPECT_EQ(CountStayLinks(ViewManager()), views);
            EXPECT_EQ(CountStayLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
            EXPECT_EQ(GetDisplay().GetTopScreen(), top);
        }
    }
}

}  // namespace
}  // namespace nv7
