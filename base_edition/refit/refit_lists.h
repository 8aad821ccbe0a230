#pragma once
// The base edition's ship list windows: every question for a ship in the shipyard, the dock and
// the refit is one of these modal windows, a picture of Dock_Win.NV7 with row grounds of
// DockList.NV7, the ships in a ship list box (or in rows of its own), a close button and, for
// some, the hero force's money. The caller builds one on its stack, calls Create, Run only when
// Create succeeded, then Release; a window that cannot be made counts as cancelled.
//
// The marked-rows and marks arrays belong to the caller and carry a multiple choice's answer.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base_edition/screens/ship_list_box.h"
#include "ui/views/sprite_view.h"

namespace nv7::base {

inline constexpr const char* kDockWindowPack = "Dock_Win.NV7";
inline constexpr const char* kDockListPack = "DockList.NV7";
inline constexpr int kShownShipRows = 5;
inline constexpr int kListBarWidth = 16;

// What a member of the family looks like: the window, its picture, the money, the rows, the
// list and its close button.
struct SRefitListLayout {
    SRect window;
    int picture;
    SPoint money;  // (-1, -1): none
    int rowPicture;
    SPoint firstRow;
    SSize rowSize;
    int rowMode;
    SRect close;
    int closePicture;  // infobox.nv7 entry; -1: a plain button, -2: the string button "取消"
};

// The common part: the window, its picture, rows, list and close button.
class CRefitShipListView : public CSurfaceSpriteView {
public:
    static constexpr int kListId = 0;
    static constexpr int kCloseId = 1;

    ~CRefitShipListView() override;
    int IsModal() override { return 1; }
    CView* GetDefaultChild() override;
    int Detach() override;
    void Release() override;

    // The chosen row, -1 for none.
    int GetChosen() const { return chosen_; }
    CSelectShipListBox* GetList() const { return list_.get(); }

protected:
    // The window, its picture and the money when asked; 0 when the window cannot be made.
    int CreateWindow(const SRect& rect, int picture, std::uint32_t layer);
    void DrawMoney(SPoint at);
    void DrawPicture(const char* pack, int picture, const SRect& at);
    // The row grounds and the list over the ids; the list answers command kListId.
    void CreateList(std::span<const ObjectRef> ids, const SRefitListLayout& layout,
                    std::uint32_t layer);
    void AddCloseButton(const SRefitListLayout& layout, int id, std::uint32_t layer);
    int RunWindow();
    // The chosen row or -1, for the windows that answer with a row.
    int OnRowCommand(int id);

    int chosen_ = -1;

private:
    std::unique_ptr<CSelectShipListBox> list_;
    int defaultId_ = kCloseId;
};

// Single or multiple choice of ships or ship types: the shipyard's sale and build commands and
// the holds.
class CSelectShipView final : public CRefitShipListView {
public:
    static constexpr int kDecideId = 12;
    static constexpr SRefitListLayout kLayout{
        {16, 8, 624, 472}, 0, {481, 322}, 0, {16, 16}, {424, 88}, 0, {504, 392, 568, 408}, 0};

    ~CSelectShipView() override;
    int Create(std::span<const ObjectRef> ids, bool plainRows, bool multiple, std::span<int> marked,
               int maximum, bool check, bool showMoney, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The mark count with multiple choice, else the chosen row (-1 for cancel).
    int Run();
    // Marks or unmarks a row, asking what a sale asks; the list's marks are the same array.
    void ToggleShipMark(int row);
    int GetMarkCount() const { return markCount_; }

private:
    std::span<const ObjectRef> ids_;
    std::span<int> marked_;
    int maximum_ = 0;
    int markCount_ = 0;
    bool multiple_ = false;
    bool check_ = false;
};

// The simple members: a list of ships, one choice, a close button.
class CRefitChoiceView : public CRefitShipListView {
public:
    int Create(std::span<const ObjectRef> ids, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Run();

protected:
    explicit CRefitChoiceView(const SRefitListLayout& layout) : layout_(layout) {}

private:
    const SRefitListLayout& layout_;
};

class CBuyCannonView final : public CRefitChoiceView {
public:
    static constexpr SRefitListLayout kLayout{
        {80, 8, 584, 360}, 5,         {377, 258},           6, {16, 16},
        {320, 64},         kRowsGuns, {416, 312, 480, 328}, -1};
    CBuyCannonView() : CRefitChoiceView(kLayout) {}
};

class CAddEquipView final : public CRefitChoiceView {
public:
    static constexpr SRefitListLayout kLayout{
        {32, 8, 616, 440},    6, {458, 362}, 7, {16, 16}, {400, 80}, kRowsFittings,
        {480, 392, 544, 408}, -1};
    CAddEquipView() : CRefitChoiceView(kLayout) {}
};

class CCabinCopyView final : public CRefitChoiceView {
public:
    static constexpr SRefitListLayout kLayout{
        {16, 8, 624, 472},    0, {-1, -1}, 2, {104, 56}, {416, 64}, kRowsCabins,
        {512, 424, 576, 440}, -2};
    CCabinCopyView() : CRefitChoiceView(kLayout) {}
};

class CSelectMastRemodelFleetShipView final : public CRefitChoiceView {
public:
    static constexpr SRefitListLayout kLayout{
        {48, 8, 624, 360}, 7,          {448, 267},           8, {16, 16},
        {392, 64},         kRowsMasts, {464, 296, 528, 312}, -1};
    CSelectMastRemodelFleetShipView() : CRefitChoiceView(kLayout) {}
};

// The hero fleet's ships with their cabin counts, one push button per row named by its place.
class CSelectRemodelHoldCabinFleetShipView final : public CRefitShipListView {
public:
    static constexpr int kCancelId = 5;
    int Create(std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetDefaultChild() override;
    // The ship of the chosen place, or the ship none.
    int Run();

private:
    int ship_ = edition::kShipNone;
};

// The ships of a fleet in general rows, drawn once, until OK.
class CDrawFleetMemberShipView final : public CRefitShipListView {
public:
    int Create(std::span<const int> ships, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Run();

private:
    std::array<std::unique_ptr<CSurface>, kListedShipTypes> pictures_;
};

// The repair window: one row per ship with its durability, marked by a click.
class CFleetShipRepairView final : public CRefitShipListView {
public:
    static constexpr int kDecideId = 5;
    static constexpr int kCancelId = 6;

    ~CFleetShipRepairView() override;
    // `marks` (5 entries) are set to 0, then say which rows are marked.
    int Create(std::span<const int> ships, std::span<int, 5> marks, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetDefaultChild() override;
    void Release() override;
    // 5 (decide) or 6 (cancel).
    int Run();
    int GetMarkCount() const { return markCount_; }
    // The ship entry a row button stands for; -1 for none.
    int GetRowEntry(int row) const;
    SPoint GetMarkPosition(int row) const;

private:
    std::span<int, 5> marks_{dummyMarks_};
    std::array<int, 5> dummyMarks_{};
    std::array<int, 5> rowEntries_{-1, -1, -1, -1, -1};
    int rows_ = 0;
    int markCount_ = 0;
    std::array<std::unique_ptr<CSimpleFlatSprite>, 5> markSprites_;
    std::unique_ptr<CSurface> markSurface_;
};

}  // namespace nv7::base
