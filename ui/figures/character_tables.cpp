// The figures' built-in tables: persons and figures, pictures of the actions, the frame
// sequences of every action and the duel's special attacks.
#include <algorithm>
#include <array>
#include <vector>

#include "edition/edition.h"
#include "ui/figures/character.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Turns a figure and an action into a picture entry and a timed frame sequence, through fixed
// tables and a few rules for groups of figures. GetActionPicture comes first, because it may
// change the action to 0, and GetActionFrames needs that changed action for its frames to fit the
// sheet. Persons are mapped to figures and back, and the person decides the special attack. The
// receiving figure's sequence is chosen by attack kind and by the figure's variant. The larger
// tables are built on first use and stay unchanged afterwards.
constexpr int kFigure30 = 30;
constexpr int kUpgradeItem = 20;
constexpr int kRatFigure = 53;

struct SActionRow {
    int ticks;
    int mode;
    // Empty for actions 12, 20, 21, 23 and 24, whose frames GetActionFrames supplies. Their mode
    // is still read from the row, and so are the ticks, except for 12, where the figure's own row
    // sets them.
    std::vector<int> frames;
};

// Actions 0-29; rows given by figure or kind are built in GetActionFrames.
const std::array<SActionRow, 30>& ActionTable() {
    static const std::array<SActionRow, 30> table = {{
        {1, kAnimeOnce, {0}},
        {6, kAnimeLoop, {0, 1, 2, 3}},
        {6, kAnimeLoop, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 1}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4}},
        {6, kAnimeLoop, {0, 1, 2, 1}},
        {6, kAnimeLoop, {0, 1, 2, 3, 3, 2, 1}},
        {3, kAnimeLoop, {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6, 6}},
        {4, kAnimeLoop, {0, 1, 2, 3}},
        {4, kAnimeLoop, {0, 1, 2, 3, 4, 3, 2, 1}},
        {4, kAnimeLoop, {0, 1, 2, 3, 4, 5}},
        {6, kAnimeLoop, {}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6, 7}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6, 7, 7}},
        {6, kAnimeLoop, {0, 1, 2, 3, 0, 5, 6}},
        {6, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6}},
        {1, kAnimeLoop, {0}},
        {6, kAnimeLoop, {2, 3, 4, 3, 2, 1, 0, 1}},
        {3, kAnimeLoop, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, kAnimeOnce, {}},
        {3, kAnimeLoop, {}},
        {3, kAnimeOnce, {0, 1, 2, 3, 4, 5, 11, 12, 12, 13, 13}},
        {3, kAnimeOnce, {}},
        {3, kAnimeOnce, {}},
        {4, kAnimeOnce, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 8}},
        {6, kAnimeOnce, {0, 1, 1, 1, 1, 0}},
        {4, kAnimeOnce, {0, 1, 2, 3, 4, 5, 6, 7}},
        {6, kAnimeOnce, {0, 1, 1, 1, 1, 0}},
        {4, kAnimeLoop, {8, 7, 8, 8, 9, 7, 8, 7}},
    }};
    return table;
}

struct SFigureRow {
    int ticks;
    std::vector<int> frames;
};

