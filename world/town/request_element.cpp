/*
 * Sets up, expires and saves the records of the guild's requests. Each set-up method goes through
 * Start, which wipes the record and notes the current town, and then fills in the fields its kind
 * needs, with bad indices turned into none values. A record is in use as long as its kind is not
 * None, so expiring an offer only changes the kind and frees the record for FindFreeRequest.
 * Saving and loading run through the same Transfer, which fixes the order of the fields.
 * ExcludeRequestedItem reads the accepted request to keep its treasure out of item lists.
 */
#include "world/town/request_element.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "core/random.h"
#include "world/save/save_data_file.h"
#include "world/town/request_template.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Player flags bit 3: the accepted request has been carried out.
// Key of the templates of persons to find or escort, and of debtors and criminals.
constexpr int kPersonKey = 0;
constexpr int kDebtorKey = 1;

constexpr std::array<std::string_view, kRequestKindCount> kKindNames = {
    "傳遞文書", "購買交易品", "運送交易品", "找人",     "護送",     "催收欠款",   "搜捕犯人",
    "運送寶物", "購買寶物",   "尋找寶物",   "討伐海盜", "探索村子", "取得介紹信", "取得推薦信",
};

// The range is tested on the full int before the narrowing, so 256 becomes none and does not wrap
// to index 0.
std::uint8_t IndexOrNone(int value, int count, int none) {
    return static_cast<std::uint8_t>(value >= 0 && value < count ? value : none);
}

std::uint8_t TownOrNone(int town) {
    return IndexOrNone(town, edition::kTownCount, edition::kTownNone);
}

// The sea area of a town: that of its culture (8 none).
int TownSeaArea(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record ? record->GetSeaAreaIndex() : 8;
}

// The accepted request of the world; none in the base edition's world, which has no table.
template <class Part>
const CRequest* AcceptedRequestOf(const Part& part) {
    // The choice is made at compile time, and being in a template the branch not taken is never
    // instantiated. This lets the code build against a world part that has no GetAcceptedRequest.
    if constexpr (std::is_same_v<Part, CRequestElement>) {
        return &part.GetAcceptedRequest();
    } else {
        (void)part;
        return nullptr;
    }
}

}  // namespace

// None is 15 and lies past the 14 names, so it gets the empty text from the bounds test.
std::string_view GetRequestKindName(RequestKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    return k < kKindNames.size() ? kKindNames[k] : std::string_view{};
}

// The cast comes before the clamp, so values wrap first: -1 turns into 65535 and gives 25, while
// 65536 turns into 0 and gives 1.
int LimitRequestAmount(int amount) {
    const auto value = static_cast<std::uint16_t>(amount);
    return std::clamp<int>(value, 1, 25);
}

void CRequest::NewGame(const SGameSeed& seed) {
    (void)seed;
    Clear();
}

void CRequest::Clear() {
    m_kind = static_cast<std::uint8_t>(RequestKind::None);
    m_ownTown = static_cast<std::uint8_t>(edition::kTownNone);
    m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    m_amount = 0;
    m_item = static_cast<std::uint8_t>(edition::kItemNone);
    m_targetTown = static_cast<std::uint8_t>(edition::kTownNone);
    m_village = CVillageElement::kNone;
    m_template = kRequestTemplateNone;
}

// Clearing first matters because an expired offer keeps its old fields; without it a reused record
// could carry the good or target of an earlier request.
void CRequest::Start(RequestKind kind) {
    Clear();
    m_ownTown = TownOrNone(GetUpCalls().GetCurrentTownIndex());
    m_kind = static_cast<std::uint8_t>(kind);
}

