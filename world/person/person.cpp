/*
 * Holds a person's state and the rules that link its parts. Experience gives levels, a new level
 * raises attributes through RaiseAttributes, and attributes with the level give skills, which
 * mood, equipment and condition then alter. A level-up can raise life, and life falling to zero
 * gives experience, so SetLife and GainExperience can call each other. Ordinary persons read their
 * names from the fixed records on each call, while the player carries his own. Whether a person
 * serves the hero, and where, is looked up in the fleet, ship and force tables each time and not
 * cached here.
 */
#include "world/person/person.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/message_store.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/fixed_person_record.h"
#include "world/presenter.h"
#include "world/save/save_data_file.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"
#include "world/world_services.h"
#include "world/zodiac.h"

namespace nv7 {

namespace {

// Row s names the two attributes that GetBaseSkill adds up for skill s, as indexes into
// kAttributeNames. The rows must keep the order of kSkillNames: skill 5 uses attributes 0 and 1.
constexpr std::array<std::array<int, 2>, kSkillCount> kSkillAttributes{{
    {0, 4},
    {2, 4},
    {1, 4},
    {1, 3},
    {3, 4},
    {0, 1},
    {1, 5},
    {2, 3},
    {3, 5},
    {4, 5},
}};
constexpr std::array<std::string_view, 6> kAttributeNames{"體力", "敏捷", "魅力",
                                                          "智力", "精神", "運氣"};
constexpr std::array<std::string_view, kSkillCount> kSkillNames{
    "生命力", "統率力", "駕駛術", "測量術", "會計術",
    "劍術",   "命中力", "說明力", "謀略術", "觀察力"};
constexpr std::array<std::string_view, kConditionCount> kConditionNames{
    "健康", "疲勞", "輕傷", "重傷", "瀕死", "疾病", "死亡"};
constexpr std::array<std::string_view, kMoodCount> kMoodNames{"高昂", "精神",   "輕鬆",
                                                              "普通", "不高興", "混亂"};
// Indexed by culture and added to the first generic sailor's number; culture 13, for example, gets
// the sailor three after the first. Several cultures share one sailor.
constexpr std::array<int, 21> kCultureSailorOffsets{0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 1,
                                                    1, 2, 3, 4, 4, 5, 6, 7, 8, 8};
// Indexed by hero number. IsInPlayerForce compares with this table, so a wrong entry would cut the
// hero off from his own crew.
constexpr std::array<int, 7> kHeroForces{0, 2, 1, 3, 20, 13, 21};

int LevelOf(std::int32_t experience) {
    // The level is the whole part of the square root of experience / 30, at most 100. For 3000:
    // 3000 / 30 = 100, shifted 6553600, root 2560, and 2560 >> 8 = 10. The division drops its
    // remainder first, so 119 still gives level 1 and 120 gives level 2.
    if (experience <= 0) return 0;
    // Integer square root of (e / 30) << 16, then >> 8: the level with its fraction cut off.
    const std::uint64_t v = static_cast<std::uint64_t>(experience / 30) << 16;
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
    // The floating-point root can land beside the true whole root; the two loops correct it, so a
    // level never depends on rounding.
    while (r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return static_cast<int>(std::min<std::uint64_t>(100, r >> 8));
}

std::int32_t AddCapped(std::int32_t counter, int amount) {
    // Summed in 64 bits so that a large amount cannot overflow before the clamp. A negative amount
    // lowers the counter, but not below 0.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kExperienceCap));
}

// The level-up notices: a sound and a message in town, a rising line elsewhere; the growth
// of each attribute in town.
constexpr int kLevelUpEffect = 1;
constexpr int kLevelUpMessage = 361;
constexpr int kLevelUpLine = 104;
constexpr int kGrowthLine = 362;

// Item kinds a person can equip.
constexpr int kItemWeapon = 2;
constexpr int kItemArmour = 3;
constexpr int kItemEquipment = 4;

std::string TextOf(const std::int8_t* text, std::size_t size) {
    std::size_t n = 0;
    // Stops at the size as well, so a field without a terminator is not read past its end.
    while (n < size && text[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(text), n);
}

// The item record of an item number; none outside the item table.
CItem* ItemRecord(int item) {
    if (item < 0 || item >= edition::kItemCount) return nullptr;
    return &GetItemTable().GetItem(item);
}

// The place of the hero's fleet, from `first` on, whose ship the person captains; none when
// he captains none of them.
int HeroFleetPlaceCaptainedBy(int person, int first) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return kNoShipPlace;
    // Starting at 1 leaves out place 0, which ItemsCountEverywhere needs; the other callers start
    // at 0 and search the whole fleet.
    for (int place = first; place < kFleetShipPlaces; ++place) {
        const CShip* ship = GetShipTable().FindShip(hero->GetShipIndex(place));
        if (ship != nullptr && ship->GetStoredCaptain() == person) return place;
    }
    return kNoShipPlace;
}

}  // namespace

int GetPersonClass(int person) {
    if constexpr (edition::kIsBase) return base::GetPersonClass(person);
    // The two single numbers must be tested before the ranges that contain them: 89 would
    // otherwise fall into class 3 and 197 into class 4.
    if (person == 89) return 6;
    if (person == 197) return 7;
    if (person < 7) return 0;
    if (person < 74) return 1;
    if (person < 87) return 2;
    if (person < 98) return 3;
    if (person < 214) return 4;
    return 5;
}

int base::GetPersonClass(int person) {
    // Tested first for the same reason: 74 lies within the range of class 3 and 178 within that of
    // class 4.
    if (person == 74) return 6;
    if (person == 178) return 7;
    if (person < 4) return 0;
    if (person < 59) return 1;
    if (person < 71) return 2;
    if (person < 79) return 3;
    if (person < 183) return 4;
    return 5;
}

int GetCultureSailor(int culture) {
    if (culture < 0 || culture >= static_cast<int>(kCultureSailorOffsets.size()))
        return edition::kFirstGenericSailor;
    return edition::kFirstGenericSailor + kCultureSailorOffsets[static_cast<std::size_t>(culture)];
}

int HeroForceOf(int hero) {
    if (hero < 0 || hero >= static_cast<int>(kHeroForces.size())) return edition::kForceNone;
    return kHeroForces[static_cast<std::size_t>(hero)];
}

int GetSkillAttribute(int skill, int which) {
    // 7 is no attribute number; GetBaseSkill takes anything above 5 as "no such skill" and answers
    // 0.
    if (skill < 0 || skill >= kSkillCount || which < 0 || which > 1) return 7;
    return kSkillAttributes[static_cast<std::size_t>(skill)][static_cast<std::size_t>(which)];
}

std::string_view GetAttributeName(int attribute) {
    if (attribute < 0 || attribute >= 6) return {};
    return kAttributeNames[static_cast<std::size_t>(attribute)];
}

std::string_view GetSkillName(int skill) {
    if (skill < 0 || skill >= kSkillCount) return {};
    return kSkillNames[static_cast<std::size_t>(skill)];
}

std::string JoinNameParts(std::string_view first, std::string_view middle, std::string_view last) {
    std::string out(first);
    for (std::string_view part : {middle, last}) {
        // Skipping an empty part also skips its separator, so a name without a middle part gets
        // one dot and not two.
        if (part.empty()) continue;
        out += "‧";
        out += part;
    }
    return out;
}

// --- CPerson ---

void CPerson::SetFromFixedRecord(int person) {
    const SFixedPersonRecord r = GetFixedPersonRecord(person);
    m_sex = r.sex;
    m_group = r.group;
    m_personality = r.personality;
    // 13 in the record means that the sign follows from the number: person 30 gets 30 % 12 = 6.
    m_zodiacSign = r.zodiacSign == 13 ? static_cast<std::uint8_t>(person % 12) : r.zodiacSign;
    m_force = r.force;
    for (std::size_t a = 0; a < 6; ++a)
        m_attributes[a] = std::min<std::uint8_t>(r.attributes[a], 100);
    // The minimum is taken while the value is still unsigned. Cast first, a very large figure
    // could turn negative and AddCapped would make it 0 instead of the cap.
    m_firstExperience =
        AddCapped(0, static_cast<int>(std::min<std::uint32_t>(r.firstExperience, kExperienceCap)));
    m_secondExperience =
        AddCapped(0, static_cast<int>(std::min<std::uint32_t>(r.secondExperience, kExperienceCap)));
    // The start state is condition 0 (健康) and mood 3 (普通), the mood that leaves the attributes
    // unchanged.
    m_condition = 0;
    m_mood = 3;
    m_familiarity = 0;
    m_equipment.fill(static_cast<std::uint8_t>(edition::kItemNone));
    m_portrait = r.portrait;
    m_portraitCrop = r.portraitCrop;
    m_fixedValue = r.fixedValue;
    // Comes last, so that the maximum is worked out from the new values and not from those of an
    // earlier game.
    m_life = static_cast<std::int16_t>(GetMaxLife());
}

void CPerson::NewGame(const SGameSeed& seed) {
    (void)seed;
    SetFromFixedRecord(GetIndex());
}

bool CPerson::TransferPersonFields(CSaveDataFile& file) {
    // One routine serves both directions, so the order of its calls is the file layout. "ok &="
    // still makes the call after a failure, which keeps the later fields in step.
    bool ok = true;
    const int itemNone = edition::kItemNone;
    // The groups are only defined here and run further down, because the two editions store them
    // in a different order.
    auto condition = [&] {
        ok &= file.Transfer(m_condition);
        if (file.IsReading()) file.CheckIndex(m_condition, kConditionCount, -1);
    };
    auto mood = [&] {
        ok &= file.Transfer(m_mood);
        if (file.IsReading()) file.CheckIndex(m_mood, kMoodCount, -1);
    };
    auto attributesAndExperience = [&] {
        for (auto& a : m_attributes)
            ok &= file.Transfer(a);
        ok &= file.Transfer(m_firstExperience);
        ok &= file.Transfer(m_secondExperience);
        ok &= file.Transfer(m_life);
    };
    auto equipment = [&] {
        for (auto& e : m_equipment)
            ok &= file.TransferIndex(e, edition::kItemCount, itemNone);
    };
    ok &= file.TransferIndex(m_force, edition::kForceCount, edition::kForceNone);
    if constexpr (edition::kIsBase) {
        attributesAndExperience();
        condition();
        mood();
        ok &= file.Transfer(m_familiarity);
        equipment();
    } else {
        ok &= file.Transfer(m_familiarity);
        // Force and familiarity are through by now. The test rests on who the person is and not on
        // what the file holds, so saving and loading leave at the same point. The skipped fields
        // keep their values from before the load.
        if (!KeepsFullState()) return ok;
        attributesAndExperience();
        condition();
        mood();
        equipment();
    }
    if (file.IsReading()) {
        // Counters beyond their cap would break the level sums; keep them in range.
        m_firstExperience = std::clamp(m_firstExperience, 0, kExperienceCap);
        m_secondExperience = std::clamp(m_secondExperience, 0, kExperienceCap);
        for (auto& a : m_attributes)
            a = std::min<std::uint8_t>(a, 100);
    }
    return ok;
}

bool CPerson::Save(CSaveDataFile& file) {
    return TransferPersonFields(file);
}
bool CPerson::Load(CSaveDataFile& file) {
    return TransferPersonFields(file);
}

// One kept in part (the enhanced edition's persons from 87 on) keeps his force and familiarity,
// enough to serve the hero's force and sit in its posts, but no equipment: he holds no items,
// which a load would lose.
bool CPerson::KeepsFullState() const {
    return IsPlayer() || GetNumber() < edition::kPersonFullSaveLimit;
}

std::string CPerson::GetFirstName() const {
    return std::string(GetFixedPersonRecord(GetIndex()).firstName);
}
std::string CPerson::GetLastName() const {
    return std::string(GetFixedPersonRecord(GetIndex()).lastName);
}
std::string CPerson::GetMiddleName() const {
    return std::string(GetFixedPersonRecord(GetIndex()).middleName);
}

std::string CPerson::GetName() const {
    return GetNumber() < 98 ? GetFullName() : GetFirstName();
}
std::string CPerson::GetFullName() const {
    return JoinNameParts(GetFirstName(), GetMiddleName(), GetLastName());
}
std::string CPerson::GetFirstAndLastName() const {
    return JoinNameParts(GetFirstName(), {}, GetLastName());
}
std::string CPerson::GetFirstAndMiddleName() const {
    const std::string middle = GetMiddleName();
    if (middle.empty()) return GetFirstName();
    return GetFirstName() + "‧" + middle;
}
std::string CPerson::GetSpeakerName() const {
    const int n = GetNumber();
    // The generic sailors share one label as speakers instead of using their own names; the player
    // is exempt whatever his number.
    if (!IsPlayer() && n >= edition::kFirstGenericSailor &&
        n < edition::kFirstGenericSailor + kGenericSailorCount)
        return "水手";
    if (n > 97) return GetFirstName();
    return GetFirstAndLastName();
}

std::string_view CPerson::GetSexName() const {
    return m_sex == 1 ? "女" : "男";
}

std::string_view CPerson::GetConditionName() const {
    return m_condition < kConditionCount ? kConditionNames[m_condition] : std::string_view{};
}
std::string_view CPerson::GetMoodName() const {
    return m_mood < kMoodCount ? kMoodNames[m_mood] : std::string_view{};
}

bool CPerson::SetForce(int force) {
    // kForceNone is accepted beside the valid range, since a person may serve nobody.
    if ((force < 0 || force >= edition::kForceCount) && force != edition::kForceNone) return false;
    m_force = static_cast<std::uint8_t>(force);
    return true;
}

bool CPerson::SetCondition(int condition) {
    if (condition < 0 || condition >= kConditionCount) return false;
    m_condition = static_cast<std::uint8_t>(condition);
    return true;
}

bool CPerson::SetMood(int mood) {
    if (mood < 0 || mood >= kMoodCount) return false;
    m_mood = static_cast<std::uint8_t>(mood);
    return true;
}

void CPerson::SetAttribute(int i, int v) {
    m_attributes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(v, 0, 100));
}

int CPerson::AddAttribute(int i, int delta) {
    const int old = GetAttribute(i);
    // The sum is limited to 0-100, and the result tells whether anything changed: 98 + 5 gives 100
    // and answers 1, while 100 + 5 stays and answers 0. RaiseAttributes uses this to leave out a
    // growth line for a full attribute.
    const int now =
        static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(old) + delta, 0, 100));
    m_attributes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(now);
    return now != old ? 1 : 0;
}

