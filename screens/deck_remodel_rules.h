#pragma once
// The shipyard's remodel of one ship, without its screen: every change goes to a working copy of
// the ship record held outside the ship table; the cost and the working days follow each change;
// confirming pays (or refunds), lets the days pass and writes the copy back, and cancelling
// simply drops the copy. The ship record, the fleet's sailors and supplies and the figurehead
// items change only in Commit. The base edition refits its ships on screens of its own.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/ship/ship_element.h"

namespace nv7 {

class CPerson;

class CShipRemodel {
public:
    static constexpr int kFigureheadAskItem = 121;
    static constexpr int kNoGunChoice = 7;

    // Copies ship record `ship` (0-99, in use); false, with nothing opened, otherwise.
    bool Open(int ship);
    int GetShipNumber() const { return ship_; }
    const CShip& Record() const;
    const CShip& Working() const { return working_; }
    bool IsHeroFlagship() const;

    // --- Changes to the working copy (each answers whether anything changed)
    // Square rigs stand before lateen rigs from bow to stern; the type follows the rig.
    bool ToggleRig(int mast);
    bool ToggleExtraSquareSail(int mast);
    // Only on a square-rigged mast.
    bool ToggleExtraLateenSail(int mast);
    // The room of a changeable position steps to the next kind it may take.
    bool CycleCabin(int position);
    void CycleBowFitting();
    void CycleSternFitting();
    bool ToggleArmour1();
    bool ToggleArmour2();
    void SetGunType(int type);
    void SetFigurehead(int item) { figurehead_ = item; }
    void SetNewName(std::string name) { newName_ = std::move(name); }

    // --- What the screen shows
    // Whether the mast's rig can change now (the nearest-neighbour test of the boxes).
    bool CanToggleRig(int mast) const;
    // Whether the second armour place is offered (the first armour fitted, event flag 30).
    bool OffersArmour2() const;
    // The position of the only stores room, which cannot change; -1 when there are several.
    int GetLastStoresPosition() const;
    int GetFigurehead() const { return figurehead_; }
    const std::string& GetNewName() const { return newName_; }
    int GetCost() const { return cost_; }
    int GetDays() const { return days_; }

    // Gold for the changes at the town the fleet lies in (a refund when negative); at sea the
    // cost stays as it was.
    void ComputeCost();
    void ComputeDays();

    // "確定": the carpenter's discount, payment, the days passed; false to stay on the screen.
    bool ConfirmRemodel();
    // The payment or refund through the keeper; false when refused or short of money.
    bool PayRemodel(const CPerson* keeper);
    // Added armour strengthens the hull, removed armour weakens it; within 1 and the maximum.
    void AdjustDurability();
    // Writes the copy back: sailors beyond the new maximum to the fleet and the dock, supplies
    // spread again, the figurehead exchanged, holds past the fifth turned into stores.
    void Commit();
    // The flagship's officers back in the rooms of the kinds they sat in.
    void RestorePosts();

private:
    bool CanRemoveKind(int kind) const;
    bool CanPlaceKind(int position, int kind) const;
    bool CycleGroupA(int position, int kind);
    bool CycleGroupB(int kind, int position);
    void MoveExcessSailors(CShip& record);
    void RedistributeSupplies();
    void ExchangeFigurehead(int mounted);
    void HoldsPastFifthToStores(CShip& record);

    int ship_ = edition::kShipNone;
    CShip working_;
    int figurehead_ = edition::kItemNone;
    int cost_ = 0;
    int days_ = 0;
    std::string newName_;
    // The flagship's posts at opening: {person, cabin kind} of every slot.
    std::array<std::array<int, 2>, kCabinPositionCount> savedPosts_{};
    bool savedPostsValid_ = false;
};

// The figureheads the remodel offers: in the store (item 121 too) or on any ship (item 121 not),
// less the item a request asks for.
std::vector<int> ListFigureheads();
// The gun types a town of this armament degree sells: 0 .. n - 1.
int CountGunTypesOffered(int armamentDegree);
// The price of one fitting at a town of this development degree.
int GetFittingPrice(int developmentDegree);

}  // namespace nv7

#endif
