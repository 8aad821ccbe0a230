/*
 * Runs menus on the headless display and checks their layout, look, focus and answers. A run call
 * returns when its menu ends, so input and frame scripts are set up before it, timed from Now().
 * Watch copies the entries and the focus from inside the first frame, for checks after the call.
 * The answer is an index into the caller's array, or -1 when nothing could be shown or the game
 * quit.
 */
#include "ui/views/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/golden_frame.h"
#include "ui/box_packs_fixture.h"
#include "ui/effects_fixture.h"

namespace nv7 {
namespace {

using platform::Key;
using K = platform::ScriptedInputKind;

struct Entry {
    int id;
    SRect rect;
    bool operator==(const Entry&) const = default;
};

class MenuTest : public test::EffectsTest {
protected:
    void SetUp() override {
        test::WriteInfoBox(folder.Game());
        test::EffectsTest::SetUp();
        // A Quit state ends a menu with -1, so each test starts from Playing.
        SetGameState(GameState::Playing);
    }
    void TearDown() override { test::EffectsTest::TearDown(); }
    // The entries of the running menu, in entry order, as seen in its first frame.
    void Watch() {
        entries.clear();
        // -2 is no entry's index, so a focus that was never seen stands out.
        focus = -2;
        watcher = std::make_unique<test::FrameScript>([this] {
            // Once filled, the list stays as it is through later frames and menus until Watch is
            // called again.
            if (!entries.empty()) return;
            CView* menu = ViewManager().GetFocusChild();
            if (menu == nullptr) return;
            // The children are linked in reverse, so walking back from the tail gives entry order.
            for (CView* c = menu->TailChild(); c != nullptr; c = c->PrevSibling())
                entries.push_back({c->GetId(), dynamic_cast<CRectView*>(c)->GetScreenRect()});
            if (CView* f = menu->GetFocusChild()) focus = f->GetId();
        });
    }
    // Input `dt` ms from now, for menus run one after another.
    static void TapSoon(Key key, std::uint32_t dt = 200) { Tap(Now() + dt, key); }
    static void ClickSoon(SPoint at, std::uint32_t dt = 100) { Click(Now() + dt, at.x, at.y); }

