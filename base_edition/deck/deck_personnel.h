#pragma once
// The crew on the deck screen: every person of the hero's fleet as a figure, the posted at their
// cabins in their post's pose, the unposted in the person list at 40 x 40; markers of condition
// and mood above them; mice while the rats are aboard; and the complaints of the six who may
// complain after twenty days at sea, found once per opening of the screen and not again within
// twenty days of the last opening in this run of the program.

#include <array>
#include <cstdint>

#include "base_edition/deck/deck_figures.h"

namespace nv7::base {

class CBaseDeckShipView;
class CDeckCharacterView;

class CDeckPersonnelCharaMgr final : public CDeckCharacterManager, public CDeckMouseManager {
public:
    int Create(std::uint32_t layer);
    void UpdatePose(int person, int pose);
    void CheckComplaints();
    bool IsComplainerCandidate(int person) const;
    bool IsComplainer(int person) const;
    bool IsComplaintPending() const { return complaintPending_; }
    void ShowComplaints();
    void AttachConditionMarkers();
    void PlaceAll(CBaseDeckShipView& ship);
    void HideUnposted();
    void PlaceListFigures(CDeckCharacterView& list);
    void DeleteAll();

    CDeckCharacter* FindFigureOf(int person) const;

    // The tick of the latest opening of the deck screen in this run (0 at start).
    static std::uint32_t& LastVisitTick();

private:
    static bool RatsAboard();

    bool complaintPending_ = false;
    std::array<bool, 256> complainers_{};
};

}  // namespace nv7::base
