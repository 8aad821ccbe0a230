#pragma once
// The three views round the deck on the deck screen: the command bar along the top, the person
// panel at the upper right (portrait, condition, mood, life and level, or the skill a cabin asks
// of him against what he has) and the list of the persons who hold no post, two pages: eleven
// and an empty slot to take a person off his post, then the next twelve.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/display/surface.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7::base {

class CDeckView;

inline constexpr int kDeckBarColumns = 112;

// The columns of a 112-column bar for value against maximum, limited to 0-112.
int DeckBarColumns(long long value, long long maximum);

class CDeckCommandView final : public CRectView {
public:
    static constexpr int kEndId = 1;
    static constexpr int kListId = 2;
    ~CDeckCommandView() override;
    int Create(std::uint32_t layer, int id, CView* parent);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

private:
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, 2> buttons_;
};

class CDeckPersonInfoView final : public CSurfaceSpriteView {
public:
    static constexpr int kInfoId = 4;
    static constexpr int kCancelId = 5;
    ~CDeckPersonInfoView() override;
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);
    int IsSelectable() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    void ShowPerson(int person);
    void ShowPersonAndPost(int person, int cabin);
    void Clear();
    void ShowButtons();
    void HideButtons();
    bool AreButtonsShown() const;

    int GetShownPerson() const { return person_; }
    int GetShownKind() const { return kind_; }
    // The columns of the last bar drawn at (16, 224) and the column of the requirement line
    // (-1 without one), with whether the line is green.
    int GetLowerBarColumns() const { return lowerBar_; }
    int GetRequirementColumn() const { return requirementColumn_; }
    bool IsRequirementMet() const { return requirementMet_; }

private:
    CDeckView* GetDeckView();
    void ClearRows(int top, int bottom);
    void DrawHeader();
    void DrawPortrait();
    void DrawLifeBar();
    void DrawLevel();
    void DrawRequirement();
    void DrawBar(CSurface* bar, int columns, SPoint at);
    void DrawText(SPoint pen, const char* text);

    int person_ = 205;
    int kind_ = 24;
    std::unique_ptr<CSurfaceSpriteStringButton> info_;
    std::unique_ptr<CSurfaceSpriteStringButton> cancel_;
    std::unique_ptr<CSurface> lowBar_;   // picture 47
    std::unique_ptr<CSurface> highBar_;  // picture 48
    std::array<std::unique_ptr<CSurface>, 204> faces_;
    int lowerBar_ = 0;
    int requirementColumn_ = -1;
    bool requirementMet_ = false;
};

class CDeckPersonView final : public CPushButton {
public:
    int ShowsFocusMark() override { return 1; }
    int ShowsHoverMark() override { return 1; }
    void ShowPressed(int) override {}
    int PressOutside() override { return 0; }
    void OnHover(int entered) override;
    int SetFocusMark(int on) override;

private:
    int SlotPerson();
    CDeckView* GetDeckView();
};

class CDeckCharacterView final : public CRectView {
public:
    static constexpr int kSlots = 12;
    static constexpr int kFirstSlotId = 7;
    static constexpr int kPreviousId = 20;
    static constexpr int kNextId = 21;
    ~CDeckCharacterView() override;
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    void Refresh();
    void ShowPage();
    int GetSlotPerson(int slot) const;
    SPoint GetSlotPoint(int slot);
    int GetPage() const { return page_; }
    int GetListCount() const { return count_; }
    void SetPage(int page);

private:
    std::array<int, 204> list_{};
    int count_ = 0;
    int page_ = 0;
    std::array<CDeckPersonView*, kSlots> slots_{};
    std::unique_ptr<CSurface> previousFace_;
    std::unique_ptr<CSurface> nextFace_;
    std::unique_ptr<CSurfaceSpritePushButton> previous_;
    std::unique_ptr<CSurfaceSpritePushButton> next_;
};

}  // namespace nv7::base
