#pragma once
// The fleet table: the fleets, the four ocean fleet slots, the player's fleet data and the
// proxy fleets' reports.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/fleet/player_fleet_data.h"
#include "world/locator.h"
#include "world/object_ref.h"
#include "world/record_table.h"
#include "world/routes/town_route.h"
#include "world/world_element.h"

namespace nv7 {

class CForce;
class CMobileShip;
class CPerson;
class CShip;
class CShipBase;
class CProxyFleetReport;
struct SMeetingWorld;
struct SShipLoad;

inline constexpr int kFleetShipPlaces = 5;
// A place or slot answer that means "none" for the five ship places.
inline constexpr int kNoShipPlace = 6;
inline constexpr int kNoBattleUnit = 21;
// The event fleet: the world tick never moves it.
inline constexpr int kEventFleet = edition::kEventFleet;
// Proxy fleets are the last six records.
inline constexpr int kProxyFleetCount = 6;
inline constexpr int kFirstProxyFleet = edition::kFleetCount - kProxyFleetCount;
inline constexpr int kOceanFleetSlots = 4;
// The answer of an ocean slot search that found none.
inline constexpr int kNoOceanSlot = 5;
// Ocean slot sides.
inline constexpr int kSideOwn = 0;
inline constexpr int kSideAlly = 1;
inline constexpr int kSideEnemy = 2;
inline constexpr int kSideEnemyAlly = 3;
inline constexpr int kSideIdle = 5;
// Cabin kinds a fleet counts: stores (100 of water and food each), cargo holds and rowers.
inline constexpr int kCabinStores = 9;
inline constexpr int kCabinCargoHold = 10;
inline constexpr int kSupplyPerStores = 100;
// A commander that is a sea creature.
inline constexpr int kCreatureCommander = edition::kCreaturePerson;
// A cargo change moves at most this many loads either way.
inline constexpr int kCargoChangeLimit = 25;
// Every cargo entry the five ships of a fleet can offer.
inline constexpr int kFleetCargoEntries = 25;

// Fleet orders.
enum FleetOrder : int {
    kOrderPursue = 0,
    kOrderTrade = 1,
    kOrderContract = 2,
    kOrderEnterPort = 3,
    kOrderPatrol = 4,
    kOrderAttackTown = 5,
    kOrderRetreat = 6,
    kOrderFlee = 7,
    kOrderWander = 8,
    kOrderPiracy = 9,
    kOrderNone = 10,
    kOrderFormed = 11,
};

// Counts the changes to the fleets' ship places and commanders: what is worked out from them
// (which fleets have lost ships) may be kept while it stays the same. Never 0.
std::uint32_t GetFleetPlacesGeneration();
void NoteFleetPlacesChange();

// One ship place of a fleet: a ship record and the battle unit that stands for it in the ocean.
class CFleetShip {
public:
    virtual ~CFleetShip() = default;
    CFleetShip() = default;
    CFleetShip(const CFleetShip&) = default;
    CFleetShip& operator=(const CFleetShip& other) {
        m_ship = other.m_ship;
        m_unit = other.m_unit;
        NoteFleetPlacesChange();
        return *this;
    }

    int GetShipIndex() const { return m_ship; }
    int GetMobileShipIndex() const { return m_unit; }
    bool IsEmpty() const { return m_ship == edition::kShipNone; }
    // Ship n, battle unit cleared.
    void SetShip(int n);
    void SetMobileShip(int unit) {
        m_unit = static_cast<std::uint8_t>(unit);
        NoteFleetPlacesChange();
    }
    void Clear() { SetShip(edition::kShipNone); }

    // The ship record; none for an empty place.
    CShip* GetShip() const;
    // The battle unit; none without one.
    CMobileShip* GetMobileShip() const;
    // The battle unit when there is one, else the ship record; none for an empty place.
    CShipBase* GetShipObject() const;
    // Kind 1 with the battle unit when there is one, else kind 0 with the ship; -1 when empty.
    ShipRef GetShipRef() const;
    // Releases the ship record and then the battle unit; whether there was a battle unit.
    int ReleaseShip();
    // The battle unit is struck or sunk (escaped ships still count).
    bool IsOutOfAction() const;

