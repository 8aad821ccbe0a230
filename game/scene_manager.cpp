#include "game/scene_manager.h"

#include <iterator>
#include <string>

#include "core/game_state.h"
#include "edition/edition.h"
#include "ui/shell/start_checks.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr SceneKind kSceneKinds[] = {SceneKind::Ocean, SceneKind::SeaArea, SceneKind::Town};
// Entering a town takes a fifth of the crew's fatigue away.
constexpr int kFatigueKeptPercent = 80;

CSceneFactory*& BoundFactory() {
    static CSceneFactory* factory = nullptr;
    return factory;
}

bool Playing() {
    return GetGameState() == GameState::Playing;
}

// The town the hero's fleet lies in; none while it is at sea (compare HeroFleetLastPort, the
// events' town, which is the last port while at sea).
int HeroFleetPort() {
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr ? hero->GetTownIndex() : edition::kTownNone;
}

// The place of the hero's fleet in ocean slot 0, on its own side.
void PutHeroFleetIntoOcean() {
    if (const CFleet* hero = GetHeroFleet())
        GetFleetTable().SetOceanSlot(0, hero->GetIndex(), kSideOwn);
}

}  // namespace

CSceneFactory* BindSceneFactory(CSceneFactory* factory) {
    CSceneFactory* previous = BoundFactory();
    BoundFactory() = factory;
    return previous;
}

CSceneFactory* GetSceneFactory() {
    return BoundFactory();
}

CSceneManager::~CSceneManager() {
    DeleteScenes();
}

// --- The scenes -------------------------------------------------------------------------------

int CSceneManager::CreateScenes() {
    DeleteScenes();
    CSceneFactory* factory = GetSceneFactory();
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (factory != nullptr) scenes_[i] = factory->MakeScene(kSceneKinds[i]);
        // A missing scene, or one of the wrong kind, could never play its places.
        if (!scenes_[i] || scenes_[i]->GetKind() != kSceneKinds[i]) {
            DeleteScenes();
            return 0;
        }
        scenes_[i]->manager_ = this;
    }
    framelessRuns_ = CFramelessRounds(kFramelessRunLimit);
    ChooseFirstPlace();
    return 1;
}

void CSceneManager::DeleteScenes() {
    running_ = nullptr;
    heldNews_.reset();
    for (auto& scene : scenes_)
        scene.reset();
}

CScene* CSceneManager::GetScene(SceneKind kind) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (kSceneKinds[i] == kind) return scenes_[i].get();
    }
    return nullptr;
}

void CSceneManager::ChooseFirstPlace() {
    CFleetElement& fleets = GetFleetTable();
    const CFleet* hero = GetHeroFleet();
    if (fleets.GetOceanSlot(0).fleet != edition::kFleetNone) {
        if (GetMobileShipTable().InBattle()) {
            const int slot = fleets.FindEnemyOceanSlot();
            const CFleet* enemy = fleets.GetOceanSlotFleet(slot);
            current_ =
                SSceneDesc::ForBattle(enemy != nullptr ? enemy->GetIndex() : edition::kFleetNone);
        } else {
            const bool onRoute =
                hero != nullptr && hero->GetRouteNavigator().GetSegment() != kNoRouteSegment;
            current_ = SSceneDesc::ForSea(onRoute ? 1 : 0);
        }
    } else if (HeroFleetPort() != edition::kTownNone) {
        current_ = SSceneDesc::ForTown(HeroFleetPort(), SPlaceChange::kTownArrival);
    } else {
        current_ = SSceneDesc::ForSeaArea(GetWorld().GetCurrentSeaArea());
    }
    other_ = current_;
    pending_ = false;
}

void CSceneManager::RunFirstTick() {
    heldNews_ = std::make_unique<CHeldWorldNews>(GetPresenter());
    WorldServices services = BoundWorldServices();
    services.presenter = heldNews_.get();
    const ScopedWorldServices held(services);
    GetWorld().UpdateIfFirstTick();
}

void CSceneManager::ShowHeldNews() {
    if (!heldNews_) return;
    // A held question would be shown by now; what is left is news, which a game no longer
    // played has no screen for.
    if (Playing()) heldNews_->Release();
    heldNews_.reset();
}

int CSceneManager::RunScene(int firstRun) {
    running_ = GetScene(current_.kind);
    if (running_ == nullptr) {
        // Nothing plays a place of this kind: play ends rather than asking again and again.
        if (Playing()) SetGameState(GameState::Title);
        return 0;
    }
    const SSceneDesc begun = current_;
    if (firstRun) {
        running_->Run(0, 1);
    } else {
        running_->Run(current_.IsSamePlace(other_) ? 1 : 0, 0);
    }
    running_ = nullptr;
    ShowHeldNews();
    SoundManager().StopAllEffects();
    EndPlayThatCannotGoOn(begun);
    return Playing() ? 1 : 0;
}

void CSceneManager::EndPlayThatCannotGoOn(const SSceneDesc& begun) {
    const bool frameless = framelessRuns_.LimitReached();
    if (!Playing()) return;
    // A scene leaves its run for another place or when play ends; one that ended with its place
    // as it was and nothing asked for found nothing there to play (a world continued from a
    // damaged save can hold such a place), and would end the same way at every run.
    const bool unplayed = !pending_ && current_.kind == begun.kind && current_.IsSamePlace(begun);
    if (!unplayed && !frameless) return;
    static constexpr const char* kKindNames[] = {"the ocean", "the sea-area map", "the town"};
    const auto kind = static_cast<std::size_t>(begun.kind);
    const std::string place = kind < std::size(kKindNames) ? kKindNames[kind] : "a place";
    const std::string what = unplayed ? place + " ended without playing its place"
                                      : "the places of play hand over to one another unseen";
    ReportStartProblem(what + "; play goes back to the title");
    SetGameState(GameState::Title);
}

