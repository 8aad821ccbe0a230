#pragma once
// The person list: up to 27 persons as walking figures in a grid of 9 x 3, to pick one (choose
// mode, the grid alone in the middle) or to browse them with the person panel above the grid
// (information mode), sorted by post, level or a skill. An empty list is never shown; a list
// longer than 27 shows its first 27. The caller's array is sorted in place.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "screens/person_information_view.h"
#include "ui/figures/character.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

class CSelectCharaSprite;

// An invisible button over one figure of the grid.
class CPersonInfoButton final : public CPushButton {
public:
    static constexpr int kFirstId = 6;
    void SetOwner(CSelectCharaSprite* owner) { owner_ = owner; }
    void OnHover(int entered) override;

private:
    CSelectCharaSprite* owner_ = nullptr;
};

// The grid: its background, the figures, the selection frame and the buttons.
class CSelectCharaSprite final : public CSurfaceSprite {
public:
    static constexpr int kMaxPersons = 27;
    static constexpr int kTakeId = 2;
    static constexpr int kCancelId = 3;
    static constexpr int kSortId = 4;
    static constexpr int kModeId = 5;
    static constexpr int kSlideFrames = 17;
    static constexpr int kSlideStep = 8;

    ~CSelectCharaSprite() override;
    // The grid's top at `top`, its buttons children of `parent`.
    void Build(std::span<int> persons, int sortKey, bool chooseMode, int top, CView* parent,
               std::uint32_t layer);
    void Release() override;

    void Sort();
    void PlaceFigures();
    // Moves the frame to the entry's button.
    void SelectEntry(int index);
    // One step of the slide: everything moves by dy.
    void MoveBy(int dy);
    void SetChooseMode(bool on);
    // The place of the person in the sorted list, or 0.
    int FindEntry(int person) const;
    // The entry's tip text by the sort key.
    std::string TipText(int index) const;

    int GetCount() const { return static_cast<int>(persons_.size()); }
    int GetPerson(int index) const { return persons_[static_cast<std::size_t>(index)]; }
    int GetSortKey() const { return sortKey_; }
    void SetSortKey(int key) { sortKey_ = key; }
    int GetSelectedIndex() const { return selectedIndex_; }
    bool IsChooseMode() const { return chooseMode_; }
    CSelectSurfaceSprite& GetSelectionFrame() { return selectionFrame_; }
    CView* GetEntryButton(int index) { return buttons_[static_cast<std::size_t>(index)].get(); }
    CSurfaceSpriteStringButton* GetModeButton() { return modeButton_.get(); }
    CSurfaceSpriteStringButton* GetCancelButton() { return cancelButton_.get(); }
    CStandardGraphicalButton* GetTakeButton() { return takeButton_.get(); }

private:
    std::span<int> persons_;
    int sortKey_ = 0;
    int selectedIndex_ = 0;
    CCharacterManager figures_;
    bool chooseMode_ = false;
    CSelectSurfaceSprite selectionFrame_;
    std::array<std::unique_ptr<CPersonInfoButton>, kMaxPersons> buttons_;
    std::unique_ptr<CSurfaceSpriteStringButton> modeButton_;
    std::unique_ptr<CSurfaceSpriteStringButton> sortButton_;
    std::unique_ptr<CSurfaceSpriteStringButton> cancelButton_;
    std::unique_ptr<CStandardGraphicalButton> takeButton_;
};

// The panel with the grid under it.
class CSelectPersonView final : public CPersonInformationView {
public:
    explicit CSelectPersonView(bool allowEquip) : CPersonInformationView(allowEquip) {}
    ~CSelectPersonView() override;

    // 0 when the list is empty or the panel cannot be made.
    int Create(std::span<int> persons, int sortKey, bool choose, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    // Choose mode to information mode or back, with the 17-frame slide.
    void SwitchMode();
    CSelectCharaSprite& GetGrid() { return grid_; }

private:
    bool chooseAllowed_ = false;
    CSelectCharaSprite grid_;
};

// Browses the persons; nothing for an empty list.
void ShowPersonList(std::span<int> persons, int sortKey, bool allowEquip, std::uint32_t layer);
// The chosen person; the person none when cancelled or the list is empty.
int ChoosePerson(std::span<int> persons, int sortKey, bool allowEquip, std::uint32_t layer);

}  // namespace nv7

#endif