    bool Transfer(CSaveDataFile& file);

private:
    std::uint8_t m_ship = static_cast<std::uint8_t>(edition::kShipNone);
    std::uint8_t m_unit = kNoBattleUnit;
};

class CFleet : public CRecordBase<ClassCode::Fleet, 26>, public CLocator {
public:
    enum Flag : std::uint8_t {
        kFree = 0x01,
        kKnown = 0x02,
        kEncounterMark = 0x04,
        kAtSea = 0x08,
        kWipedOut = 0x10,
    };

    bool IsInUse() const override { return !(m_flags & kFree); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    SWorldPoint GetPosition() const override { return {m_x, m_y}; }
    // The flagship's battle unit's position while it has one.
    SWorldPoint GetCurrentPosition() const override;
    LocatorHandle GetLocatorHandle() const override;
    void SetPosition(SWorldPoint p) {
        m_x = p.x;
        m_y = p.y;
    }

    // The commander's person number (the none person when there is none).
    int GetCommanderIndex() const { return m_commander; }
    void SetCommander(int person) {
        m_commander = static_cast<std::uint8_t>(person);
        NoteFleetPlacesChange();
    }
    // The commander's force; the none force without a commander.
    int GetForceIndex() const;
    CForce* GetForce() const;
    // The force's home town; the town none without a force.
    int GetHomeTownIndex() const;
    bool IsHeroFleet() const;
    bool IsHeroForceFleet() const;
    // Its force serves the hero's force / is the force the hero's force serves.
    bool IsForceHeadedByHero() const;
    bool IsOfHeroHeadForce() const;
    // 1 the hero's own, 2 the hero's force, 5 headed by it, 4 its head force, 7 no force; else
    // by the force's relation to the hero's force: 3 allied, 0 at war, 6 otherwise.
    int GetRelationToHero() const;
    // The commander is 39 or above and not the none person.
    bool HasOutsideCommander() const;
    // The report of a proxy fleet; none for the others.
    CProxyFleetReport* GetProxyFleetReport() const;
    bool IsInOceanScene() const;
    // Setting the mark also makes its force's leader known (familiarity at least 1).
    void SetKnown(bool on);
    // One of its ship records carries the figurehead.
    bool HasFigurehead(int code) const;

    // Names and the generic sailor who speaks for the fleet.
    std::string GetName() const override;
    // "第%s艦隊" with the ordinal in its force + 1 in full-width digits.
    std::string GetOrdinalName() const;
    // The name of order codes 0-9; the empty text for "no named order" (10, 11) and any other.
    std::string_view GetOrderName() const;
    // In-use fleets of the same force before it in the table; -1 without a force.
    int GetOrdinalInForce() const;
    // The commander's record; none without a commander.
    CPerson* GetCommander() const;
    // The sailor of the culture of its force's home town; the first generic sailor without a force
    // or home town.
    int GetSailorPerson() const;
    CPerson* GetSailorRecord() const;

    CFleetShip& GetFleetShip(int place) { return m_ships[static_cast<std::size_t>(place)]; }
    const CFleetShip& GetFleetShip(int place) const {
        return m_ships[static_cast<std::size_t>(place)];
    }
    // Ship number in a place (the none ship when the place is empty).
    int GetShipIndex(int place) const { return GetFleetShip(place).GetShipIndex(); }
    // Ship numbers of the occupied places in place order (from place 1 when skipping the
    // flagship; without ships whose battle unit is struck or sunk when asked); the count.
    int ListShipIndices(std::span<int, kFleetShipPlaces> out, bool skipFlagship,
                        bool skipOutOfAction = false) const;
    // The occupied places, front-packed; the count.
    int CopyShipSlots(std::array<CFleetShip, kFleetShipPlaces>& out, bool skipOutOfAction) const;
    int ListShipRefs(std::span<ShipRef, kFleetShipPlaces> out, bool skipOutOfAction) const;
    int CountShips() const;
    // The ship records / the live ship objects (battle units while in the ocean) of the
    // occupied places, in place order; the count.
    int GetShipRecords(std::array<CShip*, kFleetShipPlaces>& out) const;
    int GetLiveShips(std::array<CShipBase*, kFleetShipPlaces>& out) const;
    // The first empty place 0-4; kNoShipPlace when full.
    int FindEmptySlot() const;
    // The highest occupied place; kNoShipPlace without ships.
    int GetLastShipSlot() const;
    // Moves the occupied places to the front in their order; the number of ships.
    int CompactShips();
    // Puts ship n into the place (kNoShipPlace: the first empty one); 0 when the fleet is full,
    // the place is taken or either number is out of range.
    int AddShip(int ship, int place = kNoShipPlace);
    // Empties the place and leaves the ship docked in the town; the ship or none.
    CShip* RemoveShipToTown(int place, int town);
    // Releases the ship of the place (and its battle unit).
    void LoseShip(int place);
    // The ship's value, then LoseShip; 0 for an empty place.
    std::uint32_t LoseShipForValue(int place);
    // The ship in the best condition becomes the flagship; 0 when nothing changed.
    int ChooseNewFlagship();
    // The event fleet's creature n alone in place 0; whether the record was in use before.
    bool SetEventShip(int creature);
    // Battle units of the ocean slot's five for the ships / back from them.
    void PlaceInOcean(int oceanSlot);
    void RecallFromOcean();

    // ---- cargo (the hero's force in the ships' cargo entries, others in the account) ----
    int GetCargo(std::span<SShipLoad> out) const;
    int CountCargo(int good) const;
    int CountCargoHolds() const;
    void LoadCargo(int good, int grade, int amount, int n);
    void ClearCargo();
    void RemoveCargo(int n);
    void ChangeCargo(int good, int grade, int n);
    int GetCargoGood() const { return m_goods; }
    int GetCargoGrade() const { return m_grade; }
    int GetCargoAmount() const { return m_amount; }
    int GetCargoCount() const { return m_count; }

    // ---- crew, condition and supplies ----
    int GetSailorCount() const;
    int GetRequiredSailors() const;
    int GetSailorCapacity() const;
    // The first place whose ship has no sailors; kNoShipPlace when none (always for a creature).
    int FindShipWithoutSailors() const;
    bool IsFullyManned() const;
    bool IsFullyRepaired() const;
    void ChangeSailorsPercent(int percent);
    int GetDurabilityPercent() const;
    void ChangeDurabilityPercent(int percent);
    // Repairs and mans every ship; the cost.
    std::int64_t RefitInPort();
    int CountCabins(int kind) const;
    // 0 without water, 1 without food, else 3.
    int GetSupplies(int& water, int& food) const;
    int GetSupplyCapacity() const;
    int GetSupplyTotals(int& water, int& food) const;
    // A fleet of the hero's force: FillStores.
    void FillSupplies();
    // Every ship's stores rooms full, water by the player's water share and food in the rest.
    void FillStores();
    void DistributeSupplies(int water, int food, bool addHeld);
    void AddFatigue(int d);
    bool IsRowing() const;
    // The hero's fleet's day: fatigue, sea events, repairs and the crew's health at sea; rest
    // in port.
    void HeroDailyStep();
    // Ships with a rowers' cabin; `ships` gets the number of ships.
    int CountRowingShips(int& ships) const;

    // The port the fleet lies in, the town none while at sea.
    int GetTownIndex() const;
    // The town byte itself: the port, or the last port while at sea.
    int GetTownByte() const { return m_town; }
    void SetTownByte(int town) { m_town = static_cast<std::uint8_t>(town); }
    int GetFatigue() const { return m_fatigue; }
    void SetFatigue(int f) { m_fatigue = static_cast<std::uint8_t>(f); }
    int GetOrder() const { return m_order; }
    int GetOrderTarget() const { return m_target; }
    void SetOrder(int code, int town) {
        m_order = static_cast<std::uint8_t>(code);
        m_target = static_cast<std::uint8_t>(town);
    }

    // ---- the fleet tick ----
    // One tick of this fleet: along its route at sea, out of port towards its target.
    void Step();
    // Movement at sea; 0 when the fleet did not move or arrived, else 1.
    int MoveAlongRoute();
    // Map units a tick, at least 4.
    int GetSpeed() const;
    // The four sail powers averaged over the live ships, the flagship counted twice.
    void GetSailPowers(int& mainSquare, int& foreSquare, int& mainLateen, int& foreLateen) const;
    // Arriving at a town: an attack when its ruler is at war with the fleet, a pirate raid on a
    // town of the hero's force alone. Whether the fleet is still in use.
    bool ConfrontTown(int town);
    // May attack / be attacked by fleets it meets at sea this tick.
    bool CanAttackOthers() const;
    bool CanBeAttacked() const;
    // The same with what they read beyond the fleet read beforehand: the meetings ask them of
    // every fleet on every tick.
    bool CanAttackOthers(const SMeetingWorld& world) const;
    bool CanBeAttacked(const SMeetingWorld& world) const;
    // The day of the fleet: the hero's sea events, or a computer fleet's orders.
    void DailyStep();

    // ---- computer fleets ----
    void ComputerDailyStep();
    // The fleet has reached its target town.
    void OnReachTarget();
    // Order 3 with the same target (8 without a force).
    void OrderEnterTarget();
    // Keeps the order with a random route neighbour of the town as the new target; fleets that
    // flee or wander keep to the town's sea area when they can.
    void WanderFrom(int town);
    // A patrol waiting outside its target at sea puts into port.
    void CheckPatrolArrival();
    void Patrol();
    void PursueHero();
    void AttackTargetTown();
    // Sells the cargo, chooses the next town, buys there and invests.
    void Trade();
    // The next town to trade with (98 none); `good` is the good to buy for it, or 106.
    int ChooseTradeDestination(int town, int& good) const;
    // The last amount invested; 0 when none.
    std::int64_t InvestInTown(int town, std::int64_t budget, bool gainShare);
    void BuyTownShare();
    // Order 2 to a random route neighbour with room for the force; else home.
    void OrderContractNearby(int town);
    void BuyReplacementShip();
    // A proxy fleet buys a ship with the month's profit.
    void BuyShipFromProfit(CProxyFleetReport& report);
    // The base edition's rebuilding of a lost fleet with `count` ships of its start record.
    int Rebuild(int commander, int count, int town);

    // ---- ports, position and lifecycle ----
    void LeavePort();
    void EnterPort(int town);
    void MoveToTown(int town);
    void MoveNearHeroFleet();
    // Places the fleet at the town's arrival point and plans the route; 0 (and the navigator
    // idle) when there is none.
    int PlanRoute(int from, int to);
    // Order 3 (stay) / 6 (retreat) to the force's home town, else to a random neighbour of the
    // town byte; nothing when there is none.
    void OrderReturnHome();
    void OrderRetreat();
    int Form(int commander, int town);
    int Disband(int town);
    void Revive();
    int Annihilate(bool noRebuild);
    int RebuildAtHome(int commander, int town);
    int TurnPirate(bool wasLeader);
    int JoinForce(int force);
    // The next order after an off-screen battle at sea / an attack on a town.
    void AfterSeaBattle(bool won);
    void AfterTownAttack(bool won, int town);

    std::uint8_t GetFlags() const { return m_flags; }
    bool TestFlag(std::uint8_t bit) const { return (m_flags & bit) != 0; }
    void SetFlag(std::uint8_t bit, bool on) {
        m_flags = static_cast<std::uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    }
    void SetInUse(bool on) { SetFlag(kFree, !on); }
    bool IsAtSea() const { return TestFlag(kAtSea); }

    // The navigator the fleet travels by: the record's own, except that the hero's fleet of the
    // base edition travels by the player's navigator of the player's fleet data.
    CTownNavigator& GetNavigator();
    const CTownNavigator& GetNavigator() const;
    CRouteNavigator& GetRouteNavigator() { return GetNavigator(); }
    const CRouteNavigator& GetRouteNavigator() const { return GetNavigator(); }
    // Towards the navigator's next waypoint; 0 when it has none.
    SDirection GetHeading() const;

private:
    bool Transfer(CSaveDataFile& file);
    // Sets the record up from its fixed start record again, for the current hero.
    void SetUpFromFixedRecord();
    // Leaves port for the target along a route planned from the town; a fleet without a route
    // there stays in port (false).
    bool SetSail(int from);
    // What the tick asks of the fleet's ships on every step (their sail powers, rowers and the
    // flagship's masts), worked out again when a place or any ship's design changes.
    struct SShipFigures {
        std::uint32_t generation = 0;   // 0: not worked out
        std::uint64_t shipNumbers = 0;  // a byte for each place
        int mainSquare = 0;
        int foreSquare = 0;
        int mainLateen = 0;
        int foreLateen = 0;
        int rowingShips = 0;
        int shipCount = 0;
        int flagshipMasts = 0;
    };
    const SShipFigures& ShipFigures() const;
    const SShipFigures& WorkOutShipFigures(std::uint64_t numbers, std::uint32_t generation) const;
    // The leg of the route the fleet sails: from the waypoint last passed to the next, with its
    // length; worked out again when the navigator moves on. False when there is no next waypoint.
    struct SLeg {
        std::uint32_t key = 0;  // segment, last and next waypoint index, a byte each
        bool valid = false;
        SWorldPoint from;
        SWorldPoint to;
        SWorldPoint delta;  // from `from` to `to`, the short way (MapDelta)
        std::int64_t length = 0;
        // How far from `from` the last step put the fleet: a guess at the distances the next
        // step works out (from the start, and on to the end), which it only has to confirm.
        std::int64_t sailed = 0;
    };
    const SLeg& CurrentLeg() const;
    // The heading towards the leg's end / the speed along the leg: what GetHeading and GetSpeed
    // answer, for a step that already holds its leg.
    SDirection GetHeadingAlong(const SLeg& leg) const;
    // With the hero's number and whether the scene is a battle, as the step has read them.
    int GetSpeedAlong(const SLeg& leg, int hero, bool battle) const;
    // At sea without a route: back into the last port, and on to the target.
    void ArriveWithoutRoute();
    // The end of a route segment: a port on the way, or the target.
    void ReachSegmentEnd();

    std::uint8_t m_commander = static_cast<std::uint8_t>(edition::kPersonNone);
    std::array<CFleetShip, kFleetShipPlaces> m_ships{};
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_fatigue = 0;
    std::uint8_t m_order = 10;
    std::uint8_t m_target = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_goods = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t m_grade = 1;
    std::uint16_t m_amount = 0;
    std::uint8_t m_count = 0;
    std::uint8_t m_flags = kFree;
    CTownNavigator m_navigator;
    // Not saved: worked out again on demand.
    mutable SShipFigures m_figures;
    mutable SLeg m_leg;
    mutable bool m_legKnown = false;
};

// A fleet the ocean scene shows, with its side and the tactics of its commander.
struct SOceanFleetSlot {
    std::uint8_t fleet = static_cast<std::uint8_t>(edition::kFleetNone);
    std::uint8_t side = 5;
    std::uint8_t tacticA = 6;
    std::uint8_t tacticB = 4;

