#pragma once
// The voyage state that only the hero's fleet has: voyage flags, the sail angle, the seating of
// officers in the cabin positions of the flagship (post slots), the departure from the last
// port, the running sea event, the saved seatings (formations) and the last visit of the deck
// posting screen; with the ship posts' queries (who holds a post, who speaks for it, what skill
// it brings, who gains experience from it), the crew lists and the daily use of water and food.
//
// In the base edition there are no formations and no posting review tick; the record keeps the
// player's route navigator instead.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "edition/edition.h"
#include "world/fleet/player_town_navigator.h"
#include "world/presenter.h"
#include "world/record_table.h"

namespace nv7 {

class CShip;
class CPerson;

inline constexpr int kPostSlotCount = 31;
inline constexpr int kPlayerPostSlot = 14;
// The slot answer for "not seated" or "no such slot", and the cabin kind of a slot the
// flagship does not have.
inline constexpr int kNoPostSlot = 32;
inline constexpr int kNoSuchCabin = 32;
inline constexpr int kFormationCount = 4;
inline constexpr int kSeaEventCount = 26;
inline constexpr int kNoSeaEvent = 27;
inline constexpr int kSeaEventRats = 1;

// The name of sea event 0-25; the fallback for any other number.
const char* GetSeaEventName(int event, const char* fallback);
// Rain, snow and their storms (events 2-5).
bool IsPrecipitationEvent(int event);

// "%s艦隊" with the player's first name.
std::string GetHeroFleetName();

// A person and the cabin kind he works in (24: none).
struct SCrewEntry {
    int person = edition::kPersonNone;
    int kind = 24;
    friend bool operator==(const SCrewEntry&, const SCrewEntry&) = default;
};

// What the daily use of supplies could not be paid from each ship's own stock.
struct SSupplyShortfall {
    int water = 0;
    int food = 0;
};

struct SNoPlayerNavigator {
    bool Save(CSaveDataFile&) const { return true; }
    bool Load(CSaveDataFile&) { return true; }
};
using CPlayerNavigatorPart =
    std::conditional_t<edition::kIsBase, base::CPlayerTownNavigator, SNoPlayerNavigator>;

class CPlayerFleetData : public CRecordBase<ClassCode::PlayerFleetData, 20> {
public:
    // Voyage flag bits.
    enum VoyageFlag : int {
        kHalfSail = 0,
        kStopped = 1,
        kOfficerWounded = 2,
        kStoryBattle = 3,  // a battle the scene or an event asked for
    };
    // Groups of ListCrew, in the order they are listed (bit 4 comes before bit 3).
    enum CrewGroup : int {
        kCrewSeatedPlayer = 0x01,
        kCrewUnseatedPlayer = 0x02,
        kCrewSeated = 0x04,
        kCrewOthers = 0x08,
        kCrewCaptains = 0x10,
    };
    using PostPersons = std::array<int, kPostSlotCount>;