int CPerson::GetMoodAttribute(int i) const {
    const int r = GetAttribute(i);
    // The percentages are cut to whole numbers. In mood 0 a value of 50 becomes 55 for attribute
    // 0, 52 for attributes 1 and 4, and 47 for attribute 3. The result may exceed 100 (100 becomes
    // 110), and the stored attribute is not touched.
    switch (m_mood) {
        case 0:
            if (i == 0) return r * 11 / 10;
            if (i == 1 || i == 4) return r * 105 / 100;
            if (i == 3) return r * 95 / 100;
            break;
        case 1:
            if (i == 0 || i == 4) return r * 105 / 100;
            break;
        case 2:
            if (i == 3) return r * 105 / 100;
            break;
        case 4:
            if (i == 4) return r * 95 / 100;
            break;
        case 5:
            if (i == 0) return r * 95 / 100;
            if (i == 3) return r * 9 / 10;
            break;
        default:
            break;
    }
    return r;
}

int CPerson::GetFirstLevel() const {
    return LevelOf(m_firstExperience);
}
int CPerson::GetSecondLevel() const {
    return LevelOf(m_secondExperience);
}

void CPerson::GainExperience(int first, int second, bool announce) {
    // Each side adds three attributes at most, so six entries are enough. A gain that crosses
    // several levels at once still lists an attribute once; the silent variants below raise once
    // for each level.
    int list[6];
    int count = 0;
    // First experience drives attributes 0-2 and second experience 3-5. A negative amount can
    // lower the level, but no attribute is taken back.
    if (first != 0) {
        const int before = GetFirstLevel();
        m_firstExperience = AddCapped(m_firstExperience, first);
        if (GetFirstLevel() > before)
            for (int a : {0, 1, 2})
                list[count++] = a;
    }
    if (second != 0) {
        const int before = GetSecondLevel();
        m_secondExperience = AddCapped(m_secondExperience, second);
        if (GetSecondLevel() > before)
            for (int a : {3, 4, 5})
                list[count++] = a;
    }
    if (count > 0) RaiseAttributes(list, count, announce);
}