    bool IsPlayerSide() const { return side < 2; }
    bool IsEnemySide() const { return side == 2 || side == 3; }
    bool IsIdle() const { return side == 5; }
};

// What a proxy fleet spent, earned and invested last month and this month.
class CProxyFleetReport {
public:
    enum Value : int {
        kLastExpenses = 0,
        kLastIncome = 1,
        kLastInvestment = 2,
        kExpenses = 3,
        kIncome = 4,
        kInvestment = 5,
    };

    void CloseMonth();
    void Clear() { m_values = {}; }
    std::uint32_t Get(int i) const { return m_values[static_cast<std::size_t>(i)]; }
    // Adds a non-negative amount; a total that would pass the 32-bit field stops at its top.
    void Add(int i, std::int64_t amount);
    // This month's income less its investment and expenses.
    std::int64_t GetProfit() const;
    bool Transfer(CSaveDataFile& file);

private:
    // Last month's expenses, income, investment; then this month's.
    std::array<std::uint32_t, 6> m_values{};
};

class CFleetElement : public CWorldElement {
public:
    // The post-tick check of lost ships; answers whether the game state is still "playing".
    bool CheckLostShips();
    // The steps of the fleet tick, in the order Update runs them.
    void RunMeetings();
    void ApplyStormDamage();
    void FreeGroundedShips();
    void GiveVoyageExperience();
    void ReviveFreeFleets();
    void SettleProxyAccounts(const SCalendar& calendar);
    void ChooseFlagships();
    void RebuildWipedOutFleets();

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Fleet; }
    void Update(const SCalendar& calendar) override;