    std::unique_ptr<test::FrameScript> watcher;
    std::vector<Entry> entries;
    int focus = -2;
};

TEST_F(MenuTest, EntriesAreAStaircaseSizedByTheLongestFirstLine) {
    struct Case {
        std::vector<const char*> texts;
        SSize size;
    };
    // The widths fit 6 pixels a byte plus 8: 10 bytes give 68, the minimum of 8 gives 56. Three
    // two-byte characters are 6 bytes, still under the minimum.
    const Case cases[] = {
        {{"abcd", "abcdefghij", "ab"}, {68, 24}},
        {{"ab", "abc", "abcd\nlonger second line"}, {56, 24}},  // at least 8 bytes
        {{"航海", "貿易港", "xy"}, {56, 24}},
    };
    for (const Case& c : cases) {
        Watch();
        TapSoon(Key::Escape);
        EXPECT_EQ(RunStringMenu(c.texts.data(), 3), 2);
        ASSERT_EQ(entries.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const SPoint at = DefaultMenuItemPosition(k, 3, c.size);
            EXPECT_EQ(entries[k], (Entry{k, {at.x, at.y, at.x + c.size.cx, at.y + c.size.cy}}));
        }
    }
    // Each step goes 16 right and 26 down. The three span x 276-364 and y 202-278, whose middle is
    // (320, 240).
    EXPECT_EQ(DefaultMenuItemPosition(0, 3, {56, 24}), (SPoint{276, 202}));
    EXPECT_EQ(DefaultMenuItemPosition(1, 3, {56, 24}), (SPoint{292, 228}));
    EXPECT_EQ(DefaultMenuItemPosition(2, 3, {56, 24}), (SPoint{308, 254}));
}

// Three entries as the player sees them: pieces of the entries' face, captions centred in light
// grey, the focus frame on the first.
TEST_F(MenuTest, ThreeEntriesLookAsTheirGoldenPicture) {
    SKIP_WITHOUT_TYPEFACE();
    constexpr SRect kEntries{276, 202, 364, 278};
    test::Picture565 shot;
    test::FrameScript camera([&] {
        // The width stays 0 until the shot is taken, so one frame is kept, before Escape comes at
        // 300 ms.
        if (Now() >= 200 && shot.width == 0) shot = test::CaptureFrame(sink, &kEntries);
    });
    GetDisplay().GetMouse()->visible = 0;
    const char* texts[] = {"出航", "交易所", "離開"};
    TapSoon(Key::Escape, 300);
    EXPECT_EQ(RunStringMenu(texts, 3), 2);
    EXPECT_TRUE(test::MatchesGolden("menu_three_entries", shot));
}

TEST_F(MenuTest, NullTextsAreLeftOutAndIndexesAreTheArrays) {
    const char* texts[] = {"first", nullptr, "third"};
    // The null takes no place on the screen, so "third" stands at step 1 of 2, yet its answer is
    // array index 2.
    const SPoint second = DefaultMenuItemPosition(1, 2, MenuItemSize(5));
    Watch();
    ClickSoon({second.x + 10, second.y + 10});
    EXPECT_EQ(RunStringMenu(texts, 3), 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].id, 2);
}

TEST_F(MenuTest, CancelKeyChoosesTheLastEntryOnlyWhenItIsEnabled) {
    struct Case {
        bool lastEnabled;
        int expected;
        int cancelSounds;
    };
    // With the last entry enabled, Escape at 200 ms answers 2. Disabled, it does nothing and Enter
    // at 400 ms takes the first entry, 0.
    for (const Case c : {Case{true, 2, 1}, Case{false, 0, 0}}) {
        // The two numbers after the text are the visible and enabled flags.
        const SElementalMenuEntry menu[] = {
            {"one", 1, 1, 0}, {"two", 1, 1, 0}, {"back", 1, c.lastEnabled ? 1 : 0, 0}};
        test::PlayedEffects().clear();
        TapSoon(Key::Escape);
        TapSoon(Key::Enter, 400);  // the focus is on the first entry
        EXPECT_EQ(RunElementalMenu(menu, 3), c.expected);
        const auto sounds =
            std::count_if(test::PlayedEffects().begin(), test::PlayedEffects().end(),
                          [](const test::PlayedEffect& e) { return e.effect == 16; });
        EXPECT_EQ(sounds, c.cancelSounds);
    }
}

TEST_F(MenuTest, YesNoAnswersNoOnEscapeAndRightClickAndYesOnItsEntry) {
    CYesNoMenuData yesNo;
    TapSoon(Key::Escape);
    EXPECT_EQ(RunMenu(yesNo), CYesNoMenuData::kNo);

    // A right click with the pointer at (10, 10), clear of both entries.
    At(Now() + 100, K::MouseMove, Key::Space, 10, 10);
    At(Now() + 150, K::MouseDown, Key::Space, 0, 0, 1);
    At(Now() + 200, K::MouseUp, Key::Space, 0, 0, 1);
    EXPECT_EQ(RunMenu(yesNo), CYesNoMenuData::kNo);

    const SPoint yes = DefaultMenuItemPosition(0, 2, MenuItemSize(2));
    ClickSoon({yes.x + 10, yes.y + 10});
    EXPECT_EQ(RunMenu(yesNo), CYesNoMenuData::kYes);
}

TEST_F(MenuTest, FocusStartsOnTheFirstEnabledEntryInEntryOrder) {
    // Entry 0 is shown but cannot take the focus and entry 1 has no view, so the focus lands on 2
    // and Watch sees three entries.
    const SElementalMenuEntry menu[] = {
        {"off", 1, 0, 0}, {"hidden", 0, 1, 0}, {"on", 1, 1, 0}, {"also", 1, 1, 0}};
    Watch();
    TapSoon(Key::Enter);
    EXPECT_EQ(RunElementalMenu(menu, 4), 2);
    EXPECT_EQ(focus, 2);
    ASSERT_EQ(entries.size(), 3u);
    // A click on the disabled entry chooses nothing.
    const SPoint off = DefaultMenuItemPosition(0, 3, MenuItemSize(8));
    ClickSoon({off.x + 4, off.y + 4});
    // Had the click chosen, the answer would be 0; Escape gives 3, the last entry's array index.
    TapSoon(Key::Escape, 400);
    EXPECT_EQ(RunElementalMenu(menu, 4), 3);
}

// A model may let a click outside the entries choose; the default does not.
TEST_F(MenuTest, ClickOutsideTheEntriesChoosesOnlyWhenTheModelSaysSo) {
    class Clickable final : public CMenuData {
    public:
        int GetCount() override { return 2; }
        const char* GetText(int i) override { return i == 0 ? "a" : "b"; }
        // Without a point the default rule holds. With one, setting *index and returning 1 accepts
        // the click, here as entry 0.
        int GetCancelChoice(const SPoint* point, int* index) override {
            if (point == nullptr) return CMenuData::GetCancelChoice(point, index);
            *index = 0;
            return 1;
        }
    } clickable;
    const char* texts[] = {"a", "b"};
    CStringMenuData plain(texts, 2);
    ClickSoon({20, 20});
    EXPECT_EQ(RunMenu(clickable), 0);
    ClickSoon({20, 20});
    // The click leaves the plain menu open, so something else has to end it.
    TapSoon(Key::Escape, 400);
    const std::uint32_t start = Now();
    EXPECT_EQ(RunMenu(plain), 1);
    EXPECT_GE(Now(), start + 400);  // the click did not end it
}

// An entry array runs as a menu of the game: through the bound menu runner, which sees the
// entries as the array gives them; with nothing to run the runner is not asked.
TEST_F(MenuTest, ElementalMenusRunThroughTheBoundMenuRunner) {
    struct Seen {
        std::vector<int> visible;
        std::vector<int> enabled;
        int cancel;
    };
    // Static storage lets the runner use it without a capture, and is why it is cleared first.
    static std::vector<Seen> seen;
    seen.clear();
    const MenuRunner previous = BindMenuRunner([](CMenuData& menu) {
        Seen s{{}, {}, menu.GetCancelIndex()};
        for (int i = 0; i < menu.GetCount(); ++i) {
            s.visible.push_back(menu.IsVisible(i));
            s.enabled.push_back(menu.IsEnabled(i));
        }
        seen.push_back(s);
        return 0;
    });
    const SElementalMenuEntry menu[] = {
        {"a", 1, 1, 0}, {"b", 0, 1, 0}, {"c", 1, 0, 0}, {"back", 1, 1, 1}};
    TapSoon(Key::Escape);  // a menu on the screen would take it and answer 3
    const int chosen = RunElementalMenu(menu, 4);
    const int none = RunElementalMenu(menu, 0);
    // Restored before the checks, because a failing ASSERT leaves the test at once and the runner
    // would stay bound.
    BindMenuRunner(previous);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(none, -1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].visible, (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(seen[0].enabled, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(seen[0].cancel, 3);
}

TEST_F(MenuTest, NothingToShowOrAQuitGivesMinusOne) {
    const SElementalMenuEntry hidden[] = {{"a", 0, 1, 0}, {"b", 0, 1, 0}};
    EXPECT_EQ(RunElementalMenu(hidden, 2), -1);
    EXPECT_EQ(RunElementalMenu(hidden, 0), -1);
    EXPECT_EQ(RunStringMenu(nullptr, 3), -1);
    // The clock moves with the frames, so this has to stand before the menu below.
    EXPECT_EQ(Now(), 0u);  // nothing was shown
    const char* texts[] = {"a", "b"};
    // No key is pressed, so the change of state alone must end the menu.
    test::FrameScript quitter([] {
        if (Now() >= 200) SetGameState(GameState::Quit);
    });
    EXPECT_EQ(RunStringMenu(texts, 2), -1);
}

}  // namespace
}  // namespace nv7
