#include "world/world.h"

#include <memory>

#include "world/data/dll_manager.h"
#include "world/data/fixed_start_records.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/routes/town_route.h"
#include "world/save/save_data_file.h"
#include "world/sea_area.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

std::vector<int>* g_trace = nullptr;
SCalendar g_calendar;

void Note(ElementCode code) {
    if (g_trace != nullptr) g_trace->push_back(static_cast<int>(code));
}

// Runs the part's own operation, never the world's override that NewGame and Load have.
template <class Part, class Op>
void Own(Part& part, Op op) {
    Note(part.Part::GetElementCode());
    op(part);
}

}  // namespace

CWorld& GetWorld() {
    // Built on first use and kept until the program ends: every part exists before anything
    // reaches an accessor.
    static CWorld* world = new CWorld();
    return *world;
}

CFleetElement& GetFleetTable() {
    return GetWorld();
}
CMobileShipElement& GetMobileShipTable() {
    return GetWorld();
}
CItemElement& GetItemTable() {
    return GetWorld();
}
CPersonElement& GetPersonTable() {
    return GetWorld();
}
CTownElement& GetTownTable() {
    return GetWorld();
}
CRemainsElement& GetRemainsTable() {
    return GetWorld();
}
CForceElement& GetForceTable() {
    return GetWorld();
}
CShipTypeElement& GetShipTypeTable() {
    return GetWorld();
}
CShipElement& GetShipTable() {
    return GetWorld();
}
CCultureElement& GetCultureTable() {
    return GetWorld();
}
CSchemeElement& GetSchemeTable() {
    return GetWorld();
}
CTradingItemElement& GetTradingItemTable() {
    return GetWorld();
}
CVillageElement& GetVillageTable() {
    return GetWorld();
}
#if NV7_EDITION == NV7_ENHANCED
CRequestElement& GetRequestTable() {
    return GetWorld();
}
#endif

const SCalendar& GetWorldCalendar() {
    return g_calendar;
}

void SetWorldVisitTrace(std::vector<int>* trace) {
    g_trace = trace;
}

namespace {

constexpr int kFirstExtraShipRecord = 8;
constexpr int kHeroWithProxyFleet = 5;
constexpr int kProxyTemplateFleet = 34;
constexpr int kProxyFleet = 68;
constexpr int kMentorForce = 19;
constexpr int kStartEquipmentItem = 32;
constexpr int kStartEquipmentHolder = 19;

// The ship record r becomes a copy of fixed ship g docked in town t and sails in a fleet's
// place with half way between its required and its full crew.
void PlaceShipCopy(CFleet& fleet, int place, int r, int g, int t) {
    CShip& ship = GetShipTable().GetShip(r);
    ship.BuildFromShip(g, t);
    fleet.GetFleetShip(place).SetShip(r);
    ship.SetDockTown(edition::kTownNone);
    ship.SetSailors((ship.GetRequiredSailors() + ship.GetMaxSailors()) / 2);
}

// The world's current sea area: that of the hero's fleet's place in his fixed record.
void SetStartSeaArea(CWorld& world, int hero) {
    const SFixedFleetRecord& own = GetWorldFleetRecord(WorldOfHero(hero), hero);
    int area = CWorldData::kSeaAreaNone;
    if (own.town == edition::kTownNone) {
        area = FindSeaAreaAt(own.x, own.y);
    } else if (const CTown* town = world.GetTownRecord(own.town)) {
        area = town->GetSeaAreaIndex();
    }
    world.SetCurrentSeaArea(area);
}

// Hero 5 starts with a proxy fleet: fleet 68 is formed in his town under the commander of
// fleet 34 with copies of its ships, and fleet 34 leaves the world. The base edition has no
// hero 5 and never calls it.
[[maybe_unused]] void FormStartProxyFleet(CWorld& world, int t, int& counter) {
    CFleet& from = world.GetFleet(kProxyTemplateFleet);
    CFleet& proxy = world.GetFleet(kProxyFleet);
    if (!proxy.Form(from.GetCommanderIndex(), t)) return;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int g = from.GetShipIndex(place);
        if (g == edition::kShipNone || counter >= kSavedShipCount) continue;
        PlaceShipCopy(proxy, place, counter++, g, t);
    }
    proxy.SetOrder(kOrderTrade, t);
    // The template fleet is wiped out. Its captain has only moved to the proxy fleet, so he
    // keeps his health (a fleet of the hero's force lost in battle would cost its commander's).
    for (int place = 0; place < kFleetShipPlaces; ++place)
        from.GetFleetShip(place).Clear();
    from.SetFlag(CFleet::kFree, true);
    from.SetFlag(CFleet::kWipedOut, true);
}

