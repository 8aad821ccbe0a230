#pragma once
// The base edition's dock, reached from the shipyard's and the harbour's "船塢": a menu of eight
// commands over the hero's fleet, the town's dock and the local fleets (fleets 50-55, kept in a
// town under one of the hero's people). Ships are exchanged with the dock, captains appointed
// (the player taking a ship makes it his flagship), the line changed, and local fleets formed for
// 100,000, organised, given a new flagship or dissolved for their balance and the 100,000 back.
//
// Every command works on the world's records at once; a refusal is a message and a return to the
// previous choice. The loops end as soon as the game stops playing. Person choices answer a row
// of the list as the player sorted it and are mapped to the person here; a row outside the list,
// the person none (205) or a cancel never reaches a record. Money moves in signed 64-bit sums
// through the hero force's own bounds.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace nv7 {
class CFleet;
class CTownScene;
}  // namespace nv7

namespace nv7::base {

inline constexpr std::uint32_t kDockLayer = 401;
inline constexpr std::int64_t kLocalFleetDeposit = 100000;

// The slot 0-4 of the fleet holding the ship; 6 when none does.
int FindFleetSlotOfShip(const CFleet& fleet, int ship);

// Every ship of the fleet goes to the town's dock, then the ship takes slot 0 and the others
// follow in their former order.
void PutShipFirst(CFleet& fleet, int ship, int town);

// What dissolving the local fleet pays the hero's force: this month's takings less its spendings
// and investments, plus the deposit; negative for a loss, which is charged.
std::int64_t LocalFleetSettlement(const CFleet& fleet);

// What the dock asks through windows of its own. The program's answers come from the windows;
// tests answer from a script.
class DockQuestions {
public:
    virtual ~DockQuestions() = default;
    // The chosen row of the sortable person list (the list ends in the player's order); -1.
    virtual int ChoosePersonRow(std::span<int> persons) = 0;
    // The chosen slot of the hero's fleet (faces with their captains); 6 when cancelled.
    virtual int ChooseCaptainSlot() = 0;
    virtual void RunFleetOrderMenu(int fleet, bool showCancel) = 0;
    virtual void RunShipArrangement() = 0;
    virtual void RunChangeLine() = 0;
    // The organising window of the local fleet, until it is closed.
    virtual void RunOrganizeWindow(int fleet) = 0;
    // The local fleet panel, until it is closed.
    virtual void ShowLocalFleetPanel(int fleet) = 0;
};
DockQuestions& GetDockQuestions();
// None restores the windows.
void BindDockQuestions(DockQuestions* questions);

// The person of a row chosen through the questions: -1 for a cancel, the person none (205) for a
// row outside the list.
int ChooseDockPerson(std::span<int> persons);

class CMpDock {
public:
    // The dock menu while the game is playing, unless the town refuses the visit.
    void Run(CTownScene& scene);

    static constexpr int kDockEntries = 8;
    // The menu's entries 0-7 offered now (visible and enabled).
    static std::array<bool, kDockEntries> OfferedEntries();

    void AppointCaptain();
    void FormProxyFleet();
    void ChangeProxyFlagship();
    void OrganizeProxyFleet();
    void DissolveProxyFleet();

    void SetScene(CTownScene* scene) { scene_ = scene; }

private:
    void RedrawHeader();

    CTownScene* scene_ = nullptr;
};

}  // namespace nv7::base
