/*
 * Checks the table lookups that lead from a person to a figure, and from a figure and an action to
 * a picture and a list of frames. Special attacks go another way: the number gives a kind, the
 * figure a variant, and the two together select the sequence. Some answers depend on the game,
 * such as person 5's figure on the hero and figure 30's row on item 20, so the tests that need
 * this bind a game context first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/figures/character.h"
#include "world/headless_services.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class FigureTablesTest : public ::testing::Test {
protected:
    // May be called again within a test: emplace ends the earlier scope before it begins the new
    // one, so two bindings never overlap.
    void PlayHero(int hero) {
        context.hero = hero;
        scope.emplace(WorldServices{nullptr, nullptr, &context, nullptr});
    }
    // Declared before the scope, which holds a pointer to it, so that it is destroyed after the
    // scope.
    HeadlessGameContext context;
    std::optional<ScopedWorldServices> scope;
};

TEST_F(FigureTablesTest, PersonsFiguresAndPacks) {
    PlayHero(0);
    struct Case {
        int person, figure;
    };
    // Persons 40, 97, 192 and 201 share figure 47, while 98 and the numbers -1 and 236 all give
    // 55. Person 5 has figure 40 with hero 0 but figure 5 with hero 4, as checked below.
    const Case cases[] = {{0, 0},   {38, 38},  {5, 40},   {39, 39}, {42, 41},  {44, 42},  {45, 43},
                          {52, 44}, {54, 45},  {72, 46},  {89, 52}, {178, 50}, {214, 51}, {40, 47},
                          {97, 47}, {192, 47}, {201, 47}, {98, 55}, {-1, 55},  {236, 55}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPersonFigure(c.person), c.figure) << c.person;
    PlayHero(4);
    EXPECT_EQ(GetPersonFigure(5), 5);
    // The way back does not exist for every figure: 47 is shared by several persons and names none
    // of them, while 52 does lead back to 89.
    for (int figure : {40, 47, 48, 49, 53, 55})
        EXPECT_EQ(GetFigurePerson(figure), kNoPerson) << figure;
    EXPECT_EQ(GetFigurePerson(52), 89);
    // Pairs of figure and file, chosen around the edges: 47 still belongs to file 39 and 48 begins
    // file 40. Numbers outside the figures, 54 and -3, give file 0.
    const std::vector<std::vector<int>> files = {{0, 0},   {38, 38}, {39, 39}, {47, 39}, {48, 40},
                                                 {49, 40}, {50, 41}, {53, 41}, {54, 0},  {-3, 0}};
    for (const auto& f : files)
        EXPECT_EQ(GetFigureFile(f[0]), f[1]) << f[0];
}

TEST_F(FigureTablesTest, ActionPicturesFallBackToActionZero) {
    PlayHero(0);
    struct Case {
        int figure, action, picture, actionAfter;
    };
    // Falling back means the picture of action 0, which need not be picture 0: figure 40 asked for
    // action 20 gets picture 6, and its action becomes 0.
    const Case cases[] = {
        {3, 19, 19, 19},  {3, 21, 19, 21}, {3, 22, 19, 22},  {3, 23, 19, 23},
        {3, 24, 0, 0},    // no attack received on figures 0-38
        {3, 20, 20, 20},  // person 3 has a special attack
        {2, 20, 0, 0},    // person 2 has none
        {40, 20, 6, 0},   // GetFigurePerson(40) is nobody
        {40, 21, 10, 21}, {39, 21, 3, 21}, {41, 24, 17, 24}, {48, 22, 2, 22},
        {49, 0, 3, 0},    {50, 26, 2, 26}, {52, 28, 11, 28}, {53, 5, 12, 0},
    };
    for (const Case& c : cases) {
        // A copy is needed because GetActionPicture takes the action by reference and resets it to
        // 0 when it falls back. Callers have to carry on with the changed value.
        int action = c.action;
        EXPECT_EQ(GetActionPicture(c.figure, action), c.picture) << c.figure << "/" << c.action;
        EXPECT_EQ(action, c.actionAfter) << c.figure << "/" << c.action;
    }
}

TEST_F(FigureTablesTest, Figure30PlaysItsOtherRowWithItem20InStore) {
    PlayHero(0);
    CItem& item = GetItemTable().GetItem(20);
    // The item table is shared state, so the old value is put back at the end. The checks in
    // between are EXPECTs, which let a failing test still reach that line.
    const bool was = item.IsInStore();
    item.SetInStore(false);
    int action = 12;
    EXPECT_EQ(GetActionPicture(30, action), 12);
    EXPECT_EQ(GetActionFrames(30, 12, false).frames.size(), 11u);
    item.SetInStore(true);
    EXPECT_EQ(GetActionPicture(30, action), 21);
    // GetActionPicture looks at the item itself, but GetActionFrames has to be told, so a caller
    // must pass the same state to keep picture and frames together.
    const SActionFrames upgraded = GetActionFrames(30, 12, IsItem20InStore());
    EXPECT_EQ(upgraded.frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 7}));
    EXPECT_EQ(upgraded.runState, kAnimeLoop);
    item.SetInStore(was);
}

TEST_F(FigureTablesTest, SequencesOfTheSpecialActions) {
    struct Case {
        int figure, action;
        std::vector<int> frames;
        int ticks, mode;
    };
    // A repeated number holds that frame longer: figure 12 shows frame 2 for four entries of 3
    // ticks, 12 ticks in all.
    const Case cases[] = {
        {12, 20, {0, 1, 2, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3, kAnimeOnce},
        {17,
         20,
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 13, 14,
          14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 15},
         3,
         kAnimeOnce},
        {43, 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3, kAnimeLoop},
        {45, 23, {0, 1, 2, 3, 4, 5, 10, 11, 11, 12, 12}, 3, kAnimeOnce},
        {53, 7, {0, 1, 2, 3, 4}, 3, kAnimeLoop},
        {3, 18, {2, 3, 4, 3, 2, 1, 0, 1}, 6, kAnimeLoop},
    };
    for (const Case& c : cases) {
        const SActionFrames f = GetActionFrames(c.figure, c.action, false);
        EXPECT_EQ(f.frames, c.frames) << c.figure << "/" << c.action;
        EXPECT_EQ(f.ticksPerFrame, c.ticks);
        EXPECT_EQ(f.runState, c.mode);
    }
    EXPECT_EQ(GetActionFrames(5, 24, false).frames.size(), 31u);
}

TEST_F(FigureTablesTest, SpecialAttackKindsAndTheGivenRows) {
    // Pairs of number and kind. Kind 12 means no special attack, as for 0 and 100.
    const std::vector<std::vector<int>> kinds = {{3, 0},  {25, 0},  {6, 1},  {28, 2},  {31, 3},
                                                 {15, 4}, {23, 5},  {30, 6}, {9, 7},   {17, 8},
                                                 {33, 9}, {37, 10}, {0, 12}, {100, 12}};
    for (const auto& k : kinds)
        EXPECT_EQ(GetSpecialAttackKind(k[0]), k[1]) << k[0];
    EXPECT_TRUE(HasSpecialAttack(37));
    EXPECT_FALSE(HasSpecialAttack(2));
    // Indexed by kind, and used again below for the length of the sequences.
    const int counts[] = {12, 20, 12, 16, 17, 21, 16, 12, 31, 17, 21};
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(GetSpecialAttackFrameCount(kind), counts[kind]);
    EXPECT_EQ(GetSpecialAttackFrameCount(12), 0);
    EXPECT_EQ(GetSpecialAttackFrameCount(-1), 0);
    // Kind 8 has a count of 31 but no rows by variant, so it yields an empty sequence. Figure 17,
    // which is of this kind, gets its 31 frames from GetActionFrames instead.
    EXPECT_TRUE(SpecialAttackSequence(8, 4).empty());
    EXPECT_TRUE(SpecialAttackSequence(12, 4).empty());

    // The rows given are copied as they are.
    struct Row {
        int kind, variant;
        std::vector<int> frames;
    };
    // Kind 3 shows what a variant alters: the first 13 entries are the same in both rows, and the
    // closing 11, 12, 13 of variant 4 become 10, 11, 12 in variant 3.
    const Row given[] = {
        {0, 1, {0, 0, 1, 12, 12, 12, 13, 12, 13, 14, 14, 14}},
        {7, 3, {0, 0, 0, 10, 10, 10, 11, 10, 11, 12, 12, 12}},
        {1, 2, {0, 0, 0, 0, 0, 14, 14, 14, 15, 14, 14, 15, 19, 20, 14, 14, 14, 14, 15, 16}},
        {3, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 11, 12, 13}},
        {6, 4, {0, 0, 0, 0, 0, 12, 12, 11, 11, 11, 12, 11, 11, 12, 13, 13}},
        {10, 0, {0, 1, 2, 3, 4, 31, 32, 33, 34, 34, 35, 34, 34, 36, 36, 37, 38, 37, 38, 39, 39}},
        // Derived by the variant rule: closing frames of variant 2 three higher.
        {4, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 15, 16, 16, 16, 16, 14}},
        {3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 10, 11, 12}},
    };
    for (const Row& r : given) {
        const auto seq = SpecialAttackSequence(r.kind, r.variant);
        EXPECT_EQ(std::vector<int>(seq.begin(), seq.end()), r.frames) << r.kind << "/" << r.variant;
    }
    // A variant may change the frames of a kind but not their number. The condition on kind 8
    // skips its inner loop altogether.
    for (int kind = 0; kind <= 10; ++kind)
        for (int v = 0; kind != 8 && v < 5; ++v)
            EXPECT_EQ(static_cast<int>(SpecialAttackSequence(kind, v).size()), counts[kind]);
    // Pairs of figure and variant, which between them reach all five variants, 0 to 4.
    const std::vector<std::vector<int>> variants = {{39, 0}, {47, 0}, {43, 1},
                                                    {44, 2}, {45, 3}, {3, 4}};
    for (const auto& v : variants)
        EXPECT_EQ(SpecialAttackVariant(v[0]), v[1]);
}

}  // namespace
}  // namespace nv7
