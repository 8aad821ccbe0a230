/*
 * Keeps the part of the hero's voyage that lasts between calls: who sits in which slot, when the
 * last departure and sea event began, and the saved seatings. A slot stores only a person; its
 * cabin kind is asked of the current flagship, so GetSlotEntry joins the two and the seat queries
 * build on it. NewGame sets the starting state, and ApplyFormation reseats people through the same
 * checks that CanSeat offers. Transfer both writes and reads the record, so its order of calls is
 * the layout of the save.
 */
#include "world/fleet/player_fleet_data.h"

#include <algorithm>
#include <array>

#include "world/game_context.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The position is the event number: IsPrecipitationEvent and kSeaEventRats rely on this order, so
// a name can't be moved alone. A list shorter than kSeaEventCount would still compile and leave
// null pointers at its end.
constexpr std::array<const char*, kSeaEventCount> kSeaEventNames{
    "壞血病", "鼠患", "暴風雨", "暴風雪", "雨",   "雪",     "雷",       "霧",     "極光",
    "大墨魚", "怪魚", "鯨魚",   "海豚",   "海怪", "美人魚", "神秘泡沫", "龍捲風", "大漩渦",
    "暗礁",   "流冰", "叛亂",   "混亂",   "漏水", "傳染病", "風平浪靜", "鯊魚"};

constexpr auto kPersonNone = static_cast<std::uint8_t>(edition::kPersonNone);

std::uint32_t WorldTick() {
    return GetWorld().GetTickCount();
}

// The player's navigator of the base edition; the enhanced edition keeps none.
[[maybe_unused]] CTownNavigator* AsTownNavigator(base::CPlayerTownNavigator& navigator) {
    return &navigator;
}
[[maybe_unused]] CTownNavigator* AsTownNavigator(SNoPlayerNavigator&) {
    return nullptr;
}

}  // namespace

CTownNavigator* CPlayerFleetData::GetHeroNavigator() {
    // The type of m_navigator differs by edition, and overload resolution picks the matching
    // helper at compile time.
    return AsTownNavigator(m_navigator);
}

const CTownNavigator* CPlayerFleetData::GetHeroNavigator() const {
    return const_cast<CPlayerFleetData*>(this)->GetHeroNavigator();
}

const char* GetSeaEventName(int event, const char* fallback) {
    // kNoSeaEvent (27) lies past the last name, so a quiet sea gets the fallback.
    if (event < 0 || event >= kSeaEventCount) return fallback;
    return kSeaEventNames[static_cast<std::size_t>(event)];
}

bool IsPrecipitationEvent(int event) {
    return event >= 2 && event <= 5;
}

void CPlayerFleetData::NewGame(const SGameSeed& seed) {
    (void)seed;
    m_flags = 0;
    m_sailAngle = 0;
    m_posts.fill(kPersonNone);
    m_departureTick = -1;
    m_departureTown = 11;
    m_seaEvent = kNoSeaEvent;
    m_seaEventTick = 0;
    for (auto& formation : m_formations)
        formation.fill(SCrewEntry{});
    m_reviewTick = 0;
    m_navigator = CPlayerNavigatorPart{};
    // Must follow the clearing of m_flags, which would wipe it; the flags then start as 1.
    SetFlag(kHalfSail, true);
    // Reads the current hero, so he has to be chosen before NewGame runs.
    ResetPosts();
}

void CPlayerFleetData::SetFlag(int bit, bool on) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    m_flags = static_cast<std::uint8_t>(on ? (m_flags | mask) : (m_flags & ~mask));
}

// Returns the masked bit, not 1: with flags 1, toggling bit 2 gives flags 5 and returns 4;
// toggling it again returns 0.
int CPlayerFleetData::ToggleFlag(int bit) {
    m_flags = static_cast<std::uint8_t>(m_flags ^ (1u << bit));
    return TestFlag(bit);
}

// --- post slots ---

int CPlayerFleetData::GetPostPerson(int slot) const {
    if (slot < 0 || slot >= kPostSlotCount) return edition::kPersonNone;
    return m_posts[static_cast<std::size_t>(slot)];
}