void CPerson::AddFirstExperienceSilent(int amount) {
    if (amount == 0) return;
    const int before = GetFirstLevel();
    m_firstExperience = AddCapped(m_firstExperience, amount);
    static constexpr int kList[3] = {0, 1, 2};
    // One raise for each level crossed: going from 100 to 500 experience leads from level 1 to
    // level 4, hence three raises. The counter has its new value before the loop, as the end
    // condition reads it.
    for (int l = before; l < GetFirstLevel(); ++l)
        RaiseAttributes(kList, 3, false);
}

void CPerson::AddSecondExperienceSilent(int amount) {
    if (amount == 0) return;
    const int before = GetSecondLevel();
    m_secondExperience = AddCapped(m_secondExperience, amount);
    static constexpr int kList[3] = {3, 4, 5};
    for (int l = before; l < GetSecondLevel(); ++l)
        RaiseAttributes(kList, 3, false);
}

void CPerson::AnnounceLevelUp() const {
    const SSceneDesc& scene = GetGameContext().CurrentSceneDesc();
    Presenter& presenter = GetPresenter();
    const std::string name = GetFirstName();
    if (scene.kind == SceneKind::Town) {
        presenter.PlayEffect(kLevelUpEffect, 2, 1);
        const MessageArg args[] = {name};
        presenter.ShowMessageId(kLevelUpMessage, args);
        return;
    }
    const char* text = RingStrings().Format(GetMessageText(kLevelUpLine), name);
    const SRect view = GetGameContext().GetSceneViewRect();
    // The line starts 52 to the left of the middle of the view and 12 above it; in a view from 0
    // to 640 across, x is 320 - 52 = 268.
    presenter.QueueRisingLine(text, (view.left + view.right) / 2 - 52,
                              (view.top + view.bottom) / 2 - 12, 48, 301);
}