    CFleet& GetFleet(int i) { return m_fleets[i]; }
    const CFleet& GetFleet(int i) const { return m_fleets[i]; }
    // The fleet record of number n; null outside the table.
    CFleet* GetFleetRecord(int n);
    const CFleet* GetFleetRecord(int n) const;
    CPlayerFleetData& GetPlayerFleetData() { return m_playerFleetData; }
    const CPlayerFleetData& GetPlayerFleetData() const { return m_playerFleetData; }
    SOceanFleetSlot& GetOceanSlot(int i) { return m_oceanSlots[static_cast<std::size_t>(i)]; }
    const SOceanFleetSlot& GetOceanSlot(int i) const {
        return m_oceanSlots[static_cast<std::size_t>(i)];
    }
    // The report of proxy fleet n; null for any other fleet.
    CProxyFleetReport* GetProxyFleetReport(int fleet);

    // In-use fleets of the force, in number order; the count.
    int ListFleetsOfForce(int force, std::span<int> out) const;
    int CountFleetsOfForce(int force) const;
    // The in-use fleet the person commands; the fleet none when none.
    int FindActiveFleetOfCommander(int person) const;
    // Any fleet the person commands; the fleet none when none.
    int FindFleetOfCommander(int person) const;
    using FleetPredicate = std::function<bool(const CFleet&)>;
    // Every fleet for which the predicate holds, in number order; the count.
    int SelectFleets(std::span<int> out, const FleetPredicate& predicate) const;
    // In-use fleets of the force before fleet n; -1 when n is not a fleet.
    int GetOrdinalOfFleet(int n, int force) const;
    // The first proxy fleet free for a new command; the fleet none when none.
    int FindFreeProxyFleet() const;
    void ForgetAllFleets();