// Action 12 by figure (rows 0-38) and row 39 for figure 30 with item 20 in store.
const std::array<SFigureRow, 40>& FigureTable() {
    // The row number is the figure number, so a row cannot be moved or inserted. Row 39 does not
    // belong to figure 39: figures above 38 fall back to row 0. Rows 30 and 39 differ in speed as
    // well as frames, 3 ticks against 6, because they go with different pictures.
    static const std::array<SFigureRow, 40> table = {{
        {6, {0, 1, 2, 3, 4}},
        {6, {0, 1, 2, 3}},
        {6, {0, 1, 0, 2}},
        {6, {0, 1, 2, 3, 2, 1, 0, 4, 5, 5}},
        {6, {0, 1, 2, 0, 1, 2, 0, 3, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6}},
        {6, {0, 1, 2, 3, 4}},
        {6, {0, 1, 0, 1, 0, 2, 3, 4, 5, 0}},
        {6, {0, 1, 0, 2}},
        {6, {0, 1, 2, 1}},
        {6, {0, 1, 2, 3, 4, 5}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0, 1, 0, 2}},
        {6, {0, 1, 2, 3, 1}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {6, {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11}},
        {6, {0, 1, 2, 3}},
        {6, {0, 1, 2, 0, 1, 2, 0, 3, 4, 5, 6, 5}},
        {6, {0, 1, 2, 1, 2, 3, 4, 3}},
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0, 1, 0, 2}},
        {6, {0, 1, 1, 1, 0, 0, 1, 1, 2, 3, 0, 4, 5, 6, 7, 6, 7}},
        {6, {0, 1, 0, 1, 2, 3, 4, 5, 4}},
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {6, {0, 1, 0, 2}},
        {6, {0, 1, 2, 3}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0, 0, 1, 2, 3, 2, 4, 5, 6, 7, 6, 8, 8}},
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {6, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2}},
        {6, {0, 1, 2, 5, 0, 1, 2, 5, 3, 4, 5}},
        {3, {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {6, {0, 1, 2, 3, 4, 5, 6, 1, 7}},
        {6, {0, 1, 2, 3, 2, 1}},
        {6, {0, 1, 2, 2, 2, 3, 2, 5, 4, 5, 4, 2, 2}},
        {6, {0, 0, 1, 2, 2, 3, 4}},
        {6, {0, 1, 2, 3, 4, 5, 6, 7, 6, 7}},
    }};
    return table;
}

// Length of the attacking sequence, indexed by kind. The receiving rows in AttackTable have the
// same length as their kind's entry, 12 for kind 0 and 21 for kind 10, so both sides take the same
// number of steps. A length changed on one side must change on the other.
constexpr std::array<int, 11> kSpecialAttackFrames = {12, 20, 12, 16, 17, 21, 16, 12, 31, 17, 21};

// The special-attack table: one block of five variants per kind (kinds 0, 2 and 7 share one;
// kind 8 has none). Rows given are copied as they are; the others follow the variant rule from
// the block's ordinary row (variant 4): the closing frames (9 and up) one higher for variant 1,
// three higher for variant 2, one lower for variant 3; variant 0 is the ordinary row.
struct SAttackBlock {
    // Indexed by variant. An empty row means "derive it", so a kind that has sequences must give
    // at least row 4.
    std::array<std::vector<int>, 5> given;
};

// Works on a copy, so the ordinary row stays usable for the next variant. With a shift of 3, kind
// 3's 8, 11, 12, 13 becomes 8, 14, 15, 16; with -1, kind 5's 10, 9 becomes 9, 8.
std::vector<int> ShiftClosing(const std::vector<int>& row, int by) {
    std::vector<int> out = row;
    for (int& f : out)
        if (f >= 9) f += by;
    return out;
}

