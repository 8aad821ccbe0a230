#pragma once
// The candidates pop-up of the deck posting screen: the room's picture, its name and required
// skill, and the up to eight best crew members for it as figures with their skill value; a
// click on one chooses him. Nothing is built for a room that uses no skill.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/figures/character.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

// An invisible button over one candidate; its tip names him and his post.
class CPersonButton final : public CPushButton {
public:
    explicit CPersonButton(int person) : person_(person) {}
    void OnHover(int entered) override;
    int GetPerson() const { return person_; }

private:
    int person_;
};

class CCabinBestPersonView final : public CSurfaceSpriteView {
public:
    static constexpr int kMaxShown = 8;
    static constexpr int kCloseId = 2;
    static constexpr int kFirstPersonId = 3;

    ~CCabinBestPersonView() override;
    using CSurfaceSprite::Create;
    using CSurfaceSpriteView::Create;
    // 0 for a kind that uses no skill or when the surface cannot be made.
    int Create(int cabinKind, bool rat, std::uint32_t layer);
    // The deck under it takes no clicks while it is open.
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    int Detach() override;
    // The chosen person, or the person none for a close, a cancel or a kind without a skill.
    static int Run(int cabinKind, bool rat, std::uint32_t layer);

    // The pop-up's width for a number of shown candidates.
    static int WidthFor(int shown);
    const std::vector<int>& GetCandidates() const { return candidates_; }
    int GetShownCount() const { return shown_; }
    CCharacterManager& GetFigures() { return figures_; }
    CPersonButton* GetPersonButton(int i) const;

private:
    void DrawContents(int cabinKind);

    std::vector<int> candidates_;
    int shown_ = 0;
    CCharacterManager figures_;
    std::array<std::unique_ptr<CPersonButton>, kMaxShown> buttons_;
    std::unique_ptr<CStandardGraphicalButton> close_;
};

}  // namespace nv7

#endif
