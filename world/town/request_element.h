#pragma once
// The guild's requests (enhanced edition only): the requests offered this month and the one the
// player has accepted. Which requests a guild offers, their rewards and the checks that one was
// carried out belong to the town's guild; this table keeps the records, sets them up by kind,
// lets the offers expire at the turn of the month and saves them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/town/request_template.h"
#include "world/town/village_element.h"
#include "world/world_element.h"

namespace nv7 {

enum class RequestKind : std::uint8_t {
    DeliverDocuments = 0,
    BuyGoods = 1,
    TransportGoods = 2,
    FindPerson = 3,
    Escort = 4,
    CollectDebt = 5,
    CatchCriminal = 6,
    TransportTreasure = 7,
    BuyTreasure = 8,
    FindTreasure = 9,
    HuntPirates = 10,
    ExploreVillage = 11,
    GetIntroductionLetter = 12,
    GetRecommendationLetter = 13,
    None = 15,
};
inline constexpr int kRequestKindCount = 14;
// The player's flag bit (bit 3) that the commission he holds is done.
inline constexpr std::uint32_t kCommissionDoneFlag = 0x8;

// The display text of a kind (Big5); the empty text for none and any other value.
std::string_view GetRequestKindName(RequestKind kind);

// The amount of goods a request may ask for: the value read as 16-bit unsigned, below 2 taken
// as 1, above 24 as 25.
int LimitRequestAmount(int amount);

class CRequest : public CRecordBase<ClassCode::Request, 0> {
public:
    std::string GetName() const override { return std::string(GetKindName()); }
    bool IsInUse() const override { return m_kind != static_cast<std::uint8_t>(RequestKind::None); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    std::string_view GetKindName() const { return GetRequestKindName(GetKind()); }

    // Nothing asked: kind none and every field its none value.
    void Clear();
    // Clears the record and starts a request of the kind, handed out in the town the player
    // stands in (none outside a town).
    void Start(RequestKind kind);
    // Stores one of the templates 0-99 of the sea area and key, drawn at random; leaves the
    // template as it was when there is none.
    void ChooseTemplate(int area, int key);

    // The set-ups of the kinds; each starts the request first. Indices outside their table are
    // stored as the table's none value, so that a saved request always loads.
    void SetDeliverDocuments(int town);
    // These two return the amount stored (LimitRequestAmount).
    int SetBuyGoods(int good, int amount);
    int SetTransportGoods(int town, int good, int amount);
    void SetFindPerson(int town);
    void SetEscort(int town);
    void SetCollectDebt(int town);
    void SetCatchCriminal(int town);
    void SetTransportTreasure(int town, int item);
    // The target town is the town that holds the item; none when no town does.
    void SetBuyTreasure(int item);
    void SetFindTreasure(int item);
    // A leader who is no person leaves the request cleared: a pirate hunt needs its leader.
    void SetHuntPirates(int leader);
    void SetExploreVillage(int village);
    void SetGetIntroductionLetter();
    void SetGetRecommendationLetter();

    // The offer vanishes; its fields stay as they were.
    void Expire() { m_kind = static_cast<std::uint8_t>(RequestKind::None); }

    RequestKind GetKind() const { return static_cast<RequestKind>(m_kind); }
    int GetOwnTown() const { return m_ownTown; }
    int GetGood() const { return m_good; }
    int GetAmount() const { return m_amount; }
    int GetItem() const { return m_item; }
    int GetTargetTown() const { return m_targetTown; }
    int GetVillage() const { return m_village; }
    // The client template (255 none); for a pirate hunt the leader's person number.
    int GetTemplate() const { return m_template; }
    // The pirate leader of a pirate hunt; the person table's none value for other kinds.
    int GetPirateLeader() const;

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_ownTown = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_kind = static_cast<std::uint8_t>(RequestKind::None);
    std::uint8_t m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint16_t m_amount = 0;
    std::uint8_t m_item = static_cast<std::uint8_t>(edition::kItemNone);
    std::uint8_t m_targetTown = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_village = CVillageElement::kNone;
    std::uint8_t m_template = kRequestTemplateNone;
};

class CRequestElement : public CWorldElement {
public:
    // The table is part of the enhanced world only; the base world leaves it out.
    static constexpr int kCount = 70;
    // Records 0-68 hold this month's offers; record 69 the request the player has accepted.
    static constexpr int kOfferCount = 69;
    static constexpr int kAccepted = 69;
    static_assert(!edition::kHasRequestTable || edition::kRequestCount == kCount);

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Request; }
    // First tick of a month: the offers expire; the accepted request stays.
    void Update(const SCalendar& calendar) override;

    CRequest& GetRequest(int i) { return m_requests[i]; }
    const CRequest& GetRequest(int i) const { return m_requests[i]; }
    CRequest& GetAcceptedRequest() { return m_requests[kAccepted]; }
    const CRequest& GetAcceptedRequest() const { return m_requests[kAccepted]; }

    // The first of the offer records that is not in use; none (null) when all are.
    CRequest* FindFreeRequest();

private:
    bool TransferAll(CSaveDataFile& file);

    CRecordArray<CRequest, kCount> m_requests;
};

// Removes from a list of items the item that the accepted request asks to deliver (a request
// of kind 7 in use), keeping the order of the rest; nothing once the player has carried the
// request out (player flags bit 3), and nothing in the base edition, which has no requests.
// Returns the new count.
int ExcludeRequestedItem(std::span<int> items, int count);

}  // namespace nv7
