/*
 * Works out a message number from a person's state and fetches its text. PostedRemarkMessage
 * settles the talk mode first and otherwise leaves the choice to NormalRemark, which tries
 * condition, then mood, then post and room, and stops at the first that decides. The numbers are
 * computed from the first line of a block plus an offset, so the constants here must agree with
 * the order of the lines in the message store. kNoLine passes through each step and becomes a null
 * text at the end.
 */
#include "screens/posted_remark.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>

#include "core/message_store.h"
#include "ui/figures/character.h"
#include "ui/text/message_window.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kNoLine = -1;
constexpr int kCook = 27;
constexpr int kCollector = 30;
constexpr int kNoPost = 17;
constexpr int kGalley = 15;
constexpr int kSingleRoom = 12;
constexpr int kRecreationRoom = 16;
constexpr int kStateBlocks = 1588;
constexpr int kStateBlockSize = 17;
constexpr int kHeroLineOffset = 9;
constexpr int kCookLineOffset = 16;
// The resting lines hold one line for each of persons 0-39.
constexpr int kRestingLines = 40;

struct SVariantLines {
    int heroPosts;       // posts 0-9
    int heroChaplain;    // post 10, heroes 0-4 then hero 6
    int heroLaterPosts;  // posts 11-15
    int otherPosts;      // posts 1-15 by personality
    int resting;         // own lines of persons 0-39
    int collector;       // person 30 while item 20 is in the store
    int cookInGalley;
};
// The first row is for ordinary times, the second for battle. The post blocks adjoin: 70 lines
// from 2971, 6 from 3041, 35 from 3047 and 135 from 3082 end just before 3217, where the battle
// row starts.
constexpr std::array<SVariantLines, 2> kVariants{{
    {2971, 3041, 3047, 3082, 2891, 2930, 1586},
    {3217, 3287, 3293, 3328, 2931, 2970, 1587},
}};

bool InBattle() {
    return GetGameContext().CurrentSceneDesc().IsBattle();
}

bool IsHero(int person) {
    // The range is tested as well as the class because the number is then used as an offset into
    // blocks of seven lines.
    return GetPersonClass(person) == 0 && person >= 0 && person < edition::kHeroCount;
}

int RestingLine(int person, const SVariantLines& v) {
    // Tested before the block, so person 30 gets his ordinary line, resting + 30, only while item
    // 20 is not in the store.
    if (person == kCollector && IsItem20InStore()) return v.collector;
    if (person < 0 || person >= kRestingLines) return kNoLine;
    return v.resting + person;
}

// The line of a 17-line block for the person: hero, the cook, or by personality.
int BlockLine(int first, const CPerson& p) {
    const int n = p.GetNumber();
    if (IsHero(n)) {
        std::array<int, edition::kHeroCount> heroes{};
        for (int h = 0; h < edition::kHeroCount; ++h)
            heroes[static_cast<std::size_t>(h)] = first + kHeroLineOffset + h;
        return PickMessageForHeroNumber(heroes, n);
    }
    if (n == kCook) return first + kCookLineOffset;
    if (p.GetPersonality() < 0 || p.GetPersonality() > 8) return kNoLine;
    std::array<int, 9> lines{};
    for (int i = 0; i < 9; ++i)
        lines[static_cast<std::size_t>(i)] = first + i;
    return PickMessageForSpeaker(&p, lines);
}

// Conditions use blocks 0-3 and moods 4-6. Block 6 runs from 1690 to 1706, so a further block
// would run into the complaint lines that start at 1707.
int StateBlock(int block) {
    return kStateBlocks + kStateBlockSize * block;
}

int ConditionBlock(int condition) {
    switch (condition) {
        case 1:
            return 0;
        case 2:
        case 3:
            return 1;
        case 5:
            return 2;
        case 4:
            return 3;
        default:
            return kNoLine;
    }
}

int MoodBlock(int mood) {
    switch (mood) {
        case 0:
            return 4;
        case 4:
            return 5;
        case 5:
            return 6;
        default:
            return kNoLine;
    }
}

// Lines go by post and then by hero: outside battle, hero 2 at post 3 gets 2971 + 21 + 2 = 2994.
int HeroPostLine(int hero, int post, const SVariantLines& v) {
    if (post >= 0 && post <= 9) return v.heroPosts + 7 * post + hero;
    if (post == 10) {
        // Hero 5 has no chaplain's line of his own: the table falls back to hero 0's.
        const std::array<int, edition::kHeroCount> chaplain{v.heroChaplain,     v.heroChaplain + 1,
                                                            v.heroChaplain + 2, v.heroChaplain + 3,
                                                            v.heroChaplain + 4, -1,
                                                            v.heroChaplain + 5};
        return PickMessageForHeroNumber(chaplain, hero);
    }
    if (post >= 11 && post <= 15) return v.heroLaterPosts + 7 * (post - 11) + hero;
    return kNoLine;
}

int NormalRemark(const CPerson& p) {
    const int n = p.GetNumber();
    // A condition other than 0 settles the remark even when it has no block; mood and post are
    // then not looked at.
    if (const int block = ConditionBlock(p.GetCondition()); p.GetCondition() != 0)
        return block == kNoLine ? kNoLine : BlockLine(StateBlock(block), p);
    // Unlike a condition, a mood without a block does not end the choice, and the post and room
    // decide.
    if (const int block = MoodBlock(p.GetMood()); block != kNoLine)
        return BlockLine(StateBlock(block), p);
    const SVariantLines& v = kVariants[InBattle() ? 1 : 0];
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int post = data.GetShipPostOfPerson(n);
    const int room = data.GetCabinKindOfPerson(n);
    const bool resting = room == kSingleRoom || room == kRecreationRoom;
    if (IsHero(n)) {
        if (post != kNoPost) return HeroPostLine(n, post, v);
        return resting ? RestingLine(n, v) : kNoLine;
    }
    // Must come before the general post case, which would give the cook a line by his personality
    // instead.
    if (n == kCook && post != kNoPost && room == kGalley) return v.cookInGalley;
    if (post != kNoPost) {
        if (post < 1 || post > 15 || p.GetPersonality() < 0 || p.GetPersonality() > 8)
            return kNoLine;
        // Nine lines for each post from 1: outside battle, post 4 with personality 2 gives 3082 +
        // 27 + 2 = 3111.
        return v.otherPosts + 9 * (post - 1) + p.GetPersonality();
    }
    return resting ? RestingLine(n, v) : kNoLine;
}

}  // namespace

int ComplaintMessage(int person) {
    switch (person) {
        case 9:
            return 1712;
        case 14:
            return 1710;
        case 17:
            return 1708;
        case 18:
            return 1707;
        case 23:
            return 1711;
        case 25:
            return 1709;
        case 34:
            return 1714;
        case 37:
            return 1713;
        default:
            return kNoLine;
    }
}

int PostedRemarkMessage(int person, int talkMode) {
    const CPerson* p = GetPersonTable().GetPersonRecord(person);
    if (p == nullptr) return kNoLine;
    // In this mode the resting line is taken whatever the person's condition, mood, post or room.
    if (talkMode == kTalkComplaintShow) return RestingLine(person, kVariants[InBattle() ? 1 : 0]);
    if (talkMode == kTalkAfterComplaints && ComplaintMessage(person) != kNoLine)
        return ComplaintMessage(person);
    return NormalRemark(*p);
}

const char* PostedRemark(int person, int talkMode) {
    const int id = PostedRemarkMessage(person, talkMode);
    return id == kNoLine ? nullptr : GetMessageText(id);
}

}  // namespace nv7

#endif