void CPerson::RaiseAttributes(const int* list, int count, bool announce) {
    // Only the hero's crew is announced, and never in the middle of a sea battle.
    const bool announcing = announce && IsInPlayerForce() && IsInHeroFleet(GetNumber()) &&
                            !GetGameContext().CurrentSceneDesc().IsBattle();
    const bool inTown = GetGameContext().CurrentSceneDesc().kind == SceneKind::Town;
    if (announcing) AnnounceLevelUp();
    // Measured before any attribute grows, for the comparison at the end.
    const int lifeBefore = GetMaxLife();
    const SZodiacRecord* zodiac = GetZodiacRecord();
    std::string grown;
    for (int k = 0; k < count; ++k) {
        const int a = list[k];
        // Without a zodiac record nothing grows.
        if (zodiac == nullptr) continue;
        const int g = zodiac->GetGrowth(a);
        // If Random(n) yields 0 to n - 1, a growth of 3 gives 0-2 from the halved part plus 0-1,
        // so 0 to 3 points.
        const int d = Random(g + 3) / 2 + Random(2);
        // The order of these tests matters: AddAttribute does the raising inside the condition and
        // so has to stand before the announcement tests. Placed after them, a person who is not
        // announced would not grow at all.
        if (d <= 0 || AddAttribute(a, d) == 0 || !announcing || !inTown) continue;
        grown += RingStrings().Format(GetMessageText(kGrowthLine), GetAttributeName(a),
                                      FullWidthNumber(d));
        grown += '\n';
    }
    if (!grown.empty()) {
        const MessageArg args[] = {grown};
        GetPresenter().ShowMessage("%s", args);
    }
    const int lifeAfter = GetMaxLife();
    // Life rises by as much as its maximum, so a person at 40 of 60 whose maximum becomes 66 goes
    // to 46 and is not healed beyond that.
    if (lifeAfter > lifeBefore) AddLife(lifeAfter - lifeBefore);
}

