/*
 * Runs pop-up menus modally over a model that supplies the entries. RunMenu walks the model twice,
 * first to count the visible entries and find the longest text, then to build a button for each
 * visible entry under a full-screen view that lives on the stack. Cancelling goes back to the
 * model, whose GetCancelChoice decides whether the menu ends and with which index. A static runner
 * pointer, shared by the whole program, can take the place of RunMenu for calls made through
 * RunGameMenu.
 */
#include "ui/views/menu.h"

#include <algorithm>

#include "core/rect.h"
#include "platform/window.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

namespace {

// Entries are at least this many bytes wide.
constexpr int kMenuMinimumBytes = 8;
constexpr SPoint kStaircase{16, 2};

}  // namespace

// --- models ----------------------------------------------------------------------------------

int CMenuData::GetCancelIndex() {
    // Just the last entry is considered: when it is hidden or disabled, no earlier one takes its
    // place. An empty model gives last = -1 and returns before either query.
    const int last = GetCount() - 1;
    if (last < 0 || !IsVisible(last) || !IsEnabled(last)) return -1;
    return last;
}

SPoint CMenuData::GetItemPosition(int k, int shown, SSize size) {
    return DefaultMenuItemPosition(k, shown, size);
}

int CMenuData::GetCancelChoice(const SPoint* point, int* index) {
    if (point != nullptr) return 0;
    const int cancel = GetCancelIndex();
    if (cancel == -1) return 0;
    *index = cancel;
    return 1;
}

const SElementalMenuEntry& CElementalMenuData::Entry(int i) const {
    // Static, because the returned reference must outlive the call.
    static constexpr SElementalMenuEntry kAbsent{nullptr, 0, 0, 0};
    if (i < 0 || i >= count_) return kAbsent;
    return entries_[i];
}

const char* CStringMenuData::GetText(int i) {
    if (i < 0 || i >= count_) return nullptr;
    return texts_[i];
}

const char* CYesNoMenuData::GetText(int i) {
    if (i == kYes) return "是";
    if (i == kNo) return "否";
    return nullptr;
}

// --- the modal view --------------------------------------------------------------------------

int CMenuBaseView::Press(const SPoint* point) {
    int index = -1;
    // A click comes with its point, for which the default model chooses nothing, so the menu stays
    // open.
    if (data_.GetCancelChoice(point, &index)) EndModal(index);
    return 1;
}

int CMenuBaseView::OnCancel() {
    int index = -1;
    // Without a cancel choice the menu stays open and no effect is played.
    if (!data_.GetCancelChoice(nullptr, &index)) return 0;
    PlayViewEffect(kEffectCancelled);
    EndModal(index);
    return 1;
}

// --- layout ----------------------------------------------------------------------------------

SPoint MenuItemPosition(int k, int n, SSize size, SPoint step) {
    const int width = platform::kClientWidth;
    const int height = platform::kClientHeight;
    // The halved terms centre the whole block and the k terms move along it. With n = 3, size 56 x
    // 24 and step (16, 2) the block is 88 x 76, and item 2 starts 32 right of and 52 below item 0.
    return {k * step.x + (width - size.cx - (n - 1) * step.x) / 2,
            k * (step.y + size.cy) + (height - (n - 1) * step.y - n * size.cy) / 2};
}

SPoint DefaultMenuItemPosition(int k, int n, SSize size) {
    return MenuItemPosition(k, n, size, kStaircase);
}

SSize MenuItemSize(int longest) {
    // A longest text of 3 bytes counts as 8 and gives a width of 6 * 8 + 8 = 56; one of 10 bytes
    // gives 68.
    return {kMenuCell.cx * std::max(longest, kMenuMinimumBytes) + 8, kMenuItemHeight};
}

// --- running ---------------------------------------------------------------------------------

int RunMenu(CMenuData& data) {
    const int count = data.GetCount();
    if (count <= 0) return -1;
    int shown = 0;
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        if (!data.IsVisible(i)) continue;
        ++shown;
        const char* text = data.GetText(i);
        longest = std::max(longest, text != nullptr ? MeasureTextLine(text, nullptr, nullptr) : 0);
    }
    if (shown == 0) return -1;

    CMenuBaseView menu(data);
    menu.Create({0, 0, platform::kClientWidth, platform::kClientHeight}, -1, nullptr);
    const SSize size = MenuItemSize(longest);
    CView* firstEnabled = nullptr;
    int k = 0;
    for (int i = 0; i < count; ++i) {
        if (!data.IsVisible(i)) continue;
        // k ranks the shown entries while i stays the model's index: with entry 1 of 3 hidden,
        // entry 2 takes place 1 but keeps id 2. k advances before Create, so an entry that fails
        // leaves its place empty.
        const SPoint at = data.GetItemPosition(k++, shown, size);
        const bool enabled = data.IsEnabled(i) != 0;
        auto* entry = new CSurfaceSpriteStringButton();
        entry->SetCentred(data.CentersText() != 0);
        if (!entry->Create(kMenuLayer, {at.x, at.y, at.x + size.cx, at.y + size.cy}, i, &menu,
                           data.GetText(i), enabled, &kMenuCell)) {
            // An entry whose surface cannot be made is left out of the menu.
            delete entry;
            continue;
        }
        if (enabled && firstEnabled == nullptr) firstEnabled = entry;
        entry->ActivateView();
    }
    menu.ActivateView();
    // Still null when no enabled entry could be made.
    menu.SetFocus(firstEnabled);
    WaitInputRelease();
    const int result = menu.RunModal(-1);
    menu.DeactivateView();
    // The buttons have the local view as their parent, so they must be gone before it goes out of
    // scope.
    menu.DestroyChildren();
    menu.Detach();
    WaitInputRelease();
    return result;
}

namespace {

MenuRunner& BoundMenuRunner() {
    static MenuRunner runner = nullptr;
    return runner;
}

}  // namespace

MenuRunner BindMenuRunner(MenuRunner runner) {
    MenuRunner previous = BoundMenuRunner();
    BoundMenuRunner() = runner;
    return previous;
}

int RunGameMenu(CMenuData& menu) {
    if (MenuRunner runner = BoundMenuRunner()) return runner(menu);
    return RunMenu(menu);
}

int RunElementalMenu(const SElementalMenuEntry* entries, int count) {
    if (count <= 0) return -1;
    // The model keeps just the pointer, so the array must outlive the run. A null array makes an
    // empty model, for which RunMenu returns -1.
    CElementalMenuData data(entries, count);
    return RunGameMenu(data);
}

int RunStringMenu(const char* const* texts, int count) {
    if (count <= 0) return -1;
    CStringMenuData data(texts, count);
    return RunMenu(data);
}

}  // namespace nv7