// Collects the numbers of all matching templates, then draws one position in that list. Without a
// match the method returns before Random is called with 0, and after Start the template is then
// still the none value.
void CRequest::ChooseTemplate(int area, int key) {
    std::array<std::uint8_t, kRequestTemplateCount> matching{};
    int count = 0;
    for (int n = 0; n < kRequestTemplateCount; ++n) {
        const SRequestTemplate& t = *GetRequestTemplate(n);
        if (t.seaArea == area && t.key == key)
            matching[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(n);
    }
    if (count == 0) return;
    m_template = matching[static_cast<std::size_t>(Random(count))];
}

void CRequest::SetDeliverDocuments(int town) {
    Start(RequestKind::DeliverDocuments);
    m_targetTown = TownOrNone(town);
}

int CRequest::SetBuyGoods(int good, int amount) {
    Start(RequestKind::BuyGoods);
    m_good = IndexOrNone(good, edition::kTradeGoodCount, edition::kTradeGoodNone);
    m_amount = static_cast<std::uint16_t>(LimitRequestAmount(amount));
    return m_amount;
}

int CRequest::SetTransportGoods(int town, int good, int amount) {
    Start(RequestKind::TransportGoods);
    m_targetTown = TownOrNone(town);
    m_good = IndexOrNone(good, edition::kTradeGoodCount, edition::kTradeGoodNone);
    m_amount = static_cast<std::uint16_t>(LimitRequestAmount(amount));
    return m_amount;
}

void CRequest::SetFindPerson(int town) {
    Start(RequestKind::FindPerson);
    m_targetTown = TownOrNone(town);
    // The person to be found is drawn from the sea area of the town to search, not of the town
    // that hands out the request.
    ChooseTemplate(TownSeaArea(m_targetTown), kPersonKey);
}

void CRequest::SetEscort(int town) {
    Start(RequestKind::Escort);
    m_targetTown = TownOrNone(town);
    // The person to be escorted is drawn from the area of the town handing out the request, which
    // Start has just stored in m_ownTown.
    ChooseTemplate(TownSeaArea(m_ownTown), kPersonKey);
}

void CRequest::SetCollectDebt(int town) {
    Start(RequestKind::CollectDebt);
    m_targetTown = TownOrNone(town);
    // Debtors come from the area of the handing-out town, while SetCatchCriminal draws from the
    // same key by the target town's area.
    ChooseTemplate(TownSeaArea(m_ownTown), kDebtorKey);
}

void CRequest::SetCatchCriminal(int town) {
    Start(RequestKind::CatchCriminal);
    m_targetTown = TownOrNone(town);
    ChooseTemplate(TownSeaArea(m_targetTown), kDebtorKey);
}

void CRequest::SetTransportTreasure(int town, int item) {
    Start(RequestKind::TransportTreasure);
    m_targetTown = TownOrNone(town);
    m_item = IndexOrNone(item, edition::kItemCount, edition::kItemNone);
}

// The holder is looked up once, here. If the item changes hands later, the stored target town
// stays as it is.
void CRequest::SetBuyTreasure(int item) {
    Start(RequestKind::BuyTreasure);
    m_item = IndexOrNone(item, edition::kItemCount, edition::kItemNone);
    // Stops before the item table is asked for an item that does not exist.
    if (m_item == edition::kItemNone) return;
    // Only a town's index names a town; the indices of other owners (a person, a ship) do not.
    const SItemOwner owner = GetItemTable().GetItem(m_item).GetOwner();
    if (owner.kind == SItemOwner::Town) m_targetTown = TownOrNone(owner.index);
}

void CRequest::SetFindTreasure(int item) {
    Start(RequestKind::FindTreasure);
    m_item = IndexOrNone(item, edition::kItemCount, edition::kItemNone);
}

// The leader is checked before Start, so a bad number leaves a record that is not in use and can
// be given out again.
void CRequest::SetHuntPirates(int leader) {
    if (leader < 0 || leader >= edition::kPersonCount) {
        Clear();
        return;
    }
    Start(RequestKind::HuntPirates);
    // Shares the byte with the client template, so readers must look at the kind before they
    // interpret it.
    m_template = static_cast<std::uint8_t>(leader);
}

void CRequest::SetExploreVillage(int village) {
    Start(RequestKind::ExploreVillage);
    m_village = IndexOrNone(village, CVillageElement::kCount, CVillageElement::kNone);
}

void CRequest::SetGetIntroductionLetter() {
    Start(RequestKind::GetIntroductionLetter);
}

void CRequest::SetGetRecommendationLetter() {
    Start(RequestKind::GetRecommendationLetter);
}

int CRequest::GetPirateLeader() const {
    return GetKind() == RequestKind::HuntPirates ? m_template : edition::kPersonNone;
}

// The order of the calls is the layout of the saved record, and the same calls both write and read
// it. The kind must come before the template, because on reading the kind just loaded decides
// which range the template is checked against.
bool CRequest::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_ownTown, edition::kTownCount, edition::kTownNone);
    ok &= file.TransferIndex(m_kind, kRequestKindCount, static_cast<int>(RequestKind::None));
    ok &= file.TransferIndex(m_good, edition::kTradeGoodCount, edition::kTradeGoodNone);
    ok &= file.Transfer(m_amount);
    // No set-up stores more than 25 goods.
    if (file.IsReading()) file.CheckIndex(m_amount, 26, -1);
    ok &= file.TransferIndex(m_item, edition::kItemCount, edition::kItemNone);
    ok &= file.TransferIndex(m_targetTown, edition::kTownCount, edition::kTownNone);
    ok &= file.TransferIndex(m_village, CVillageElement::kCount, CVillageElement::kNone);
    // A pirate hunt keeps its leader's person number where other kinds keep their template.
    if (GetKind() == RequestKind::HuntPirates) {
        // No byte can hold -1, so unlike the other kinds a hunt has no stored number that means
        // none.
        ok &= file.TransferIndex(m_template, edition::kPersonCount, -1);
    } else {
        ok &= file.TransferIndex(m_template, kRequestTemplateCount, kRequestTemplateNone);
    }
    return ok;
}

