/*
 * Runs the route map as a modal scene and turns the player's choice into a request for the next
 * scene. Run pushes a sprite screen, creates the view, stays in the modal loop and then takes both
 * down again. The sail, port and town handlers called meanwhile return 0 once a new scene has been
 * requested and 1 otherwise. An auto-move passes from the town panel through CheckAutoMove, which
 * either yields a refusal for a crew member to speak or lets the route be planned on the hero's
 * fleet before the sea scene is requested.
 */
#include "sea/maps/sea_area_scene.h"

#include <array>

#include "edition/edition.h"
#include "game/scene_manager.h"
#include "game/title/place_music.h"
#include "platform/clock.h"
#include "sea/maps/route_map_bars.h"
#include "sea/ocean/ocean_scenes.h"
#include "sea/sea_world.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/fleet/player_town_navigator.h"
#include "world/force/force_element.h"
#include "world/sea_area.h"
#include "world/ship/cabin_kind.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kArrivalMode = 13;
constexpr int kPressEffect = 15;
constexpr std::uint32_t kEffectWait = 1000;
constexpr int kSurveyorPost = 4;
constexpr int kSurveyorCabin = 3;
constexpr int kCaptainCabin = 5;
constexpr SRect kAutoMoveRect{8, 448, 72, 464};

using LineTable = std::array<int, 9>;
// Nine message ids per refusal, chosen by edition at compile time. In the captain table a -1 fills
// a position without an id, so every table keeps nine entries.
constexpr LineTable kNoRouteLines = edition::kIsBase
                                        ? LineTable{587, 588, 589, 590, 591, 592, 593, 594, 595}
                                        : LineTable{710, 711, 712, 713, 714, 715, 716, 717, 718};
constexpr LineTable kNoCaptainLines = edition::kIsBase
                                          ? LineTable{595, -1, 596, 597, 598, 599, 600, 601, 602}
                                          : LineTable{719, 720, 721, 722, 723, 724, 725, 726, -1};
constexpr LineTable kNoSurveyorLines = edition::kIsBase
                                           ? LineTable{579, 580, 581, 582, 583, 584, 585, 586, 587}
                                           : LineTable{701, 702, 703, 704, 705, 706, 707, 708, 709};

bool HeroHoldsShare(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr && record->GetPlayerShare() > 0;
}

bool CabinKindTaken(int kind) {
    CPlayerFleetData::PostPersons persons{};
    return PlayerFleetData().GetPersonsInCabinKind(kind, persons) > 0;
}

bool HasRouteForHeroForce(int from, int to) {
    // Outside a template both branches of if constexpr are still compiled, so both navigator
    // classes must exist in either edition. The navigator here only answers yes or no;
    // OnTownClicked plans the fleet's own route separately.
    if constexpr (edition::kIsBase) {
        base::CPlayerTownNavigator navigator;
        return navigator.StartRoute(from, to) != 0;
    } else {
        CTownNavigator navigator;
        return navigator.PlanRoute(from, to, HeroForceIndex()) != 0;
    }
}

}  // namespace

std::unique_ptr<CScene> MakeSeaAreaScene() {
    return std::make_unique<CSeaAreaScene>();
}

void CSeaAreaScene::Run(int /*samePlace*/, int /*firstRun*/) {
    CSceneManager* manager = GetManager();
    const int area = manager != nullptr ? manager->CurrentSceneDesc().p1 : kSeaAreaNone;
    // A p1 that names no sea area falls back to the whole world, and the music is then left as it
    // was.
    const bool region = GetSeaArea(area) != nullptr;
    if (region) SoundManager().PlayMusic(SeaAreaBgmTrack(area), 0, 1);
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    // Only a view that was created is deactivated and torn down, while the sprite screen is popped
    // in either case to match the push above.
    if (Create(region ? area : kSeaAreaWholeWorld, 1, 0)) {
        ActivateView();
        RunModal(-1);
        DeactivateView();
        Teardown();
    }
    GetDisplay().PopSpriteScreen();
    // The last press's sound is let finish, but never waited on for long.
    const std::uint32_t start = platform::TickCount();
    // Two limits apply: at most 1000 passes, and at most 1000 on the tick counter. If each
    // Sleep(1) really took 15 ticks, the second would end the wait after about 67 passes.
    for (std::uint32_t slept = 0;
         slept < kEffectWait && SoundManager().IsEffectPlaying(kPressEffect) &&
         platform::TickCount() - start < kEffectWait;
         ++slept)
        platform::Sleep(1);
}