void CPerson::SetLife(int v) {
    // Only the step from positive life to zero or below counts, so a person who is already down
    // does not get the experience again.
    if (m_life > 0 && v <= 0) {
        m_condition = 4;
        // Runs while m_life still holds the old positive value. A level-up in here may add life
        // through AddLife, which calls SetLife again without meeting the condition above. The
        // store below then overwrites that life, so the person ends at v.
        GainExperience(400, 0, false);
    }
    m_life = static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

void CPerson::AddLife(int delta) {
    const std::int64_t v = static_cast<std::int64_t>(m_life) + delta;
    // Keeps life between 0 and the maximum, while a direct SetLife may also store a negative value
    // or one above the maximum. Even a delta of 0 brings an excess down to the maximum.
    SetLife(static_cast<int>(std::clamp<std::int64_t>(v, 0, GetMaxLife())));
}

void CPerson::SetFamiliarity(int level, bool onlyRaise) {
    // With onlyRaise set, an equal or lower level changes nothing, so an event cannot undo
    // familiarity already gained.
    if (onlyRaise && level <= m_familiarity) return;
    m_familiarity = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
}

bool CPerson::SetEquipment(int slot, int item) {
    if (slot < 0 || slot >= kEquipmentSlots) return false;
    // Emptying a slot is open to everyone; only putting an item in needs a valid item number and a
    // person whose equipment is saved.
    if (item != edition::kItemNone) {
        if (item < 0 || item >= edition::kItemCount) return false;
        if (!KeepsFullState()) return false;
    }
    m_equipment[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(item);
    return true;
}

int CPerson::FindEquipment(int item) const {
    // Asked for kItemNone, this finds the first empty slot.
    for (int s = 0; s < kEquipmentSlots; ++s)
        if (GetEquipment(s) == item) return s;
    return kSlotNone;
}

CItem* CPerson::GetEquippedItem(int slot) const {
    return ItemRecord(GetEquipment(slot));
}

int CPerson::GetEquipmentSlotFor(int item, bool replace) const {
    const CItem* record = ItemRecord(item);
    if (record == nullptr) return kSlotNone;
    const int none = edition::kItemNone;
    const int kind = record->GetKind();
    if (kind == kItemWeapon || kind == kItemArmour) {
        // Weapons (kind 2) belong in slot 0 and armour (kind 3) in slot 1. With replace the slot
        // is given even when it is taken.
        const int slot = kind - kItemWeapon;
        return GetEquipment(slot) == none || replace ? slot : kSlotNone;
    }
    if (kind == kItemEquipment) {
        // General equipment shares slots 2-4. A free one is used first; only when all three are
        // full does replace give up slot 4.
        for (int s = 2; s < kEquipmentSlots; ++s)
            if (GetEquipment(s) == none) return s;
        return replace ? 4 : kSlotNone;
    }
    return kSlotNone;
}

int CPerson::GetBaseSkill(int skill, bool useMood) const {
    const int a = GetSkillAttribute(skill, 0);
    const int b = GetSkillAttribute(skill, 1);
    if (a > 5 || b > 5) return 0;
    const int va = useMood ? GetMoodAttribute(a) : GetAttribute(a);
    const int vb = useMood ? GetMoodAttribute(b) : GetAttribute(b);
    const int l = GetLevel();
    // Multiplied in 64 bits before dividing, to keep precision: attributes 70 and 80 at level 20
    // give 150 * 120 / 150 = 120. Levels above 200 count as 200.
    const std::int64_t value =
        static_cast<std::int64_t>(va + vb) * (l <= 200 ? l + 100 : 300) / 150;
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, kSkillCap));
}

