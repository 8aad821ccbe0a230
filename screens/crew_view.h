#pragma once
// The sailor distribution: the sailors of the hero's fleet, those aboard and those the caller
// brings (hired, rescued, left over from a battle), pooled and divided among the fleet's ships by
// hand or by one of the automatic rules. Every change lives here until the player confirms; only
// then are the ships' crews written. The base edition's form has no minimum rule, and its button
// ids and pictures are its own.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "edition/edition.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CShipBase;
class CSurface;

// One ship's row: its crew on the screen, what it needs to sail well and the most it carries.
struct SCrewRow {
    CShipBase* ship = nullptr;
    int sailors = 0;
    int required = 0;
    int maximum = 0;
};

class CCrewData {
public:
    static constexpr int kMostShips = 5;
    // Passed-in sailors are held to this: the sums over five ships stay far inside an int.
    static constexpr int kMostNewSailors = 1'000'000;

    // The ships of the hero's fleet in fleet-slot order with their present crews; the pool is the
    // new sailors (held within 0 and the bound above) plus all sailors aboard.
    void Init(int newSailors);
    // The rows as given (at most five) over a pool of `total` sailors.
    void Set(std::span<const SCrewRow> rows, int total);
    // Every ship's crew on the screen back to what it has aboard.
    void Reload();
    // Writes each crew into its ship; 1 when any ship's crew differs from before.
    int Apply();

    // Spreads the unassigned sailors over ships `first` and after.
    void DistributeFrom(int first);
    void DistributeFlagshipFirst();
    void DistributeEvenly();
    void DistributeMinimum();
    // A row button: the ship's crew becomes `wanted` within 0, its maximum and what is free.
    void SetSailors(int ship, int wanted);

    int GetShipCount() const { return shipCount_; }
    const SCrewRow& GetRow(int ship) const { return rows_[static_cast<std::size_t>(ship)]; }
    int GetTotal() const { return total_; }
    int GetAssigned() const;
    int GetUnassigned() const { return total_ - GetAssigned(); }

private:
    int& S(int i) { return rows_[static_cast<std::size_t>(i)].sailors; }
    int R(int i) const { return rows_[static_cast<std::size_t>(i)].required; }
    int M(int i) const { return rows_[static_cast<std::size_t>(i)].maximum; }
    int SumRequired() const;
    int SumMaximum() const;
    void SetAll(int (CCrewData::*value)(int) const);
    int Zero(int) const { return 0; }
    // Steps 1-3 of DistributeFrom: the requirements of ships first.. met as far as the pool goes.
    void MeetRequirements(int first);

    int shipCount_ = 0;
    std::array<SCrewRow, kMostShips> rows_{};
    int total_ = 0;
};

// The button ids of each edition's form.
struct SCrewButtonIds {
    int flagshipFirst;
    int evenly;
    // -1 where the form has no minimum rule.
    int minimum;
    int confirm;
    int reset;
    // Row buttons of ship i: firstRow + 5 i one less, then one more, none, required, maximum.
    int firstRow;
};
inline constexpr SCrewButtonIds kCrewButtonIds =
    edition::kIsBase ? SCrewButtonIds{0, 1, -1, 2, 3, 4} : SCrewButtonIds{0, 1, 2, 3, 4, 5};

class CCrewView final : public CSurfaceSpriteView, public CCrewData {
public:
    static constexpr int kWidth = 512;
    static constexpr int kRowHeight = 64;

    ~CCrewView() override;
    using CSurfaceSpriteView::Create;
    // Pools `newSailors` with the crews aboard and builds the screen at the layer; 0 when the
    // fleet has no ship or no surface can be made. A picture that cannot be read leaves a plain
    // plate in its part of the background, and a button without its face the shared pieces.
    int Create(int newSailors, std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The crews on the screen and the two totals.
    void Redraw();
    // Confirm: stays (the first mate's word) while nothing is assigned but sailors wait, asks
    // when some would be left ashore, else closes with Apply's answer.
    void Confirm();

private:
    int BuildBackground(int height);
    void DrawRows();
    void AddButtons();
    // The picture kept among the view's faces; none when it cannot be loaded.
    CSurface* LoadFace(const char* pack, int picture);
    // The button takes its face's size, or `usual` (its face's size in the game's data) and the
    // shared pieces without the face.
    void AddFaceButton(CSurface* face, SSize usual, SPoint at, int id, bool repeat);

    std::unique_ptr<CSurface> background_;
    std::array<std::unique_ptr<CSurface>, 10> faces_;
    std::size_t faceCount_ = 0;
};

// The distribution of the hero's fleet with `newSailors` to place, run modally at the layer:
// 1 when confirmed and a ship's crew changed, 0 when confirmed without change (or at once
// without ships), -1 when the game quit while it was open. When the screen cannot be built the
// sailors are placed evenly and the answer is Apply's.
int RunCrewView(int newSailors, std::uint32_t layer);

}  // namespace nv7
