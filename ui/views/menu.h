#pragma once
// Pop-up menus: every choice of the facility and system menus, the script questions and the
// yes/no questions. A menu is a stack of text buttons in the middle of the screen, by default a
// staircase (each entry 16 pixels right of and 2 below the one above), run modally until an
// entry is chosen or the menu is cancelled.
//
// What a menu shows comes from a model, CMenuData: its entries' texts, which are shown, which
// can be chosen, which one the cancel key chooses, where each entry stands. Screens implement it
// or take one of the ready-made models below.

#include <cstdint>

#include "core/rect.h"
#include "ui/views/button.h"

namespace nv7 {

class CMenuData {
public:
    virtual ~CMenuData() = default;

    virtual int GetCount() = 0;
    // A null text shows an empty entry.
    virtual const char* GetText(int i) = 0;
    virtual int IsVisible(int) { return 1; }
    virtual int IsEnabled(int) { return 1; }
    // The entry the cancel key chooses: the last one when it is visible and enabled; else -1.
    virtual int GetCancelIndex();
    virtual int IsCancelEntry(int i) { return i == GetCancelIndex(); }
    // Top-left of the k-th of `shown` shown entries of that size.
    virtual SPoint GetItemPosition(int k, int shown, SSize size);
    // What cancelling chooses: without a point (the cancel key) the cancel index when there is
    // one; a click outside every entry (a point) chooses nothing. 1 with *index set when it
    // chooses.
    virtual int GetCancelChoice(const SPoint* point, int* index);
    // Whether entry texts are centred in their buttons.
    virtual int CentersText() { return 1; }
};

// One entry of an entry array.
struct SElementalMenuEntry {
    const char* text = nullptr;
    std::int32_t visible = 1;
    std::int32_t enabled = 1;
    // Bit 0 marks the cancel entry.
    std::int32_t flags = 0;
};

class CElementalMenuData : public CMenuData {
public:
    CElementalMenuData(const SElementalMenuEntry* entries, int count)
        : entries_(entries), count_(entries != nullptr ? count : 0) {}
    int GetCount() override { return count_; }
    const char* GetText(int i) override { return Entry(i).text; }
    int IsVisible(int i) override { return Entry(i).visible; }
    int IsEnabled(int i) override { return Entry(i).enabled; }
    int IsCancelEntry(int i) override { return Entry(i).flags & 1; }

private:
    // An index outside the array reads an invisible, disabled entry.
    const SElementalMenuEntry& Entry(int i) const;

    const SElementalMenuEntry* entries_;
    int count_;
};

// An array of texts; a null text makes its entry invisible and disabled.
class CStringMenuData : public CMenuData {
public:
    CStringMenuData(const char* const* texts, int count)
        : texts_(texts), count_(texts != nullptr ? count : 0) {}
    int GetCount() override { return count_; }
    const char* GetText(int i) override;
    int IsVisible(int i) override { return GetText(i) != nullptr; }
    int IsEnabled(int i) override { return GetText(i) != nullptr; }

private:
    const char* const* texts_;
    int count_;
};

// 0 "是" (yes) and 1 "否" (no), which as the last entry is the cancel choice.
class CYesNoMenuData : public CMenuData {
public:
    static constexpr int kYes = 0;
    static constexpr int kNo = 1;
    int GetCount() override { return 2; }
    const char* GetText(int i) override;
};

// The full-screen modal view behind a running menu; the entry buttons are its children.
class CMenuBaseView final : public CPushButton {
public:
    explicit CMenuBaseView(CMenuData& data) : data_(data) {}

    // A click outside every entry: the model decides whether it chooses.
    int Press(const SPoint* point) override;
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    void ShowPressed(int) override {}
    int PressOutside() override { return 0; }
    // Cancel, shortcuts and navigation among the entries, as any view.
    int ProcessInput(std::uint32_t buttons) override { return CView::ProcessInput(buttons); }
    int OnCancel() override;

private:
    CMenuData& data_;
};

// Sprite layer and character cell of the entry buttons; entries are 24 pixels high.
inline constexpr std::uint32_t kMenuLayer = 501;
inline constexpr SSize kMenuCell{6, 12};
inline constexpr int kMenuItemHeight = 24;

// The chosen entry's index; the cancel key gives the cancel choice; -1 when nothing is shown
// or the program quits before a choice.
int RunMenu(CMenuData& data);

// The game's menus run through a runner that is RunMenu unless a test binds its own, so that
// the choices can be scripted without a display.
using MenuRunner = int (*)(CMenuData& menu);
// Binds the runner of the game's menus (none: RunMenu); returns the previous one.
MenuRunner BindMenuRunner(MenuRunner runner);
int RunGameMenu(CMenuData& menu);
// A game menu over an entry array: -1 when count <= 0.
int RunElementalMenu(const SElementalMenuEntry* entries, int count);
int RunStringMenu(const char* const* texts, int count);

// Top-left of item k of n equally sized items laid out as a block centred on the screen, each
// step.x to the right of the previous one and step.y below its bottom.
SPoint MenuItemPosition(int k, int n, SSize size, SPoint step);
// The staircase of step (16, 2).
SPoint DefaultMenuItemPosition(int k, int n, SSize size);

// The size of the entries of a menu whose longest shown first line has `longest` bytes.
SSize MenuItemSize(int longest);

}  // namespace nv7
