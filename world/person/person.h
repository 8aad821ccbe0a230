#pragma once
// Person records: the plain record of every named character and the player's own record, with
// the rules of attributes, experience, levels, life, condition, mood and skills.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/record_table.h"

namespace nv7 {

inline constexpr int kCabinNone = 24;
inline constexpr int kConditionCount = 7;  // 0 healthy ... 6 dead
inline constexpr int kMoodCount = 6;
inline constexpr int kSkillCount = 10;
inline constexpr int kEquipmentSlots = 5;
inline constexpr int kSlotNone = 6;
inline constexpr std::int32_t kExperienceCap = 300000;
inline constexpr int kSkillCap = 500;

inline constexpr int kGenericSailorCount = 9;

// The class of a person by his number: 0 the heroes, 1 companions, rivals and rulers, 2 pirate
// captains, 3 people of the stories, 4 keepers, sailors, captains and townsfolk, 5 the personages
// of the towns, 6 the missionary, 7 the sea creatures' commander.
int GetPersonClass(int person);
namespace base {
// The base edition's classes: 0-3, 4-58, 59-70, 71-78, 79-182 and 183 on, with persons 74 and 178.
int GetPersonClass(int person);
}  // namespace base
// The generic sailor of a culture's group; the first of them for a culture outside the table.
int GetCultureSailor(int culture);
int HeroForceOf(int hero);
// The pair of attributes a skill is worked from; 7 for a skill or `which` out of range.
int GetSkillAttribute(int skill, int which);
std::string_view GetAttributeName(int attribute);
std::string_view GetSkillName(int skill);
std::string JoinNameParts(std::string_view first, std::string_view middle, std::string_view last);
// The in-use fleet the person commands; the fleet none when none.
int FindFleetCommandedBy(int person);
// He captains one of the ships of the hero's fleet or sits in a post slot of its flagship.
bool IsInHeroFleet(int person);

class CItem;
struct SZodiacRecord;

class CPerson : public CRecordBase<ClassCode::Person, 52> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_condition != 6; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    virtual std::string GetFirstName() const;
    virtual std::string GetLastName() const;
    virtual std::string GetMiddleName() const;
    virtual int GetZodiacSign() const { return m_zodiacSign; }
    virtual bool IsPlayer() const { return false; }

    int GetNumber() const { return GetObjectIndex(); }
    int GetSex() const { return m_sex; }
    std::string_view GetSexName() const;
    int GetGroup() const { return m_group; }
    int GetPersonality() const { return m_personality; }
    // The record of his zodiac sign; none for a sign outside the table.
    const SZodiacRecord* GetZodiacRecord() const;
    // Deck figures, duellists and marksmen are drawn only from ordinary crew.
    bool IsOrdinaryCrew() const;
    int GetForce() const { return m_force; }
    // Refuses a force out of range, and the hero's force for a person whose state a save does
    // not keep. Returns whether the force was stored.
    bool SetForce(int force);
    int GetCondition() const { return m_condition; }
    bool SetCondition(int condition);
    std::string_view GetConditionName() const;
    int GetMood() const { return m_mood; }
    bool SetMood(int mood);
    std::string_view GetMoodName() const;
    int GetAttribute(int i) const { return m_attributes[static_cast<std::size_t>(i)]; }
    void SetAttribute(int i, int v);
    int AddAttribute(int i, int delta);
    int GetMoodAttribute(int i) const;
    std::int32_t GetFirstExperience() const { return m_firstExperience; }
    std::int32_t GetSecondExperience() const { return m_secondExperience; }
    std::int32_t GetTotalExperience() const { return m_firstExperience + m_secondExperience; }
    int GetFirstLevel() const;
    int GetSecondLevel() const;
    int GetLevel() const { return GetFirstLevel() + GetSecondLevel(); }
    void GainExperience(int first, int second, bool announce);
    void GainFirstExperience(int amount, bool announce) { GainExperience(amount, 0, announce); }
    void GainSecondExperience(int amount, bool announce) { GainExperience(0, amount, announce); }
    void AddFirstExperienceSilent(int amount);
    void AddSecondExperienceSilent(int amount);
    void RaiseAttributes(const int* list, int count, bool announce);
    int GetLife() const { return m_life; }
    void SetLife(int v);
    void AddLife(int delta);
    int GetMaxLife() const { return GetBaseSkill(0, false); }
    int GetFamiliarity() const { return m_familiarity; }
    void SetFamiliarity(int level, bool onlyRaise);
    int GetEquipment(int slot) const { return m_equipment[static_cast<std::size_t>(slot)]; }
    // Refuses an item out of the item table and any item for a person whose state a save does
    // not keep. Returns whether the slot was stored.
    bool SetEquipment(int slot, int item);
    // The item record in a slot; none for an empty slot.
    CItem* GetEquippedItem(int slot) const;
    int FindEquipment(int item) const;
    int GetEquipmentSlotFor(int item, bool replace) const;