bool CPerson::ItemsCountEverywhere() const {
    // Persons outside the hero's force, and those who command another of its fleets, hold no cabin
    // in his fleet to tie an item to.
    if (IsPlayer() || !IsInPlayerForce() || !IsFreeForPlayer()) return true;
    // For the rest, only the captain of a ship from place 1 on has his items count everywhere.
    return HeroFleetPlaceCaptainedBy(GetNumber(), 1) != kNoShipPlace;
}

int CPerson::GetEquipmentBonus(int skill, int cabinKind, int slot) const {
    const CItem* item = GetEquippedItem(slot);
    if (item == nullptr) return 0;
    const int kind = item->GetKind();
    // Weapons and armour serve skill 5 in any cabin, so they are settled before the cabin tests.
    if (skill == 5 && (kind == kItemWeapon || kind == kItemArmour)) return item->GetEffectValue();
    const int related = item->GetRelatedPost();
    const SCabinKind* cabin = GetCabinKind(related);
    // Any other item helps only the skill that its own cabin kind works with.
    if (related == kCabinNone || cabin == nullptr || cabin->skill != skill) return 0;
    // The base edition counts a cabin's item only in its own cabin; here it also counts in the
    // captain's cabin and, for some, everywhere.
    const bool anywhere = !edition::kIsBase && (cabinKind == 5 || ItemsCountEverywhere());
    if (!anywhere && related != cabinKind) return 0;
    return item->GetEffectValue();
}

int CPerson::GetTotalEquipmentBonus(int skill, int cabinKind) const {
    std::int64_t sum = 0;
    for (int s = 0; s < kEquipmentSlots; ++s)
        sum += GetEquipmentBonus(skill, cabinKind, s);
    return static_cast<int>(std::clamp<std::int64_t>(sum, -100000, 100000));
}

int CPerson::GetSkillInCabin(int skill, int cabinKind) const {
    // The bonus is added before the condition cuts the sum, so equipment suffers with the person.
    // A sum of 120 becomes 114 in condition 1 or 2, 60 in condition 3, 12 in condition 4 and 72 in
    // condition 5.
    std::int64_t v = static_cast<std::int64_t>(GetTotalEquipmentBonus(skill, cabinKind)) +
                     GetBaseSkill(skill, true);
    switch (m_condition) {
        case 1:
        case 2:
            v = v * 19 / 20;
            break;
        case 3:
            v = v / 2;
            break;
        case 4:
            v = v / 10;
            break;
        case 5:
            v = v * 3 / 5;
            break;
        default:
            break;
    }
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, kSkillCap));
}

int CPerson::GetSkill(int skill) const {
    // Someone outside the hero's force has no cabin in his fleet, so the fleet data is not asked
    // about him.
    int cabin = kCabinNone;
    if (IsInPlayerForce())
        cabin = GetFleetTable().GetPlayerFleetData().GetCabinKindOfPerson(GetNumber());
    return GetSkillInCabin(skill, cabin);
}

bool CPerson::IsQualifiedForCabin(int kind) const {
    // Slot -1 takes no item out of the reckoning.
    return QualifiesWithoutEquipment(kind, -1);
}