bool CPlayerFleetData::SetPostPerson(int slot, int person) {
    if (slot < 0 || slot >= kPostSlotCount) return false;
    // The none person skips the record test, which is what lets ClearPost empty a slot through
    // this method. An older seat of the same person is not cleared here, so moving him also takes
    // a ClearPost of that slot.
    if (person != edition::kPersonNone && GetPersonTable().GetPersonRecord(person) == nullptr)
        return false;
    m_posts[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(person);
    return true;
}

void CPlayerFleetData::ResetPosts() {
    m_posts.fill(kPersonNone);
    m_posts[kPlayerPostSlot] = static_cast<std::uint8_t>(GetGameContext().CurrentHero());
}

// The none person is turned away first, as he would otherwise match the first empty slot. If a
// person sits in two slots, the lower one is returned.
int CPlayerFleetData::FindPersonSlot(int person) const {
    if (person == edition::kPersonNone) return kNoPostSlot;
    for (int slot = 0; slot < kPostSlotCount; ++slot)
        if (m_posts[static_cast<std::size_t>(slot)] == person) return slot;
    return kNoPostSlot;
}

int CPlayerFleetData::GetSlotEntry(int slot, int& person, int& kind) const {
    const CShip* flagship = GetHeroFlagship();
    // Without a flagship both outputs keep the caller's values, while a bad slot overwrites them;
    // callers that go on after a 0 need their own starting values.
    if (flagship == nullptr) return 0;
    if (slot < 0 || slot >= kPostSlotCount) {
        person = edition::kPersonNone;
        kind = kNoSuchCabin;
        return 0;
    }
    person = m_posts[static_cast<std::size_t>(slot)];
    kind = flagship->GetCabinKind(slot);
    return 1;
}

int CPlayerFleetData::GetCabinKindOfPerson(int person) const {
    int seated = 0;
    int kind = kNoCabinKind;
    // An unseated person gives kNoPostSlot (32), which GetSlotEntry refuses as out of range, so no
    // separate test is needed.
    if (GetSlotEntry(FindPersonSlot(person), seated, kind) == 0) return kNoCabinKind;
    return kind;
}

int CPlayerFleetData::GetShipPostOfPerson(int person) const {
    return CabinKindToShipPost(GetCabinKindOfPerson(person));
}

int CPlayerFleetData::FindFreeSlotOfCabinKind(int kind) const {
    if (kind == kNoCabinKind) return kNoPostSlot;
    for (int slot = 0; slot < kPostSlotCount; ++slot) {
        int person = 0;
        int slotKind = 0;
        // The loop keeps the slot in range, so 0 here can only mean that there is no flagship, and
        // searching on is pointless.
        if (GetSlotEntry(slot, person, slotKind) == 0) return kNoPostSlot;
        if (person == edition::kPersonNone && slotKind == kind) return slot;
    }
    return kNoPostSlot;
}

// Judges the slot and the person's qualification only; whether somebody already sits there is left
// to the caller. The player's own slot takes nobody else, however qualified.
bool CPlayerFleetData::CanSeat(int slot, int person) const {
    const int player = GetGameContext().CurrentHero();
    if (slot == kPlayerPostSlot && person != player) return false;
    int seated = 0;
    int kind = kNoSuchCabin;
    if (GetSlotEntry(slot, seated, kind) == 0 || kind == kNoSuchCabin) return false;
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    return record != nullptr && record->IsQualifiedForCabin(kind);
}

bool CPlayerFleetData::IsSeatedInCabinKind(int person, int kind) const {
    // The seat test matters when kind is kNoCabinKind: GetCabinKindOfPerson gives that for
    // unseated people too, and they would count as a match.
    return FindPersonSlot(person) != kNoPostSlot && GetCabinKindOfPerson(person) == kind;
}

// --- departure, sea event, review tick ---

void CPlayerFleetData::SetDeparture(int town) {
    m_departureTown = static_cast<std::uint8_t>(town);
    SetDepartureTickNow();
}

void CPlayerFleetData::SetDepartureTickNow() {
    m_departureTick = static_cast<std::int32_t>(WorldTick());
}

std::uint32_t CPlayerFleetData::GetDaysSinceDeparture() const {
    // Unsigned subtraction keeps the difference right even if the tick counter wraps. Part days
    // are dropped, and a cleared departure (-1) counts from one tick before tick 0.
    return (WorldTick() - static_cast<std::uint32_t>(m_departureTick)) / kTicksPerDay;
}

bool CPlayerFleetData::StartSeaEvent(int event) {
    if (event < 0 || event >= kSeaEventCount) return false;
    m_seaEvent = static_cast<std::uint8_t>(event);
    m_seaEventTick = WorldTick();
    return true;
}

void CPlayerFleetData::EndSeaEvent() {
    m_seaEvent = kNoSeaEvent;
    // The end is stamped as well, so the tick tells when the present state began, be it an event
    // or a quiet sea.
    m_seaEventTick = WorldTick();
}

void CPlayerFleetData::SetPostingReviewTickNow() {
    m_reviewTick = WorldTick();
}

// --- formations ---

bool CPlayerFleetData::HasFormation(int n) const {
    if (edition::kIsBase || n < 0 || n >= kFormationCount) return false;
    for (const SCrewEntry& entry : m_formations[static_cast<std::size_t>(n)])
        if (entry.person != edition::kPersonNone) return true;
    return false;
}

SCrewEntry CPlayerFleetData::GetFormationEntry(int n, int slot) const {
    if (n < 0 || n >= kFormationCount || slot < 0 || slot >= kPostSlotCount) return {};
    return m_formations[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)];
}