// --- Changes of place -------------------------------------------------------------------------

SSceneDesc CSceneManager::RunEvents(const SEventOccasion& occasion, const SSceneDesc& place) {
    if (events_ == nullptr) return place;
    return events_->RunEvents(occasion, place);
}

int CSceneManager::RequestScene(const SSceneDesc& place) {
    SSceneDesc wanted = place;
    if (current_.kind == SceneKind::Ocean && wanted.kind == SceneKind::Town)
        wanted = RunEvents({kGroupBeforeTown, wanted.p1}, wanted);
    if (wanted.kind == current_.kind) {
        current_.Assign(wanted);
        return 0;
    }
    other_.Assign(wanted);
    pending_ = true;
    return 1;
}

int CSceneManager::ChangePlace(const SSceneDesc& place, const SPlaceChange& change) {
    SSceneDesc next = place;
    if (place.kind == SceneKind::Town) {
        if (place.p2 == SPlaceChange::kTownArrival) {
            next = RunEvents({kGroupInTown, HeroFleetPort()}, place);
        } else {
            next = RunEvents({kGroupTownVisit, place.p1, place.p2}, place);
        }
    } else if (place.kind == SceneKind::Ocean) {
        if (place.IsBattle() && place.p2 != edition::kFleetNone) {
            next = RunEvents({kGroupBattleStart, place.p2, 0, place.p4, place.p3, place.p5}, place);
        } else if (place.p1 == SSceneDesc::kSailingMode && current_.IsBattle() &&
                   current_.p2 != edition::kFleetNone) {
            // The battle's end with what its place recorded of the enemy.
            next = RunEvents(
                {kGroupBattleEnd, current_.p2, change.value, current_.p4, current_.p3, current_.p5},
                place);
        }
    }
    current_.Assign(next);
    return Playing() ? 1 : 0;
}

int CSceneManager::RunPlaceEvents() {
    // The place's screen is up: the world's news of the start of play comes before its events.
    ShowHeldNews();
    const SceneKind kind = current_.kind;
    const SEventOccasion occasion = PlaceOccasion(current_);
    if (occasion.group != kGroupIdle) current_.Assign(RunEvents(occasion, current_));
    return Playing() && current_.kind == kind ? 1 : 0;
}

// --- Switching kinds --------------------------------------------------------------------------

void CSceneManager::LeaveTownForSeaArea() {
    if (CFleet* hero = GetHeroFleet()) hero->LeavePort();
}

void CSceneManager::LeaveOceanForTown() {
    CFleetElement& fleets = GetFleetTable();
    // The hero's battle units are recalled with the slot.
    fleets.ClearOceanSlot(0);
    fleets.GetPlayerFleetData().EndSeaEvent();
    if (CFleet* hero = GetHeroFleet())
        hero->SetFatigue(hero->GetFatigue() * kFatigueKeptPercent / 100);
    GetWorld().ResetWindDrift();
}

void CSceneManager::EnterTownFromSeaArea(int town) {
    if (CFleet* hero = GetHeroFleet()) hero->EnterPort(town);
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    // The leaders of the forces that hold a share here come to know the hero.
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = record->GetInfluenceEntry(i);
        const CForce* force =
            slot != nullptr ? GetForceTable().GetForceRecord(slot->force) : nullptr;
        if (CPerson* leader = force != nullptr ? force->GetLeader() : nullptr)
            leader->SetFamiliarity(1, true);
    }
}

void CSceneManager::EnterOcean() {
    PutHeroFleetIntoOcean();
}

void CSceneManager::SwitchScene() {
    if (!pending_) return;
    pending_ = false;
    const SceneKind from = current_.kind;
    const SceneKind to = other_.kind;
    if (from == SceneKind::Town && to == SceneKind::SeaArea) {
        LeaveTownForSeaArea();
    } else if (from == SceneKind::Ocean && to == SceneKind::Town) {
        LeaveOceanForTown();
        EnterTownFromSeaArea(other_.p1);
    } else if (from == SceneKind::SeaArea && to == SceneKind::Town) {
        EnterTownFromSeaArea(other_.p1);
    } else if (from == SceneKind::SeaArea && to == SceneKind::Ocean) {
        EnterOcean();
    } else if (from == SceneKind::Town && to == SceneKind::Ocean) {
        LeaveTownForSeaArea();
        EnterOcean();
    }
    std::swap(current_, other_);
}

// --- Forwarded to the running scene -----------------------------------------------------------

SRect CSceneManager::GetViewRect() const {
    return running_ != nullptr ? running_->GetViewRect() : CScene::WholeScreen();
}

void CSceneManager::Refresh(int what) {
    if (running_ != nullptr) running_->Refresh(what);
}

void CSceneManager::PlayBgm() {
    // The base edition's scenes start their own music.
    if constexpr (edition::kIsBase) return;
    if (running_ != nullptr) running_->PlayBgm();
}

}  // namespace nv7
