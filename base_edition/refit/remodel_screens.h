#pragma once
// The shipyard's three deck remodel screens of the base edition: the holds (places become
// sailors' rooms, gun batteries, stores rooms or cargo holds, charged by the change in gun
// batteries), the officers' rooms of the flagship (free), and the masts (square or lateen rig
// and extra sails, charged per change). Cabins and rigs are written into the ship at once while
// the player works; decide keeps them after payment, cancel writes the saved ones back.
//
// The dialogues that decide and charge are free functions over the ship, so that the screens
// and the headless refit harness run the same code.

#include <array>
#include <cstdint>

#include "base_edition/deck/deck_remodel_view.h"
#include "base_edition/refit/remodel_rules.h"

namespace nv7::base {

// Screens of one ship on layer 401; nothing for ship 204.
void RunHoldRemodelScreen(int ship);
void RunPostRemodelScreen();
void RunMastRemodelScreen(int ship);

// The decide of the hold screen: the warnings, the battery charge (`change`, negative to pay)
// and the question; 1 to apply, 0 to stay on the screen.
int ConfirmHoldRemodel(const CShip& ship, int batteriesBefore, int keeper, std::int64_t& change);
// Sailors cut to the new maximum, the money moved, supplies cut to the stores, cargo compacted.
void ApplyHoldRemodel(CShip& ship, std::int64_t change);
// The decide of the mast screen: 1 when paid (the screen closes), 0 when it stays open.
// Sailors above the new maximum are cut only once the price is paid.
int PayMastRemodel(CShip& ship, const SMastRigs& saved, int keeper);
// The mast menu's entry for mast m: the rig or sail change after the keeper's question.
void ApplyMastMenuEntry(CShip& ship, int mast, int entry, int keeper);
// The entries the mast menu shows for the mast (lateen: 變更帆種, 上帆, 取消; square also 斜帆).
int ChooseMastMenuEntry(const CShip& ship, int mast);

class CDeckRemodalHoldView final : public CDeckRemodalView {
public:
    // Hold kinds 7-10, or the officers' rooms 12-20 of the flagship.
    explicit CDeckRemodalHoldView(bool rooms) : rooms_(rooms) {}
    int Build();
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void OnKindChosen(int kind) override;
    int Detach() override;
    int GetChosenKind() const { return kind_; }
    int GetBatteriesBefore() const { return batteries_; }
    // Turns place n into the chosen kind after the checks; 1 when changed.
    int ChangePlace(int position);

private:
    // Kinds a place may be turned from (the rooms: 12-21), and kinds the panel offers, whose
    // places are framed (the rooms: 12-20).
    bool CanChange(int kind) const;
    bool IsOffered(int kind) const;

    bool rooms_;
    int kind_ = kNoCabinKind;
    int batteries_ = 0;
    bool built_ = false;
    std::unique_ptr<CDeckRemodalCabinView> panel_;
};

// The room screen is the hold screen over the officers' room kinds.
using CDeckRemodalTalentView = CDeckRemodalHoldView;

class CDeckRemodalSailView final : public CDeckRemodalView {
public:
    int Build();
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    const SMastRigs& GetSaved() const { return saved_; }

private:
    SMastRigs saved_;
    std::unique_ptr<CDeckRemodalButtonView> buttons_;
};

}  // namespace nv7::base
