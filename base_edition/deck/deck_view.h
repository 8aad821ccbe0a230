#pragma once
// The base edition's deck screen, where officers are posted: the flagship's deck on the left
// with every crew member at his cabin, the person panel and the list of the unposted on the
// right, two buttons along the top. A person is picked (in the list or on the deck) and then a
// cabin, or a cabin and then a person; the screen checks the cabin's requirement, seats him,
// swaps him with the one there or sends that one away, and says why it refuses. Every change is
// written to the player's fleet data at once.
//
// Without a flagship the screen cannot be built: it ends at once, leaving the sprite screens and
// the view tree as they were.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base_edition/deck/deck_panels.h"
#include "base_edition/deck/deck_personnel.h"
#include "base_edition/deck/deck_ship_view.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7::base {

// The person the list of the management screens gives for these persons: only a person of the
// list, the none person for a cancel or an answer outside it.
int ChooseListedPerson(std::span<const int> persons, std::uint32_t layer);

// What the captain says when an empty cabin is chosen: the question over the cabin kind's name,
// the first names of those of the three most skilled candidates who fit the cabin, and his answer
// (one line when somebody was named, another when nobody was). No answer: nothing is said.
struct SRecommendation {
    std::string question;
    std::vector<int> named;
    int answer = -1;
};

class CDeckView final : public CBaseDeckView, public CSurfaceSprite {
public:
    static constexpr int kShipId = 23;
    static constexpr int kPanelId = 3;
    static constexpr int kListId = 6;
    static constexpr int kCommandId = 1;

    CDeckView();
    ~CDeckView() override;

    int Run(std::uint32_t layer);
    using CSurfaceSprite::Create;
    int Create(std::uint32_t layer);
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int OnCancel() override;
    int Detach() override;
    void OnShipScrolled() override;
    void OnCabinPointed(int person, int position, bool remark, SPoint at) override;
    void OnCabinLeft() override;

    void PlaceListFigures();
    int GetCrewPerson(int i) const;
    int GetCrewCount() const { return static_cast<int>(crew_.size()); }
    // The index of the person in the crew list taken when the screen was built; -1 outside.
    int FindCrewIndex(int person) const;
    void ShowPersonInfo(int person, int cabin);
    void ShowRemark(int person, SPoint at);
    void HideRemark();
    // The line the person says when his cabin is pointed at; -1 for none.
    int ChooseRemarkLine(int person) const;
    SRecommendation MakeRecommendation(int cabin) const;
    void Recommend();

    void SelectPerson(int person);
    void ClearSelection();
    void ShowCandidateFrames();
    void ResetPoses();
    void ShowQualifiedPoses();
    bool CanPostAt(int cabin, int person, bool lenient) const;
    void PostPerson(int person, int cabin);
    void Unpost(int person, int cabin);
    void RefusePosting(int person, int cabin, bool strict);
    void OnCabinChosen(int cabin);
    void OnPersonChosen(int person);
    void ChooseFromList();

    int GetSelectedPerson() const { return selectedPerson_; }
    int GetSelectedCabin() const { return selectedCabin_; }
    CDeckShipView* GetShipView() const { return ship_.get(); }
    CDeckPersonInfoView* GetPanel() const { return panel_.get(); }
    CDeckCharacterView* GetList() const { return list_.get(); }
    CDeckPersonnelCharaMgr* GetFigures() const { return figures_.get(); }
    CDeckCommandView* GetCommands() const { return commands_.get(); }
    const CBalloon& GetRemarkBalloon() const { return remark_; }

private:
    int selectedPerson_;
    int selectedCabin_;
    std::vector<int> crew_;
    std::unique_ptr<CDeckPersonnelCharaMgr> figures_;
    std::unique_ptr<CDeckCommandView> commands_;
    std::unique_ptr<CDeckShipView> ship_;
    std::unique_ptr<CDeckPersonInfoView> panel_;
    std::unique_ptr<CDeckCharacterView> list_;
    std::unique_ptr<CSurfaceSprite> pointer_;
    CBalloon remark_;
};

// Opens the deck screen; 1 when it was closed with its end button.
int RunDeckView(std::uint32_t layer);

}  // namespace nv7::base