bool CPerson::QualifiesWithoutEquipment(int kind, int slot) const {
    const SCabinKind* cabin = GetCabinKind(kind);
    if (cabin == nullptr) return false;
    if (cabin->skill == kCabinNoSkill) return true;
    std::int64_t required = cabin->requiredValue;
    // The item's bonus is put on the requirement instead of being taken off the skill. For a
    // healthy person with skill 100 and a requirement of 80, an item worth 15 may go (95 needed),
    // but one worth 25 may not (105 needed).
    if (slot >= 0 && slot < kEquipmentSlots)
        required += GetEquipmentBonus(cabin->skill, kind, slot);
    return GetSkillInCabin(cabin->skill, kind) >= required;
}

bool CPerson::IsInPlayerForce() const {
    return m_force == HeroForceOf(GetGameContext().CurrentHero());
}

bool CPerson::IsFreeForPlayer() const {
    if (!IsInPlayerForce()) return false;
    const CFleetElement& fleets = GetFleetTable();
    // A person who commands another fleet of the hero's force is bound to it; commanding the
    // hero's own fleet does not count.
    for (int f = 0; f < edition::kFleetCount; ++f) {
        const CFleet& fleet = fleets.GetFleet(f);
        if (fleet.IsInUse() && !fleet.IsHeroFleet() && fleet.IsHeroForceFleet() &&
            fleet.GetCommanderIndex() == GetNumber())
            return false;
    }
    return true;
}

const SZodiacRecord* CPerson::GetZodiacRecord() const {
    return nv7::GetZodiacRecord(GetZodiacSign());
}

bool CPerson::IsOrdinaryCrew() const {
    const int n = GetNumber();
    return n != 27 && n != 32 && n != 34 && n != 38;
}

std::string CPerson::GetTitle(bool longForm) const {
    const int number = GetNumber();
    if (m_force == edition::kForceNone) return {};
    const CForce* force = GetForceTable().GetForceRecord(m_force);
    // The highest rank is tested first: leader of the force, then fleet commander, then a post
    // with the hero, then ship's captain. Someone with several of these gets the first that
    // applies.
    if (force != nullptr && force->GetLeaderIndex() == number) return "總司令";
    if (const CFleet* fleet = GetFleetTable().GetFleetRecord(FindFleetCommandedBy(number)))
        return longForm ? fleet->GetName() + "提督" : fleet->GetName();
    if (!IsInPlayerForce()) return {};
    const int post = GetFleetTable().GetPlayerFleetData().GetShipPostOfPerson(number);
    // A captain's post goes on to the ship below, because his title names the ship or its place.
    if (post != kNoShipPost && post != kPostCaptain) return GetShipPostName(post);
    const CShip* ship = GetShipTable().FindShip(GetShipTable().FindShipByCaptain(number));
    if (ship == nullptr) return {};
    if (longForm) return ship->GetShipName() + "艦長";
    // The short form depends on a place in the hero's fleet, so a captain whose ship lies
    // elsewhere has only the long title. Places count from 0 but are shown from 1.
    const int place = HeroFleetPlaceCaptainedBy(number, 0);
    if (place == kNoShipPlace) return {};
    return std::string(FullWidthNumber(place + 1)) + "號艦";
}

int FindFleetCommandedBy(int person) {
    return GetFleetTable().FindActiveFleetOfCommander(person);
}

bool IsInHeroFleet(int person) {
    // Holding a post is enough, and so is captaining one of the ships; captains are looked up
    // through the ships because they need not appear among the posts.
    return GetFleetTable().GetPlayerFleetData().FindPersonSlot(person) != kNoPostSlot ||
           HeroFleetPlaceCaptainedBy(person, 0) != kNoShipPlace;
}

std::pair<int, int> CPerson::GetPortraitCrop() const {
    static constexpr std::array<std::pair<int, int>, 7> kCrops{
        {{24, 0}, {40, 0}, {56, 0}, {40, 16}, {40, 8}, {36, 0}, {52, 8}}};
    // A crop number past the table falls back to (40, 0).
    return m_portraitCrop < kCrops.size() ? kCrops[m_portraitCrop] : std::pair{40, 0};
}

// --- CPlayerPerson ---

template <std::size_t N>
bool CPlayerPerson::SetText(std::array<std::int8_t, N>& to, std::string_view text) {
    // A text that is too long is refused and the old one stays; nothing is cut. One byte is kept
    // for the terminator. The text must not point into the field itself, as the field is zeroed
    // before the copy.
    if (text.size() > N - 1) return false;
    to.fill(0);
    std::memcpy(to.data(), text.data(), text.size());
    return true;
}