    int GetBaseSkill(int skill, bool useMood) const;
    int GetEquipmentBonus(int skill, int cabinKind, int slot) const;
    int GetTotalEquipmentBonus(int skill, int cabinKind) const;
    int GetSkillInCabin(int skill, int cabinKind) const;
    int GetSkill(int skill) const;
    bool IsQualifiedForCabin(int kind) const;
    bool QualifiesWithoutEquipment(int kind, int slot) const;
    bool IsInPlayerForce() const;
    // Of the hero's force and in command of none of its other fleets.
    bool IsFreeForPlayer() const;
    // Items count in every cabin for the player, persons outside the hero's force, and those of
    // it who command another fleet or captain a ship of the hero's fleet.
    bool ItemsCountEverywhere() const;
    // Whether a save keeps everything of this person (and so he may join the hero or hold items).
    bool KeepsFullState() const;

    std::string GetFullName() const;
    std::string GetFirstAndLastName() const;
    std::string GetFirstAndMiddleName() const;
    std::string GetSpeakerName() const;
    // Force leader, fleet commander, ship post or captaincy; the long form names fleet and ship.
    std::string GetTitle(bool longForm) const;
    int GetPortraitEntry() const { return m_portrait > 210 ? 170 : m_portrait; }
    // The value the start data gives the person (only a free fleet's commander with 0 comes
    // back to sea on his own).
    std::uint32_t GetFixedValue() const { return m_fixedValue; }
    // Top-left corner of the 80 x 96 part of the bust picture used for the small portrait.
    std::pair<int, int> GetPortraitCrop() const;

protected:
    // The saved fields of a plain person, shared by the player's record.
    bool TransferPersonFields(CSaveDataFile& file);
    void SetFromFixedRecord(int person);
    // The level-up notice for the player's crew, by the scene it happens in.
    void AnnounceLevelUp() const;

    std::uint8_t m_sex = 0;
    std::uint8_t m_group = 0;
    std::uint8_t m_personality = 0;
    std::uint8_t m_zodiacSign = 0;
    std::uint8_t m_force = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_condition = 0;
    std::uint8_t m_mood = 3;
    std::array<std::uint8_t, 6> m_attributes{};
    std::int32_t m_firstExperience = 0;
    std::int32_t m_secondExperience = 0;
    std::int16_t m_life = 0;
    std::uint8_t m_familiarity = 0;
    std::array<std::uint8_t, kEquipmentSlots> m_equipment{};
    std::uint8_t m_portrait = 0;
    std::uint8_t m_portraitCrop = 0;
    std::uint32_t m_fixedValue = 0;
};

class CPlayerPerson : public CPerson {
public:
    ClassCode GetClassCode() const override { return ClassCode::PlayerPerson; }
    bool IsInUse() const override { return true; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    std::string GetFirstName() const override;
    std::string GetLastName() const override;
    std::string GetMiddleName() const override;
    // From the birthday.
    int GetZodiacSign() const override;
    bool IsPlayer() const override { return true; }

    // Each copies the text only when it fits (16 bytes, the force name 18); else false.
    bool SetFirstName(std::string_view text);
    bool SetLastName(std::string_view text);
    bool SetMiddleName(std::string_view text);
    bool SetForceName(std::string_view text);
    std::string GetForceName() const;
    int GetBirthMonth() const { return m_birthMonth; }
    int GetBirthDay() const { return m_birthDay; }
    std::uint32_t GetPlayerFlags() const { return m_playerFlags; }
    void SetPlayerFlags(std::uint32_t flags) { m_playerFlags = flags; }
    int GetLetterHeld() const;
    void SetLetterHeld(int letter);
    // A save may hold any byte here; the share is read within its bounds so the supplies never
    // go negative, and the byte itself is kept so the save round-trips unchanged.
    int GetWaterShare() const {
        return std::clamp<int>(m_waterShare, kMinWaterShare, kMaxWaterShare);
    }
    // The fleet's stores split between water and food: kept within 40-60 percent, so that
    // filling the stores never gives food a negative share.
    void SetWaterShare(int percent);
    static constexpr int kMinWaterShare = 40;
    static constexpr int kMaxWaterShare = 60;
    int GetTreasureMapTarget() const { return m_treasureMapTarget; }
    void SetTreasureMapTarget(int item) { m_treasureMapTarget = static_cast<std::uint8_t>(item); }

private:
    template <std::size_t N>
    static bool SetText(std::array<std::int8_t, N>& to, std::string_view text);
    bool Transfer(CSaveDataFile& file);

    std::array<std::int8_t, 17> m_firstName{};
    std::array<std::int8_t, 17> m_lastName{};
    std::array<std::int8_t, 17> m_middleName{};
    std::uint8_t m_birthMonth = 0;
    std::uint8_t m_birthDay = 0;
    std::array<std::int8_t, 19> m_forceName{};
    std::uint32_t m_playerFlags = 0;
    std::uint8_t m_waterShare = 50;
    std::uint8_t m_treasureMapTarget = static_cast<std::uint8_t>(edition::kItemNone);
};

}  // namespace nv7