void CPlayerFleetData::SaveFormation(int n) {
    if (edition::kIsBase || n < 0 || n >= kFormationCount) return;
    auto& formation = m_formations[static_cast<std::size_t>(n)];
    for (int slot = 0; slot < kPostSlotCount; ++slot) {
        SCrewEntry entry;
        // An empty slot is stored without its cabin kind. With no flagship every entry becomes
        // blank, replacing what the formation held before.
        if (GetSlotEntry(slot, entry.person, entry.kind) == 0 ||
            entry.person == edition::kPersonNone)
            entry = SCrewEntry{};
        formation[static_cast<std::size_t>(slot)] = entry;
    }
}

void CPlayerFleetData::ApplyFormation(int n) {
    if (edition::kIsBase || n < 0 || n >= kFormationCount) return;
    ResetPosts();
    // ResetPosts has just seated the player; his slot is freed again so that he too returns by his
    // saved entry. A formation with no entries therefore leaves all slots empty.
    ClearPost(kPlayerPostSlot);
    // Only the player and the members of the hero's force who hold no other command may return
    // to their saved seats.
    std::vector<int> crew;
    ListCrewNumbers(kCrewSeatedPlayer | kCrewUnseatedPlayer | kCrewSeated | kCrewOthers, crew);
    for (const SCrewEntry& entry : m_formations[static_cast<std::size_t>(n)]) {
        if (entry.person == edition::kPersonNone) continue;
        if (std::find(crew.begin(), crew.end(), entry.person) == crew.end()) continue;
        // Seats are matched by cabin kind, not slot number, because the flagship may have changed
        // since saving. Each seating fills its slot, so two entries of one kind take, say, slots 3
        // and 7 in turn; an entry with no free match is left unseated.
        const int slot = FindFreeSlotOfCabinKind(entry.kind);
        if (slot != kNoPostSlot && CanSeat(slot, entry.person)) SetPostPerson(slot, entry.person);
    }
}

// --- saved form ---

bool CPlayerFleetData::TransferPerson(CSaveDataFile& file, std::uint8_t& person) {
    return file.TransferIndex(person, edition::kPersonCount, edition::kPersonNone);
}

bool CPlayerFleetData::Transfer(CSaveDataFile& file) {
    bool ok = file.Transfer(m_flags);
    // The call stands before "&& ok" here and below so that it still runs after an earlier
    // failure; the other way round, short-circuiting would skip the remaining fields.
    ok = file.Transfer(m_sailAngle) && ok;
    for (auto& person : m_posts)
        ok = TransferPerson(file, person) && ok;
    ok = file.TransferIndex(m_departureTown, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.Transfer(m_departureTick) && ok;
    ok = file.TransferIndex(m_seaEvent, kSeaEventCount, kNoSeaEvent) && ok;
    ok = file.Transfer(m_seaEventTick) && ok;
    // This is not a template, so both branches must compile in either edition; that is why
    // SNoPlayerNavigator has Save and Load.
    if constexpr (edition::kIsBase) {
        ok = (file.IsWriting() ? m_navigator.Save(file) : m_navigator.Load(file)) && ok;
    } else {
        for (auto& formation : m_formations) {
            for (SCrewEntry& entry : formation) {
                // Entries are ints in memory but bytes in the file, so they pass through local
                // copies; writing these back is what fills the entry on loading.
                auto person = static_cast<std::uint8_t>(entry.person);
                auto kind = static_cast<std::uint8_t>(entry.kind);
                ok = TransferPerson(file, person) && ok;
                ok = file.TransferIndex(kind, kCabinKindCount, kNoCabinKind) && ok;
                entry.person = person;
                entry.kind = kind;
            }
        }
        ok = file.Transfer(m_reviewTick) && ok;
    }
    return ok;
}

// --- the hero's ships and items ---

CShip* GetHeroFlagship() {
    // Looked up afresh on each call, so another ship in place 0 changes the cabin kinds of the
    // slots at once, while the people in them stay as stored.
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return nullptr;
    const int ship = fleet->GetShipIndex(0);
    if (ship == edition::kShipNone) return nullptr;
    return GetShipTable().FindShip(ship);
}

int GetHeroFlagshipNumber() {
    const CShip* flagship = GetHeroFlagship();
    return flagship ? flagship->GetIndex() : edition::kShipNone;
}

std::string GetHeroFleetName() {
    return GetPersonTable().GetPlayerPerson().GetFirstName() + "艦隊";
}

#if NV7_EDITION == NV7_ENHANCED
int GetItemSetBase() {
    return CItemElement::ProofItem(GetGameContext().CurrentHero(), 0);
}

bool IsItemSetPieceHeld(int i) {
    const int item = GetItemSetBase() + i;
    // Both bounds are tested before the item table is read. With a base of 148, piece 6 is item
    // 154.
    if (i < 0 || i >= CItemElement::kProofCount || item >= edition::kItemCount) return false;
    return GetItemTable().GetItem(item).IsInStore();
}

int CountItemSetHeld() {
    int count = 0;
    for (int i = 0; i < CItemElement::kProofCount; ++i)
        count += IsItemSetPieceHeld(i) ? 1 : 0;
    return count;
}
#endif

}  // namespace nv7
