// The month's end of the hero's force: each proxy fleet's month is settled into the force's
// money (a loss the force cannot pay stays as the next month's expenses), the proxy fleets may
// buy a ship with a good half-year's profit, and the forces that serve the hero's force pay
// their tribute. The player chooses once whether to hear the reports.

#include <algorithm>
#include <array>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kAskHearReports = 99;
constexpr int kPostPurser = 3;
constexpr std::int64_t kTributeMoney = 99999;
constexpr int kTributeDivisor = 100;
// The largest amount a report line names.
constexpr std::int64_t kShownMoneyCap = 99999999;

// In this table and the next ones -1 stands for no line; Speak stays silent when the pick gives
// it.
constexpr std::array<int, 9> kProfitLine{2594, -1, -1, -1, 2595, 2596, 2597, -1, 2598};
constexpr std::array<int, 9> kLossLine{2587, -1, 2588, 2589, 2590, 2591, 2592, -1, 2593};
constexpr std::array<int, 9> kDebtLine{2599, -1, 2600, -1, 2601, 2602, 2603, -1, -1};
constexpr std::array<int, 9> kTributeLine{83, 84, 85, 86, 87, 88, -1, 89, -1};

// The clamp comes before the narrowing, so a large 64-bit sum cannot wrap. A negative amount would
// show as 0, which is why losses are passed in as positive numbers.
std::string Money(std::int64_t amount) {
    return FullWidthNumber(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, kShownMoneyCap)));
}

void Speak(int person, std::span<const int, 9> line, std::int64_t amount) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return;
    const int id = PickMessageForSpeaker(record, line);
    const MessageArg args[] = {Money(amount)};
    if (id != -1) GetPresenter().TalkMessage(person, id, args);
}

bool AnyProxyFleetInUse(const CFleetElement& fleets) {
    for (int n = kFirstProxyFleet; n < edition::kFleetCount; ++n)
        if (fleets.GetFleet(n).IsInUse()) return true;
    return false;
}

bool AnyForceOwesTribute() {
    for (int f = 0; f < edition::kForceCount; ++f)
        if (GetForceTable().GetForce(f).OwesTribute()) return true;
    return false;
}

// The next tick begins month 0 or 6, when proxy fleets may buy ships.
[[maybe_unused]] bool HalfYearComing(const SCalendar& calendar) {
    // Looks one tick ahead because the accounts are settled at the month's end, while the
    // half-year is known by the month that follows.
    const SCalendar next(calendar.ticks + 1);
    return next.IsFirstTickOfMonth() && (next.month == 0 || next.month == 6);
}

}  // namespace

// The bar is strict: a force with 99999 pays nothing, one with 100000 pays a hundredth, 1000.
bool CForce::OwesTribute() const {
    return IsInUse() && IsHeadedByHeroForce() && GetMoney() > kTributeMoney;
}

// Settles the proxy fleets first and takes the tributes afterwards, so this month's tribute cannot
// cover this month's losses.
void CFleetElement::SettleProxyAccounts(const SCalendar& calendar) {
    bool hear = false;
    // The question is put once, before any money moves, and only when a proxy fleet or a tribute
    // could give something to report.
    if (AnyProxyFleetInUse(*this) || AnyForceOwesTribute())
        hear = GetPresenter().AskYesNoId(kAskHearReports, {});
    CForce* heroForce = GetForceTable().GetForceRecord(HeroForceIndex());
    bool inDebt = false;
    for (int n = kFirstProxyFleet; n < edition::kFleetCount; ++n) {
        CFleet& fleet = m_fleets[n];
        CProxyFleetReport* report = GetProxyFleetReport(n);
        if (!fleet.IsInUse() || report == nullptr) continue;
        if constexpr (!edition::kIsBase) {
            // Buying comes before the profit is read: the price goes into the expenses, so it
            // already lowers the profit settled below.
            if (fleet.HasOutsideCommander() && HalfYearComing(calendar))
                fleet.BuyShipFromProfit(*report);
        }
        // Worked out wide: a month's losses never wrap into a profit.
        const std::int64_t profit = report->GetProfit();
        if (hear) {
            if (profit >= 0)
                Speak(fleet.GetCommanderIndex(), kProfitLine, profit);
            else
                Speak(fleet.GetCommanderIndex(), kLossLine, -profit);
        }
        // The profit had to be read before this, as closing shifts the report's values. It closes
        // even when the hero has no force; then no money moves and no loss is carried over.
        report->CloseMonth();
        if (heroForce == nullptr) continue;
        if (profit >= 0) {
            heroForce->AddMoney(profit);
            continue;
        }
        const std::int64_t owed = -profit;
        // Read before the payment, to measure the shortfall. With 300 in hand and 500 owed, 200
        // goes back into the report.
        const std::int64_t money = heroForce->GetMoney();
        heroForce->AddMoney(-owed);
        if (money < owed) {
            // Must follow CloseMonth, or the carried debt would be shifted away with the old month
            // instead of counting in the next profit.
            report->Add(CProxyFleetReport::kExpenses, owed - money);
            inDebt = true;
        }
    }
    // The purser speaks once for all the fleets, however many fell short.
    if (hear && inDebt) CrewTalkMessageForSpeaker(kPostPurser, kDebtLine, {});
    for (int f = 0; f < edition::kForceCount; ++f) {
        CForce& force = GetForceTable().GetForce(f);
        if (!force.OwesTribute() || heroForce == nullptr) continue;
        const std::int64_t tribute = force.GetMoney() / kTributeDivisor;
        if (tribute == 0) continue;
        force.AddMoney(-tribute);
        heroForce->AddMoney(tribute);
        if (hear) Speak(force.GetLeaderIndex(), kTributeLine, tribute);
    }
}

// Changes nothing until all the tests have passed, so leaving early at any point costs the fleet
// nothing.
void CFleet::BuyShipFromProfit(CProxyFleetReport& report) {
    if (CountShips() >= kFleetShipPlaces) return;
    const int free = GetShipTable().FindFreeShip();
    if (free == edition::kShipNone) return;
    // A fleet at sea has no town index to look up, so ships are bought in port only.
    const CTown* town = GetTownTable().GetTownRecord(GetTownIndex());
    if (town == nullptr) return;
    std::array<int, edition::kShipTypeCount> designs{};
    const int count = town->ListShipTypesForSale(designs, kAnySize);
    if (count <= 0) return;
    // Picks evenly among the first count entries, the ones the town filled in.
    const int design = designs[static_cast<std::size_t>(Random(count))];
    const CShip* model = GetShipTable().FindShip(design);
    if (model == nullptr) return;
    const std::int64_t value = model->GetShipValue();
    const std::int64_t profit = report.GetProfit();
    // The profit must exceed the price, not just equal it, so the fleet still shows a gain after
    // the purchase.
    if (profit <= 0 || profit <= value) return;
    const CPerson* commander = GetCommander();
    // A commander with skill 3 at 200 succeeds in 200 of 500 draws. The draw is made last, when
    // everything else allows the purchase.
    if (commander == nullptr || Random(500) >= commander->GetSkill(3)) return;
    // The free record is built as a copy of the model first and only then joins the fleet.
    GetShipTable().GetShip(free).BuildFromShip(design, edition::kTownNone);
    AddShip(free, kNoShipPlace);
    report.Add(CProxyFleetReport::kExpenses, value);
}

}  // namespace nv7