bool CRequest::Save(CSaveDataFile& file) {
    return Transfer(file);
}

bool CRequest::Load(CSaveDataFile& file) {
    return Transfer(file);
}

void CRequestElement::NewGame(const SGameSeed& seed) {
    m_requests.NewGameAll(seed);
}

bool CRequestElement::TransferAll(CSaveDataFile& file) {
    bool ok = true;
    // The record is transferred before ok is tested, so a failure in one does not skip the rest;
    // the other order would leave later records untouched.
    for (auto& request : m_requests)
        ok = request.Save(file) && ok;  // Save and Load share one path through Transfer
    return ok;
}

bool CRequestElement::Save(CSaveDataFile& file) {
    return TransferAll(file);
}

bool CRequestElement::Load(CSaveDataFile& file) {
    return TransferAll(file);
}

// The loop ends before record 69, which is how the accepted request survives the turn of the
// month.
void CRequestElement::Update(const SCalendar& calendar) {
    (void)calendar;
    for (int i = 0; i < kOfferCount; ++i)
        m_requests[i].Expire();
}

// The record is not reserved: two calls without a set-up in between return the same one. Its old
// fields may still be there until a set-up method clears them.
CRequest* CRequestElement::FindFreeRequest() {
    for (int i = 0; i < kOfferCount; ++i) {
        if (!m_requests[i].IsInUse()) return &m_requests[i];
    }
    return nullptr;
}

// The count is first limited to the span, so a negative or too large one cannot run past the list.
// With items 4, 9, 4, 7 and 4 asked for, the list starts with 9, 7 and the result is 2. Entries
// from the new count on are left over and must not be read.
int ExcludeRequestedItem(std::span<int> items, int count) {
    count = std::clamp(count, 0, static_cast<int>(items.size()));
    const CRequest* request = AcceptedRequestOf(static_cast<const CRequestPart&>(GetWorld()));
    if (request == nullptr || !request->IsInUse() ||
        request->GetKind() != RequestKind::TransportTreasure)
        return count;
    if (GetPersonTable().GetPlayerPerson().GetPlayerFlags() & kCommissionDoneFlag) return count;
    const int asked = request->GetItem();
    const auto kept = std::remove(items.begin(), items.begin() + count, asked);
    return static_cast<int>(kept - items.begin());
}

}  // namespace nv7
