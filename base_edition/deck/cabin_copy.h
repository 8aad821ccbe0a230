#pragma once
// The refit's cabin copy: the layout of one ship is copied onto another of the same size class.
// The player picks the source, looks at its deck, picks a target and looks at that deck (with a
// button to look at the source again), then confirms; the target's cabins from position 9 on are
// rebuilt, the change in gun batteries charged or refunded, and cargo, supplies and sailors cut
// to what the new layout carries.

#include <cstdint>
#include <memory>

#include "base_edition/deck/deck_remodel_view.h"

namespace nv7::base {

// Decide 11, cancel 12 and, for a target, 13 to look at the source again.
class CDeckCopyButtonView final : public CRectView {
public:
    ~CDeckCopyButtonView() override;
    int Create(bool targetStep, CView* parent, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

private:
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, 3> buttons_;
};

class CDeckCopyView final : public CDeckRemodalView {
public:
    int Build(bool targetStep);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

private:
    std::unique_ptr<CDeckCopyButtonView> buttons_;
};

// 1 decide, 2 cancel, 0 the source again, 4 when the screen could not be made.
int RunDeckCopyScreen(int ship, bool targetStep);

// The checks before a copy (batteries, cargo, stores, sailors) and the question: 1 to copy with
// `change` the money to add (negative to pay), 0 to choose again.
int ConfirmCabinCopy(const CShip& source, const CShip& target, std::int64_t& change);
// The refit command.
void CopyCabinLayout();

}  // namespace nv7::base