// The steps that depend on the hero, once every table is set up.
void RunHeroStartSteps(CWorld& world, const SGameSeed& seed) {
    const int hero = seed.hero;
    SetStartSeaArea(world, hero);
    for (const int town : GetHeroStartTowns(hero))
        if (CTown* record = world.GetTownRecord(town)) record->SetDiscovered(true);
    if (hero == 6 && kMentorForce < edition::kForceCount) {
        const int leader = world.GetForce(kMentorForce).GetLeaderIndex();
        if (leader != hero)
            if (CPerson* person = world.GetPersonRecord(leader)) person->SetFamiliarity(2, true);
    }
    CFleet& own = world.GetFleet(hero);
    own.SetInUse(true);
    GetTownRoute().Build();
    for (int f = 0; f < edition::kForceCount; ++f)
        world.GetForce(f).ReviseStrategy();
    // Every fleet without ships that still has a commander counts as wiped out.
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = world.GetFleet(n);
        std::array<int, kFleetShipPlaces> ships{};
        if (fleet.GetCommanderIndex() != edition::kPersonNone &&
            fleet.ListShipIndices(ships, false) == 0)
            fleet.SetFlag(CFleet::kWipedOut, true);
    }
    // The hero's fleet sails its own copies of its fixed ships: the flagship as record 0, the
    // others from record 8 on.
    const int t = own.GetTownByte();
    int counter = kFirstExtraShipRecord;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int g = own.GetShipIndex(place);
        if (g == edition::kShipNone) continue;
        own.GetFleetShip(place).Clear();
        GetShipTable().GetShip(g).SetDockTown(edition::kTownNone);
        const int r = place == 0 ? 0 : counter++;
        PlaceShipCopy(own, place, r, g, t);
        GetShipTable().GetShip(r).SetCaptain(GetShipTable().GetShip(g).GetStoredCaptain());
    }
    if constexpr (!edition::kIsBase) {
        if (hero == kHeroWithProxyFleet) FormStartProxyFleet(world, t, counter);
        if (hero >= 4) {
            world.GetItem(kStartEquipmentItem)
                .MoveToOwner(SItemOwner(SItemOwner::Person, kStartEquipmentHolder));
        }
    }
    // His ships start with full stores, which last to the ports nearest his start: one hero
    // begins his story at sea, with no harbour to buy them in.
    own.FillStores();
    if (t < edition::kTownCount && hero != 4) world.GetPlayerFleetData().SetDeparture(t);
}

}  // namespace

void CWorld::NewGame(const SGameSeed& seed) {
    SGameSeed copy = seed;
    if (copy.hero < 0 || copy.hero >= edition::kHeroCount) copy.hero = 0;
    // One library of the hero's world serves the whole set-up; without it (or in the base
    // edition, which has none) the same start data is built in.
    const int worldNumber = WorldOfHero(copy.hero);
    CDllManager library;
    if constexpr (!edition::kIsBase) library.Load(worldNumber);
    copy.library = library.IsLoaded() ? &library : nullptr;
    ReadWorldStartRecords(worldNumber, edition::kIsBase ? nullptr : &library);
    VisitParts([&](auto& part) {
        using Part = std::remove_reference_t<decltype(part)>;
        Own(part, [&](Part& p) { p.Part::NewGame(copy); });
    });
    library.Unload();
    copy.library = nullptr;
    RunHeroStartSteps(*this, copy);
    // The date shown before the first tick is the new game's, not the last game's.
    MakeCalendar(g_calendar);
}

bool CWorld::SaveWorld(CSaveDataFile& file) {
    VisitParts([&](auto& part) {
        using Part = std::remove_reference_t<decltype(part)>;
        Own(part, [&](Part& p) { p.Part::Save(file); });
    });
    return true;
}

bool CWorld::Load(CSaveDataFile& file) {
    VisitParts([&](auto& part) {
        using Part = std::remove_reference_t<decltype(part)>;
        Own(part, [&](Part& p) { p.Part::Load(file); });
    });
    // A game loaded before any new game of the run still needs the route network its fleets
    // travel by (nothing once it is built).
    GetTownRoute().Build();
    MakeCalendar(g_calendar);
    return true;
}

bool SaveWorld(CSaveDataFile& file) {
    return GetWorld().SaveWorld(file);
}

void CWorld::UpdateTick() {
    MakeCalendar(g_calendar);
    const SCalendar& c = g_calendar;
    auto run = [&](auto& part) {
        using Part = std::remove_reference_t<decltype(part)>;
        Own(part, [&](Part& p) { p.Part::Update(c); });
    };
    if constexpr (edition::kIsBase) {
        // Each of these updates tests its own phase of the calendar.
        run(static_cast<CWorldData&>(*this));
        run(static_cast<CFleetElement&>(*this));
        run(static_cast<CItemElement&>(*this));
        run(static_cast<CPersonElement&>(*this));
        run(static_cast<CTownElement&>(*this));
        run(static_cast<CForceElement&>(*this));
        run(static_cast<CSchemeElement&>(*this));
        return;
    }
    const bool firstTickOfDay = c.tick == 0;
    const bool firstTickOfMonth = c.monthMark == 0;
    const bool lastTickOfMonth = c.monthMark == 2;
    if (firstTickOfDay) run(static_cast<CWorldData&>(*this));
    run(static_cast<CFleetElement&>(*this));
    if (lastTickOfMonth) run(static_cast<CItemElement&>(*this));
    if (firstTickOfDay) run(static_cast<CPersonElement&>(*this));
    if (firstTickOfDay || lastTickOfMonth) run(static_cast<CTownElement&>(*this));
    if (firstTickOfMonth) run(static_cast<CForceElement&>(*this));
    if (firstTickOfDay) run(static_cast<CSchemeElement&>(*this));
    if (firstTickOfMonth) {
        VisitRequestPart(static_cast<CRequestPart&>(*this), run);
        if (c.month == 0) run(static_cast<CTradingItemElement&>(*this));
    }
}

void CWorld::UpdateIfFirstTick() {
    if (GetTickCount() == 0) UpdateTick();
}

bool AdvanceWorldClock() {
    GameContext& context = GetGameContext();
    if (context.GetGameState() != GameState::Playing) return false;
    CWorld& world = GetWorld();
    world.SetTickCount(world.GetTickCount() + 1);
    world.UpdateTick();
    world.CFleetElement::CheckLostShips();
    return context.GetGameState() == GameState::Playing;
}

bool TickWorld() {
    return AdvanceWorldClock();
}

}  // namespace nv7
