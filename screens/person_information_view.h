#pragma once
// The person screen: one person's portrait and figure, name, title, life, condition, mood,
// level, zodiac and sex, the ten skills as numbers and bars with the deck posts' required values
// marked on them, the attribute chart and the five equipment slots, on the upper 272 rows of
// the screen. With equipping allowed the slots open the item choice or the item's card. The
// same panel is the upper half of the person list. A person number that names no record draws
// the empty panel; a picture that cannot be loaded leaves its part empty.
//
// The base edition's person panel is another screen (base_edition/screens/person_panel.h).

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/hexagon_sprite.h"
#include "ui/figures/character.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CPerson;

// An invisible row over one skill that names the skill's two attributes on hover.
class CSkillView final : public CRectView {
public:
    static constexpr int kFirstId = 34;
    int IsSelectable() override { return 0; }
    void OnHover(int entered) override;
};

// A deck post's required value marked on a skill bar.
class CSkillValView final : public CSurfaceSpriteView {
public:
    static constexpr int kFirstId = 51;
    // At the marker picture's own size with its top-left at the point.
    int Create(std::uint32_t layer, SPoint at, int id, CView* parent, std::string postName,
               int requiredValue);
    void OnHover(int entered) override;
    int GetRequiredValue() const { return requiredValue_; }

private:
    std::string postName_;
    int requiredValue_ = 0;
};

// An invisible button over one equipment slot.
class CItemButton final : public CPushButton {
public:
    static constexpr int kFirstId = 45;
    void OnHover(int entered) override;
};

class CPersonInformationView : public CView {
public:
    static constexpr int kCloseId = 1;
    static constexpr int kSkillCount = 10;
    static constexpr int kSlotCount = 5;
    static constexpr int kMaxMarkers = 18;
    static constexpr int kHeight = 272;
    // The marker of the captain's cabin, shown for the player's own record only.
    static constexpr int kCaptainCabinMarker = 5;

    explicit CPersonInformationView(bool allowEquip = false) : allowEquip_(allowEquip) {}
    ~CPersonInformationView() override;

    // Builds the panel for the person; 0 (nothing built) when the view cannot be created.
    int Create(int person, std::uint32_t layer);
    void SetPerson(int person);
    void DrawContents();
    void ShowPanel();
    void HidePanel();
    // The new marker count; a marker past the table's room is not added.
    int AddSkillMarker(int skill, std::string postName, int requiredValue, std::uint32_t layer);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int GetPerson() const { return person_; }
    int GetMarkerCount() const { return static_cast<int>(markers_.size()); }
    CSkillValView* GetMarker(int n) { return markers_[static_cast<std::size_t>(n)].get(); }
    bool HasEquipButtons() const { return equipButtons_[0] != nullptr; }
    CCharacter* GetFigure() { return figure_.get(); }
    CHexagonSprite& GetHexagon() { return hexagon_; }
    CStandardGraphicalButton* GetCloseButton() { return closeButton_.get(); }
    // The slot's rectangle on the panel.
    static SRect SlotRect(int slot);
    // The items that may go into the empty slot of the person, sorted by kind.
    static std::vector<int> ListCandidates(int person, int slot);
    // The x shift of the person's figure.
    static int FigureOffset(int person);

protected:
    // The panel's drawing layer.
    std::uint32_t GetDrawLayer() const;
    void RunEquipCommand(int slot);

private:
    void SetPanelVisible(bool on);

    std::unique_ptr<CCharacter> figure_;
    bool allowEquip_ = false;
    std::array<std::unique_ptr<CSkillView>, kSkillCount> skillViews_;
    std::array<std::unique_ptr<CItemButton>, kSlotCount> equipButtons_;
    std::vector<std::unique_ptr<CSkillValView>> markers_;
    CSurfaceSprite backgroundSprite_;
    CSurfaceSprite drawSprite_;
    CHexagonSprite hexagon_;
    CSurface skillBarPicture_;
    CSurface baseBarPicture_;
    int person_ = edition::kPersonNone;
    std::unique_ptr<CStandardGraphicalButton> closeButton_;
};

// Runs the person screen until it is closed.
void ShowPersonInformation(int person, bool allowEquip, std::uint32_t layer);

}  // namespace nv7

#endif