    // ---- ocean fleet slots ----
    // The slot holding the fleet; kNoOceanSlot when none.
    int FindOceanSlot(int fleet) const;
    int FindEnemyOceanSlot() const;
    // The fleet of slot i; none when it is empty.
    CFleet* GetOceanSlotFleet(int i);
    bool AreOceanEnemies(int a, int b) const;
    int SetOceanSlot(int i, int fleet, int side);
    void ClearOceanSlot(int i);
    int RemoveFromOcean(int fleet);
    int SetOnlyOceanFleet(int fleet, int side);
    int AddToOcean(int fleet, int side, bool replaceIdle);
    // The base edition's way into the ocean scene: AddToOcean, and when no slot took the fleet,
    // slot 1 with its position track, the other slots left as they are; 0 when that fails too.
    int PutIntoOcean(int fleet, int side);
    int BringIntoBattle(int fleet);

    // The fleets of a collapsing force turn pirate, join a stronger force or are wiped out.
    void ReleaseForceFleets(int force);

private:
    bool Transfer(CSaveDataFile& file);
    // Puts the fleet into slot i on the side with its position track; 0 when it has no ships.
    int PutIntoSlot(int i, int fleet, int side);

    CRecordArray<CFleet, edition::kFleetCount> m_fleets;
    std::array<SOceanFleetSlot, kOceanFleetSlots> m_oceanSlots{};
    CPlayerFleetData m_playerFleetData;
    std::array<CProxyFleetReport, kProxyFleetCount> m_reports{};
};

// The fleet the hero plays with (its number is the hero's).
CFleet* GetHeroFleet();

// The seasonal wind (without its drift) at the position blows against the heading.
bool IsHeadWind(SWorldPoint position, SDirection heading);
// Meeting kinds of an attacker and another fleet: 0 battle between forces at war, 1 pirates, 2
// a wanderer identified, 3 nothing.
int GetMeetingKind(const CFleet& attacker, const CFleet& other);
void AnnounceMeeting(const CFleet& attacker, const CFleet& other, int kind);
// The fleet's force invests against the hero's shares, and its order is 0, 4 or 5.
bool IsHeroShareInvestor(const CFleet& fleet);

// A model ship (100 + type) built in the sea area of the town; any model without a town.
int ChooseShipForTownArea(int town);
// A random fixed ship 100-193 of the type; the ship none when there is none.
int PickTemplateShipOfType(int type);
// The fate of a fleet of a collapsing force of the type: 0 turns pirate, 1 joins one of the
// `candidates` stronger forces (never the leader's fleet), 2 is wiped out.
int ChooseFleetFate(int type, bool commandsLeader, int candidates);
// The ships' tactics (A, B) of a commander's personality.
std::array<std::uint8_t, 2> GetPersonalityTactics(int personality);
// The ten skills of the person who mans the crews of the fleet: its force's leader, or its
// commander without a force; -1 without either.
int FleetCrewSkillSum(int fleet);

}  // namespace nv7