void CSeaAreaScene::Refresh(int what) {
    if (what == 1 && GetForceStrip() != nullptr) GetForceStrip()->Refresh();
}

int CSeaAreaScene::OnShortcut(int n) {
    if (n < 1 || n > 4) return 0;
    WaitInputRelease();
    // Shortcuts 1 to 4 become commands 0 to 3 and go through the same handler as the buttons. The
    // result is 1 whatever the command did.
    OnChildCommand(this, n - 1, ShortcutTrigger());
    return 1;
}

void CSeaAreaScene::BuildCommandButtons(CGeneralCommandView& bar) {
    for (int command = route_command::kPosts; command <= route_command::kSail; ++command)
        AddCommandButton(bar, command, GetBaseLayer(), 3);
}

int CSeaAreaScene::OnSail() {
    return RequestScene(SSceneDesc::ForSea(0)) ? 0 : 1;
}

int CSeaAreaScene::OnEnterPort() {
    return RequestScene(SSceneDesc::ForTown(PlayerFleetData().GetDepartureTown(), kArrivalMode))
               ? 0
               : 1;
}

int CSeaAreaScene::OnTownClicked(int town) {
    const int departure = PlayerFleetData().GetDepartureTown();
    int result = -1;
    {
        // The panel lives in its own block, so it is gone before the route is planned and the next
        // scene requested. autoMove points into the panel and must not be used after it.
        CRouteMapTownPanel panel(town, GetBaseLayer() + 9);
        CView* autoMove = nullptr;
        if (town != departure)
            autoMove = panel.AddTextButton(kAutoMoveButton, kAutoMoveRect, "自動移動");
        panel.AddCloseButton();
        panel.Activate();
        while (StillPlaying()) {
            result = panel.RunModal();
            if (result != kAutoMoveButton) break;
            const AutoMoveRefusal refusal = CheckAutoMove(departure, town);
            if (refusal == kAutoMoveAllowed) break;
            SayAutoMoveRefusal(refusal);
            if (autoMove != nullptr) autoMove->DeactivateView();
            // Clearing the result matters when play ends during the refusal: the loop then stops,
            // and a leftover button id would start the refused move.
            result = -1;
        }
    }
    if (result != kAutoMoveButton) return 1;
    if (CFleet* hero = GetHeroFleet()) hero->PlanRoute(departure, town);
    return RequestScene(SSceneDesc::ForSea(1)) ? 0 : 1;
}

AutoMoveRefusal CSeaAreaScene::CheckAutoMove(int from, int to) {
    // A missing share at either end is reported as no route, ahead of any cabin check. With shares
    // in one town only and no surveyor aboard, the answer is still kAutoMoveNoRoute. The route
    // search runs last, once everything else has passed.
    if (!HeroHoldsShare(from) || !HeroHoldsShare(to)) return kAutoMoveNoRoute;
    if (!CabinKindTaken(kSurveyorCabin)) return kAutoMoveNoSurveyor;
    if (!CabinKindTaken(kCaptainCabin)) return kAutoMoveNoCaptain;
    return HasRouteForHeroForce(from, to) ? kAutoMoveAllowed : kAutoMoveNoRoute;
}

void CSeaAreaScene::SayAutoMoveRefusal(AutoMoveRefusal refusal) {
    // The captain refusal arises only after the surveyor's cabin was found taken, so the
    // surveyor's post can speak it. When that cabin is empty, the first mate's post speaks
    // instead.
    switch (refusal) {
        case kAutoMoveNoRoute:
            CrewTalkMessageForSpeaker(kSurveyorPost, kNoRouteLines, {});
            break;
        case kAutoMoveNoCaptain:
            CrewTalkMessageForSpeaker(kSurveyorPost, kNoCaptainLines, {});
            break;
        case kAutoMoveNoSurveyor:
            CrewTalkMessageForSpeaker(kPostFirstMate, kNoSurveyorLines, {});
            break;
        default:
            break;
    }
}

}  // namespace nv7