const std::array<std::array<std::vector<int>, 5>, 11>& AttackTable() {
    // Built once, on the first call, and kept until the program ends. SpecialAttackSequence relies
    // on this when it returns spans into the rows.
    static const std::array<std::array<std::vector<int>, 5>, 11> table = [] {
        std::array<SAttackBlock, 11> blocks;
        blocks[0].given[0] = {0, 0, 0, 11, 11, 11, 12, 11, 12, 13, 13, 13};
        blocks[0].given[1] = {0, 0, 1, 12, 12, 12, 13, 12, 13, 14, 14, 14};
        blocks[0].given[2] = {0, 0, 0, 14, 14, 14, 15, 14, 15, 16, 16, 16};
        blocks[0].given[3] = {0, 0, 0, 10, 10, 10, 11, 10, 11, 12, 12, 12};
        blocks[0].given[4] = {0, 0, 0, 11, 11, 11, 12, 11, 12, 13, 13, 13};
        // The shift rule cannot produce this row: it has 19 and 20 where the ordinary 12, 12
        // raised by three would give 15, 15.
        blocks[1].given[2] = {0,  0,  0,  0,  0,  14, 14, 14, 15, 14,
                              14, 15, 19, 20, 14, 14, 14, 14, 15, 16};
        blocks[1].given[4] = {0,  0,  0,  0,  0,  11, 11, 11, 12, 11,
                              11, 12, 12, 12, 11, 11, 11, 11, 12, 13};
        blocks[3].given[4] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 11, 12, 13};
        blocks[4].given[4] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 13, 13, 13, 11};
        blocks[5].given[4] = {0,  0,  10, 10, 10, 9,  10, 9,  10, 10, 9,
                              10, 10, 10, 9,  10, 11, 11, 11, 12, 13};
        blocks[6].given[4] = {0, 0, 0, 0, 0, 12, 12, 11, 11, 11, 12, 11, 11, 12, 13, 13};
        blocks[9].given[4] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 13, 13, 13, 11};
        // The one kind where variant 0 differs from variant 4: its later steps use frames from 31
        // up.
        blocks[10].given[0] = {0,  1,  2,  3,  4,  31, 32, 33, 34, 34, 35,
                               34, 34, 36, 36, 37, 38, 37, 38, 39, 39};
        blocks[10].given[4] = {0,  0,  10, 10, 10, 9,  10, 9,  10, 10, 9,
                               10, 10, 10, 9,  10, 11, 11, 11, 12, 13};
        // Kinds 2 and 7 share the block of kind 0.
        blocks[2] = blocks[0];
        // These are copies, so block 0 must be complete by now; a row added to it later would not
        // reach kinds 2 and 7.
        blocks[7] = blocks[0];
        // Indexed by variant. The same offsets appear in actions 21 and 23 of GetActionFrames, so
        // they have to change together.
        constexpr int kShift[5] = {0, 1, 3, -1, 0};
        std::array<std::array<std::vector<int>, 5>, 11> rows;
        for (int kind = 0; kind < 11; ++kind) {
            // Empty for kind 8, which makes its five variants come out empty too.
            const std::vector<int>& ordinary = blocks[kind].given[4];
            for (int v = 0; v < 5; ++v)
                rows[kind][v] = !blocks[kind].given[v].empty() ? blocks[kind].given[v]
                                                               : ShiftClosing(ordinary, kShift[v]);
        }
        return rows;
    }();
    return table;
}

