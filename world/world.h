#pragma once
// The world object: the whole state of a running game. Its first part is the world data (clock
// and climate), then one table part per kind of record, in this order: fleets, battle units,
// items, persons, towns, ruins, forces, ship types, ships, cultures, schemes, trade goods,
// villages and (enhanced edition) requests. New game, save and load visit the parts in that
// order; the per-tick update visits them at their phases of the day.
//
// NewGame and Load called on any one part run the whole world's; Save on one part writes only
// that part, which is why the whole world is written by SaveWorld.
//
// A load keeps a copy of the running world to put back when the slot is refused, so the world
// must stay copyable: records name each other by number, never by an address inside the world.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/culture_element.h"
#include "world/town/remains_element.h"
#include "world/town/request_element.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/town/village_element.h"
#include "world/world_data.h"

namespace nv7 {

// The base edition's world has no request table.
struct CNoRequestTable {};
using CRequestPart =
    std::conditional_t<edition::kHasRequestTable, CRequestElement, CNoRequestTable>;

class CWorld : public CWorldData,
               public CFleetElement,
               public CMobileShipElement,
               public CItemElement,
               public CPersonElement,
               public CTownElement,
               public CRemainsElement,
               public CForceElement,
               public CShipTypeElement,
               public CShipElement,
               public CCultureElement,
               public CSchemeElement,
               public CTradingItemElement,
               public CVillageElement,
               public CRequestPart {
public:
    CWorld() = default;
    CWorld(const CWorld&) = default;
    CWorld& operator=(const CWorld&) = default;

    // Sets every part up for a new game from the seed.
    void NewGame(const SGameSeed& seed) override;
    // Reads the world data and every table back, in the order SaveWorld writes them.
    bool Load(CSaveDataFile& file) override;
    // Writes the world data and every table.
    bool SaveWorld(CSaveDataFile& file);

    // The per-tick table updates for the current tick count.
    void UpdateTick();
    // Runs the updates of tick 0 once play begins on a new game.
    void UpdateIfFirstTick();

    // Calls f(part) for the world data and each table part, in part order.
    template <class F>
    void VisitParts(F&& f) {
        f(static_cast<CWorldData&>(*this));
        f(static_cast<CFleetElement&>(*this));
        f(static_cast<CMobileShipElement&>(*this));
        f(static_cast<CItemElement&>(*this));
        f(static_cast<CPersonElement&>(*this));
        f(static_cast<CTownElement&>(*this));
        f(static_cast<CRemainsElement&>(*this));
        f(static_cast<CForceElement&>(*this));
        f(static_cast<CShipTypeElement&>(*this));
        f(static_cast<CShipElement&>(*this));
        f(static_cast<CCultureElement&>(*this));
        f(static_cast<CSchemeElement&>(*this));
        f(static_cast<CTradingItemElement&>(*this));
        f(static_cast<CVillageElement&>(*this));
        VisitRequestPart(static_cast<CRequestPart&>(*this), f);
    }

    template <class F>
    static void VisitRequestPart(CRequestElement& part, F& f) {
        f(part);
    }
    template <class F>
    static void VisitRequestPart(CNoRequestTable& part, F& f) {
        (void)part;
        (void)f;
    }
};

static_assert(std::is_copy_assignable_v<CWorld>);

// The one world object, and its parts.
CWorld& GetWorld();
CFleetElement& GetFleetTable();
CMobileShipElement& GetMobileShipTable();
CItemElement& GetItemTable();
CPersonElement& GetPersonTable();
CTownElement& GetTownTable();
CRemainsElement& GetRemainsTable();
CForceElement& GetForceTable();
CShipTypeElement& GetShipTypeTable();
CShipElement& GetShipTable();
CCultureElement& GetCultureTable();
CSchemeElement& GetSchemeTable();
CTradingItemElement& GetTradingItemTable();
CVillageElement& GetVillageTable();
#if NV7_EDITION == NV7_ENHANCED
CRequestElement& GetRequestTable();
#endif

// The world calendar: the calendar of the tick being updated.
const SCalendar& GetWorldCalendar();

// Saves the whole world (world data and every table); returns true.
bool SaveWorld(CSaveDataFile& file);
// Advances the world by one tick; false once the game state is no longer "playing".
bool TickWorld();
bool AdvanceWorldClock();

// Records the element code of every part visited by new game, save, load and the tick update
// into `trace` while it is set (null stops it). For tests of the visiting orders.
void SetWorldVisitTrace(std::vector<int>* trace);

}  // namespace nv7
