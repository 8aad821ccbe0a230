// One frame of the deck posting screen on the demo folder: the flagship's cross-section with an
// officer walking in each of its 31 rooms and the three rats of the sea event, composed and
// presented with only what the figures changed, and drawn whole. The budget is the game's frame
// of 34 ms. Skipped without the demo folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "screens/deck_personnel_view.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class DeckPostingScene {
public:
    DeckPostingScene() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        ready = std::filesystem::exists(std::filesystem::path(NV7_DEMO_DATA_DIR) / "deckscrn.nv7");
        if (!ready) return;
        platform::SetGameFolder(NV7_DEMO_DATA_DIR);
        LoadDefaultSettings();
        GetDisplay().Initialize(&sink_, false, nullptr);
        GetDisplay().SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        GetWorld().NewGame(SGameSeed(0));
        CShip* flagship = GetHeroFlagship();
        ready = flagship != nullptr;
        if (!ready) return;
        // A large ship (three rats), a room that seats somebody at every position, an officer
        // in each.
        for (int type = 0; type < 20 && flagship->GetSizeClass() != 2; ++type)
            flagship->BuildFromType(type, 10);
        CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        for (int slot = 0; slot < kPostSlotCount; ++slot) {
            flagship->SetCabinKind(slot, slot == kPlayerPostSlot ? 5 : 7);
            if (slot == kPlayerPostSlot) continue;
            const int person = 40 + slot;
            GetPersonTable().GetPerson(person).SetForce(
                GetPersonTable().GetPlayerPerson().GetForce());
            data.SetPostPerson(slot, person);
        }
        data.StartSeaEvent(kSeaEventRats);
        ready = view_.Create(1) != 0;
        if (!ready) return;
        view_.UpdateFigures();
        view_.ActivateView();
    }
    ~DeckPostingScene() {
        view_.Detach();
        GetFleetTable().GetPlayerFleetData().EndSeaEvent();
        ScreenEffect().Teardown();
        GetDisplay().Release();
        LoadDefaultSettings();
    }
    bool ready = false;
    int Figures() {
        int shown = 0;
        for (int slot = 0; slot < kPostSlotCount; ++slot) {
            CCharacter* figure =
                view_.GetFigureOf(GetFleetTable().GetPlayerFleetData().GetPostPerson(slot));
            shown += figure != nullptr && figure->IsShown() && figure->IsVisible() ? 1 : 0;
        }
        return shown;
    }
    int Rats() const { return view_.GetRatCount(); }

private:
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
    platform::CapturedFrameSink sink_;
    CDeckPersonnelView view_;
};

void BM_DeckPostingFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    DeckPostingScene scene;
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    for (auto _ : state) {
        if (whole) GetDisplay().RequestFullRedraw();
        GetDisplay().DisplayFrame();
    }
    state.counters["budget_ms"] = 34;
    state.counters["figures"] = scene.Figures();
    state.counters["rats"] = scene.Rats();
}
BENCHMARK(BM_DeckPostingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7