// Gives 0 to n - 1. The clamp comes before the conversion to an unsigned size, where a negative n
// would turn into a huge length.
std::vector<int> Counting(int n) {
    std::vector<int> frames(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        frames[static_cast<std::size_t>(i)] = i;
    return frames;
}

// The attacker's side. Kinds 3, 8 and 10 hold or repeat frames; the others count straight through.
// Kind 12, meaning no special attack, reaches the default case, where a count of 0 gives an empty
// sequence.
std::vector<int> SpecialAttackFrames(int kind) {
    switch (kind) {
        case 3:
            return {0, 1, 2, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        case 8: {
            // 0 to 13, 13 once more, fifteen times 14, then 15: 14 + 1 + 15 + 1 = 31 entries, the
            // count listed for kind 8.
            std::vector<int> frames = Counting(14);
            frames.push_back(13);
            frames.insert(frames.end(), 15, 14);
            frames.push_back(15);
            return frames;
        }
        case 10:
            return {0, 1, 2, 2, 3, 2, 1, 0, 0, 4, 0, 1, 2, 2, 3, 5, 6, 7, 8, 9, 10};
        default:
            return Counting(GetSpecialAttackFrameCount(kind));
    }
}

bool IsOneOf(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsItem20InStore() {
    // Decided at compile time and ahead of the table access, so an edition with 20 items or fewer
    // answers false without asking for an item it does not have.
    if constexpr (kUpgradeItem >= edition::kItemCount) return false;
    return GetItemTable().GetItem(kUpgradeItem).IsInStore();
}

// Figures past 38 share files. The ranges must match those in GetActionPicture, which locates a
// figure inside a shared file by its distance from 39, 48 or 50. A figure outside 0-53, kNoFigure
// included, gives file 0.
int GetFigureFile(int figure) {
    if (figure >= 0 && figure <= 38) return figure;
    if (figure >= 39 && figure <= 47) return 39;
    if (figure >= 48 && figure <= 49) return 40;
    if (figure >= 50 && figure <= 53) return 41;
    return 0;
}

int GetPersonFigure(int person) {
    // Has to precede the 0-38 rule, which would give person 5 figure 5 even while the current hero
    // is 0 to 3.
    if (person == 5) {
        const int hero = GetGameContext().CurrentHero();
        return hero >= 0 && hero <= 3 ? 40 : 5;
    }
    if (person >= 0 && person <= 38) return person;
    static constexpr std::array<std::array<int, 2>, 10> kOwnFigures = {{{39, 39},
                                                                        {42, 41},
                                                                        {44, 42},
                                                                        {45, 43},
                                                                        {52, 44},
                                                                        {54, 45},
                                                                        {72, 46},
                                                                        {89, 52},
                                                                        {178, 50},
                                                                        {214, 51}}};
    // Searched before the range below, because persons such as 42 and 89 also lie in 40-97. Person
    // 42 gets figure 41, while 43 falls through to the shared figure 47.
    for (const auto& [p, figure] : kOwnFigures)
        if (p == person) return figure;
    if ((person >= 40 && person <= 97) || IsOneOf(person, {192, 199, 200, 201})) return 47;
    return kNoFigure;
}

// Not a full inverse of GetPersonFigure. Figure 47 stands for many persons and figure 40 for
// person 5 under some heroes; both give kNoPerson, as do 48, 49 and 53.
int GetFigurePerson(int figure) {
    if (figure >= 0 && figure <= 38) return figure;
    static constexpr std::array<std::array<int, 2>, 10> kPersons = {{{39, 39},
                                                                     {41, 42},
                                                                     {42, 44},
                                                                     {43, 45},
                                                                     {44, 52},
                                                                     {45, 54},
                                                                     {46, 72},
                                                                     {50, 178},
                                                                     {51, 214},
                                                                     {52, 89}}};
    for (const auto& [f, person] : kPersons)
        if (f == figure) return person;
    return kNoPerson;
}

int GetSpecialAttackKind(int person) {
    static constexpr std::array<std::array<int, 2>, 23> kKinds = {
        {{3, 0},  {25, 0}, {5, 1},  {6, 1},  {13, 1}, {28, 2}, {12, 3}, {19, 3},
         {24, 3}, {31, 3}, {10, 4}, {15, 4}, {14, 5}, {18, 5}, {23, 5}, {1, 6},
         {4, 6},  {20, 6}, {30, 6}, {9, 7},  {17, 8}, {33, 9}, {37, 10}}};
    for (const auto& [p, kind] : kKinds)
        if (p == person) return kind;
    return kNoSpecialAttack;
}

bool HasSpecialAttack(int person) {
    return GetSpecialAttackKind(person) != kNoSpecialAttack;
}

int GetSpecialAttackFrameCount(int kind) {
    // Lets kNoSpecialAttack, which is 12, be passed in without reading past the 11 entries.
    if (kind < 0 || kind >= static_cast<int>(kSpecialAttackFrames.size())) return 0;
    return kSpecialAttackFrames[static_cast<std::size_t>(kind)];
}

int GetActionPicture(int figure, int& action) {
    // Actions 22 and 23 borrow the pictures of 19 and 21. The action itself keeps its value, so
    // GetActionFrames still picks their own sequences.
    const int look = action == 22 ? 19 : action == 23 ? 21 : action;
    int picture = -1;
    if (figure >= 0 && figure <= 38) {
        if (look == 21)
            picture = 19;
        else if (look == 20)
            picture = HasSpecialAttack(GetFigurePerson(figure)) ? 20 : -1;
        else if (figure == kFigure30 && look == 12 && IsItem20InStore())
            picture = 21;
        else if (look >= 0 && look <= 23)
            picture = look;
        // Reached by a negative action, by 24 and above, and by 20 when the person has no special
        // attack. Writing 0 back keeps the frame sequence in step with the picture returned.
        if (picture < 0) {
            action = 0;
            return 0;
        }
        return picture;
    }
    int first = 0;
    if (figure >= 39 && figure <= 47) {
        // Six entries per figure: for figure 42 and action 23, look is 21 and picture 4, so the
        // entry is 18 + 4 = 22.
        first = (figure - 39) * 6;
        if (look == 0) picture = 0;
        if (look == 17) picture = 1;
        if (look == 18) picture = 2;
        if (look == 19) picture = 3;
        // The figures listed are those with variants 1 to 3; the rest of the group reuses the
        // picture of action 19.
        if (look == 21) picture = IsOneOf(figure, {40, 42, 43, 44, 45}) ? 4 : 3;
        if (look == 24) picture = 5;
    } else if (figure >= 48 && figure <= 49) {
        first = (figure - 48) * 3;
        if (look == 0) picture = 0;
        if (look == 18) picture = 1;
        if (look == 19) picture = 2;
    } else if (figure >= 50 && figure <= 53) {
        // Four entries per figure: figure 52 with action 27 gives 8 + 3 = 11.
        first = (figure - 50) * 4;
        if (look == 0) picture = 0;
        if (look == 18) picture = 1;
        if (IsOneOf(look, {25, 26, 29})) picture = 2;
        if (IsOneOf(look, {27, 28})) picture = 3;
    }
    // A figure outside 0-53 also ends here, with first still 0, and gets entry 0.
    if (picture < 0) {
        action = 0;
        picture = 0;
    }
    return first + picture;
}

int SpecialAttackVariant(int figure) {
    if (IsOneOf(figure, {39, 41, 46, 47})) return 0;
    if (figure == 43) return 1;
    if (IsOneOf(figure, {40, 42, 44})) return 2;
    if (figure == 45) return 3;
    return 4;
}

std::span<const int> SpecialAttackSequence(int kind, int variant) {
    if (kind < 0 || kind > 10 || kind == 8 || variant < 0 || variant > 4) return {};
    return AttackTable()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(variant)];
}

SActionFrames GetActionFrames(int figure, int action, bool item20InStore) {
    SActionFrames out;
    // Tested before the action is looked at, so figure 53 plays this one loop whatever the action.
    if (figure == kRatFigure) {
        out.ticksPerFrame = 3;
        out.runState = kAnimeLoop;
        out.frames = Counting(5);
        return out;
    }
    // Guards the table index; kNoAction, 31, also lands on 0. This changes a local copy, so the
    // caller's action stays as it was.
    if (action < 0 || action >= static_cast<int>(ActionTable().size())) action = 0;
    const SActionRow& row = ActionTable()[static_cast<std::size_t>(action)];
    out.ticksPerFrame = row.ticks;
    out.runState = row.mode;
    switch (action) {
        case 12: {
            int r = figure >= 0 && figure <= 38 ? figure : 0;
            // The flag must agree with IsItem20InStore, which GetActionPicture asks itself: row 39
            // belongs to picture 21.
            if (figure == kFigure30 && item20InStore) r = 39;
            const SFigureRow& f = FigureTable()[static_cast<std::size_t>(r)];
            out.ticksPerFrame = f.ticks;
            out.frames = f.frames;
            break;
        }
        case 20:
            // The figure number serves as the person number, which holds for 0-38. Higher figures
            // match no person in the kind table and get an empty sequence.
            out.frames = SpecialAttackFrames(GetSpecialAttackKind(figure));
            break;
        case 21: {
            // n is also the first closing frame in action 23: this action plays 0 to n - 1, and
            // the tail there starts at n.
            int n = 11;
            if (IsOneOf(figure, {40, 42, 44})) n = 14;
            if (figure == 43) n = 12;
            if (figure == 45) n = 10;
            out.frames = Counting(n);
            break;
        }
        case 23: {
            // Six opening frames plus five closing ones. Figure 45 plays 0 to 5, then 10, 11, 11,
            // 12, 12; the default tail gives the same frames as action 22.
            out.frames = Counting(6);
            std::vector<int> tail = {11, 12, 12, 13, 13};
            if (IsOneOf(figure, {40, 42, 44})) tail = {14, 15, 15, 16, 16};
            if (figure == 43) tail = {12, 13, 13, 14, 14};
            if (figure == 45) tail = {10, 11, 11, 12, 12};
            out.frames.insert(out.frames.end(), tail.begin(), tail.end());
            break;
        }
        case 24: {
            // Holds frame 0 for six steps, then plays 1 to 17 and the eight below: 6 + 17 + 8 = 31
            // entries.
            out.frames.assign(6, 0);
            for (int i = 1; i <= 17; ++i)
                out.frames.push_back(i);
            for (int f : {18, 19, 18, 19, 20, 21, 22, 23})
                out.frames.push_back(f);
            break;
        }
        default:
            out.frames = row.frames;
            break;
    }
    return out;
}

}  // namespace nv7
