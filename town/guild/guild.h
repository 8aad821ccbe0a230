#pragma once
// The guild (town facility 5): treasures bought from the town and sold to it, the purser
// bargaining; diplomatic letters sent in the name of the hero's force; and, in the enhanced
// edition, the commissions it offers, hands out, takes back and pays for.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "town/town_facility.h"
#include "world/presenter.h"

namespace nv7 {

class CRequest;
class CTownScene;

class CGuild {
public:
    static constexpr int kFacility = 5;
    static constexpr int kMaxOffers = 3;
    // The letter menu's answer for "取消".
    static constexpr int kLetterCancel = 6;

    virtual ~CGuild() = default;

    // One visit over the town scene (none: no header to redraw and no days pass).
    void Run(CTownScene* scene);
    // The menu's entry index (0 buy, 1 sell, 2 letters, 3 accept, 4 abandon, 5 leave), or -1.
    int ChooseCommand();
    void BuyTreasure();
    void SellTreasure();
    void SendLetters();
    // 0-5 a letter's action, kLetterCancel, or -1.
    int ChooseLetter();
    void SendLetter(int scheme, int action);
    // The base edition's letter of the action (0-5) in the scheme record.
    void SendDiplomaticLetter(int scheme, int action);
    // 1 when the scheme was set up.
    int LetterOfIntimidation(int scheme, int force, int firstMate);
    // Removes from the list the item of the first offer of kind 7; the new count.
    int ExcludeOfferedItems(std::span<int> items, int count) const;

    // ---- commissions (nothing in the base edition, which has none) ----
    // The offer list := the offers in use of the current town, in record order.
    void ListOffers();
    // New offers when the town has none.
    void GenerateOffers();
    // The entry check: the held commission reported or completed, then new offers.
    void CheckCommission();
    void AcceptCommission();
    void AbandonCommission();
    std::span<const std::int32_t> GetOffers() const {
        return {offers_.data(), static_cast<std::size_t>(offerCount_)};
    }

protected:
    // What the visit asks of the town scene; tests record it.
    virtual void PassDays(int days);
    virtual void RedrawMoney();
    virtual void RedrawHeader();
    // The request card of an offer; 1 when the player accepts it there.
    virtual int ShowOffer(const CRequest& offer);
    // The base edition's force list of a letter, its route-map button showing the sea-area map
    // and the list again; the row, or -1 when cancelled.
    virtual int ChooseLetterTarget(std::span<const int> forces);

private:
    int Keeper() const;
    void Say(int id, MessageArgs args = {}) const;
    bool Ask(int id, MessageArgs args = {}) const;

    CTownScene* scene_ = nullptr;
    std::array<std::int32_t, kMaxOffers> offers_{};
    std::int32_t offerCount_ = 0;
    // The item list's category tab, kept between choices.
    int buyTab_ = 7;
    int sellTab_ = 7;
    // Letters sent in this visit.
    int lettersSent_ = 0;
};

// The forces a letter of the action (0-5) may go to; the count.
int ListDiplomacyTargets(int action, std::span<int> out);
// 1 when a force with power in the town's sea area, other than the hero's, is not at war with
// the hero's force.
int CanDeclareWar();
// The agreement letter: a second force chosen and the first mate's question; 1 when set up.
int LetterOfAgreement(int scheme, int force, int firstMate);
// The base edition's weighing of an intimidation of the target force by the negotiator: goodwill,
// the powers and his negotiation; below 250 the first mate warns first.
int IntimidationScore(int target, int negotiator);

std::unique_ptr<CTownFacility> MakeGuildFacility(int facility);

}  // namespace nv7