bool CPlayerPerson::SetFirstName(std::string_view text) {
    return SetText(m_firstName, text);
}
bool CPlayerPerson::SetLastName(std::string_view text) {
    return SetText(m_lastName, text);
}
bool CPlayerPerson::SetMiddleName(std::string_view text) {
    return SetText(m_middleName, text);
}
bool CPlayerPerson::SetForceName(std::string_view text) {
    return SetText(m_forceName, text);
}

void CPlayerPerson::NewGame(const SGameSeed& seed) {
    // The player takes the record of the chosen hero, not the one of his own index; the names
    // copied below come from the seed.
    SetFromFixedRecord(seed.hero);
    auto copy = [](auto& to, const auto& from) {
        to.fill(0);
        // Stops one element before the end, so the zero from the fill remains as terminator and a
        // longer name is cut.
        for (std::size_t i = 0; i + 1 < to.size() && i < from.size() && from[i] != '\0'; ++i)
            to[i] = static_cast<std::int8_t>(from[i]);
    };
    copy(m_firstName, seed.firstName);
    copy(m_lastName, seed.lastName);
    copy(m_middleName, seed.middleName);
    copy(m_forceName, seed.forceName);
    // Month and day count from 0, hence the limits 11 and 30.
    m_birthMonth = static_cast<std::uint8_t>(std::clamp(seed.birthMonth, 0, 11));
    m_birthDay = static_cast<std::uint8_t>(std::clamp(seed.birthDay, 0, 30));
    m_playerFlags = 0;
    m_waterShare = 50;
    m_treasureMapTarget = static_cast<std::uint8_t>(edition::kItemNone);
}

void CPlayerPerson::SetWaterShare(int percent) {
    m_waterShare = static_cast<std::uint8_t>(std::clamp(percent, kMinWaterShare, kMaxWaterShare));
}

bool CPlayerPerson::Transfer(CSaveDataFile& file) {
    // The shared person fields come first in the file and the player's own follow; the force name
    // stands after the birth date, apart from the other names.
    bool ok = TransferPersonFields(file);
    for (auto* text : {&m_firstName, &m_lastName, &m_middleName})
        for (auto& c : *text)
            ok &= file.Transfer(c);
    ok &= file.Transfer(m_birthMonth);
    ok &= file.Transfer(m_birthDay);
    for (auto& c : m_forceName)
        ok &= file.Transfer(c);
    ok &= file.Transfer(m_playerFlags);
    ok &= file.Transfer(m_waterShare);
    ok &= file.TransferIndex(m_treasureMapTarget, edition::kItemCount, edition::kItemNone);
    if (file.IsReading()) {
        // Names are read as fixed fields; keep them terminated whatever the file held.
        m_firstName.back() = 0;
        m_lastName.back() = 0;
        m_middleName.back() = 0;
        m_forceName.back() = 0;
    }
    return ok;
}

bool CPlayerPerson::Save(CSaveDataFile& file) {
    return Transfer(file);
}
bool CPlayerPerson::Load(CSaveDataFile& file) {
    return Transfer(file);
}

int CPlayerPerson::GetZodiacSign() const {
    // Worked out from the birth date on each call, so the sign taken over from the hero's fixed
    // record has no effect here.
    return GetZodiacSignOfDate(m_birthMonth, m_birthDay);
}

std::string CPlayerPerson::GetFirstName() const {
    return TextOf(m_firstName.data(), 17);
}
std::string CPlayerPerson::GetLastName() const {
    return TextOf(m_lastName.data(), 17);
}
std::string CPlayerPerson::GetMiddleName() const {
    return TextOf(m_middleName.data(), 17);
}
std::string CPlayerPerson::GetForceName() const {
    return TextOf(m_forceName.data(), 19);
}

int CPlayerPerson::GetLetterHeld() const {
    // Bit 1 stands for letter 1 and bit 0 for letter 0. If both were set, letter 1 would win; 2
    // means that neither is held.
    if (m_playerFlags & 2u) return 1;
    if (m_playerFlags & 1u) return 0;
    return 2;
}

void CPlayerPerson::SetLetterHeld(int letter) {
    // Both bits are cleared first, so at most one letter is held afterwards. Any value other than
    // 0 or 1 leaves none, and the higher flag bits are kept.
    m_playerFlags &= ~3u;
    if (letter == 0) m_playerFlags |= 1u;
    if (letter == 1) m_playerFlags |= 2u;
}

}  // namespace nv7