    std::string GetName() const override { return GetHeroFleetName(); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    // Flags.
    int TestFlag(int bit) const { return m_flags & (1 << bit); }
    void SetFlag(int bit, bool on);
    int ToggleFlag(int bit);

    std::uint8_t& GetSailAngle() { return m_sailAngle; }
    void SetSailAngle(std::uint8_t angle) { m_sailAngle = angle; }

    // Post slots: the person seated at each cabin position of the flagship.
    int GetPostPerson(int slot) const;
    // Stores a person or the none person; refuses a slot out of range and a person whose state
    // a save does not keep (he never belongs to the hero's force).
    bool SetPostPerson(int slot, int person);
    void ClearPost(int slot) { SetPostPerson(slot, edition::kPersonNone); }
    // Empties every slot and seats the player in his own.
    void ResetPosts();
    int FindPersonSlot(int person) const;
    // The person and the flagship's cabin kind of a slot; 0 without a flagship.
    int GetSlotEntry(int slot, int& person, int& kind) const;
    int GetCabinKindOfPerson(int person) const;
    int GetShipPostOfPerson(int person) const;
    int FindFreeSlotOfCabinKind(int kind) const;
    bool CanSeat(int slot, int person) const;
    bool IsSeatedInCabinKind(int person, int kind) const;

    // Holders of cabin kinds and ship posts.
    int GetPersonsInCabinKind(int kind, PostPersons& out) const;
    int GetPersonInCabinKind(int kind) const;
    int GetShipPostHolder(int post) const;
    CPerson* GetShipPostHolderRecord(int post) const;
    CPerson* GetPostHolderRecord(int post) const { return GetShipPostHolderRecord(post); }
    int GetRandomShipPostHolder(int post) const;
    // Who speaks for a post: a holder, a neighbouring post's officer or the fleet's sailor.
    int ChooseSpeaker(int post) const;
    CPerson* ChooseSpeakerRecord(int post) const;

    // Skills and experience of posts.
    int GetShipPostSkill(int post, int skill, int fallback) const;
    int GetShipPostAttribute(int post, int attribute) const;
    int GetSailHandlersSkill(int skill) const;
    int GiveShipPostExperience(int post, int first, int second) const;
    int GiveCabinKindExperience(int post, int first, int second) const;
    int GiveSlotExperience(int first, int second) const;

    // Crew lists by CrewGroup bits; each person once. Return the count.
    int ListCrew(int flags, std::vector<int>& persons, std::vector<int>& kinds) const;
    int ListCrewNumbers(int flags, std::vector<int>& persons) const;
    int ListCrewEntries(int flags, std::vector<SCrewEntry>& entries) const;

    // Departure from the last port.
    int GetDepartureTown() const { return m_departureTown; }
    void SetDeparture(int town);
    std::int32_t GetDepartureTick() const { return m_departureTick; }
    void ClearDepartureTick() { m_departureTick = -1; }
    void SetDepartureTickNow();
    std::uint32_t GetDaysSinceDeparture() const;

    // The running sea event.
    int GetSeaEvent() const { return m_seaEvent; }
    std::uint32_t GetSeaEventTick() const { return m_seaEventTick; }
    const char* GetSeaEventName(const char* fallback) const {
        return nv7::GetSeaEventName(m_seaEvent, fallback);
    }
    // Refuses an event outside 0-25.
    bool StartSeaEvent(int event);
    void EndSeaEvent();

    // Saved seatings (the enhanced edition's fleet screen); nothing in the base edition.
    bool HasFormation(int n) const;
    void SaveFormation(int n);
    void ApplyFormation(int n);
    SCrewEntry GetFormationEntry(int n, int slot) const;

    std::uint32_t GetPostingReviewTick() const { return m_reviewTick; }
    void SetPostingReviewTickNow();

    CPlayerNavigatorPart& GetPlayerNavigator() { return m_navigator; }
    const CPlayerNavigatorPart& GetPlayerNavigator() const { return m_navigator; }
    // The player's navigator as the hero's fleet travels by it; none in the enhanced edition,
    // whose hero's fleet travels by its own record's navigator.
    CTownNavigator* GetHeroNavigator();
    const CTownNavigator* GetHeroNavigator() const;

    // The day's water and food for the hero's ships; what could not be paid.
    SSupplyShortfall ConsumeSupplies();

private:
    bool Transfer(CSaveDataFile& file);
    bool TransferPerson(CSaveDataFile& file, std::uint8_t& person);
    void AddCrew(std::vector<SCrewEntry>& entries, std::vector<bool>& listed, int person,
                 int kind) const;

    std::uint8_t m_flags = 0;
    std::uint8_t m_sailAngle = 0;
    std::array<std::uint8_t, kPostSlotCount> m_posts{};
    std::uint8_t m_departureTown = 11;
    std::int32_t m_departureTick = -1;
    std::uint8_t m_seaEvent = kNoSeaEvent;
    std::uint32_t m_seaEventTick = 0;
    // Enhanced edition only: saved neither by nor for the base edition.
    std::array<std::array<SCrewEntry, kPostSlotCount>, kFormationCount> m_formations{};
    std::uint32_t m_reviewTick = 0;
    // Base edition only.
    CPlayerNavigatorPart m_navigator{};
};

// The hero's flagship (the ship in place 0 of the hero's fleet); none when the place is empty.
CShip* GetHeroFlagship();
// Its ship number; the none ship when there is none.
int GetHeroFlagshipNumber();

// The id of a nine-entry line table for a speaker's personality (entry 0 without a speaker);
// a missing entry (-1) falls back to the first present one; -1 when none is. The base edition
// reads the first eight entries only: its speakers have eight personalities.
int PickMessageForSpeaker(const CPerson* speaker, std::span<const int, 9> table);
// The speaker chosen for a ship post says the line of the table picked for him.
void CrewTalkMessageForSpeaker(int post, std::span<const int, 9> table, MessageArgs args);

#if NV7_EDITION == NV7_ENHANCED
// The hero's special item set: seven items from its base (148 for heroes 0-3, 192 for 4-6).
int GetItemSetBase();
int CountItemSetHeld();
bool IsItemSetPieceHeld(int i);
#endif

}  // namespace nv7
