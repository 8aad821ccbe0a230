#include "world/world.h"

#include <memory>

#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/save_data_file.h"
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

void CWorld::NewGame(const SGameSeed& seed) {
    SGameSeed copy = seed;
    VisitParts([&](auto& part) {
        using Part = std::remove_reference_t<decltype(part)>;
        Own(part, [&](Part& p) { p.Part::NewGame(copy); });
    });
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
