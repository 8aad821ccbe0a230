/*
 * Turns a caller's list of record numbers into object references, runs the modal list picker over
 * them and returns the position of the chosen row, or -1. The position is an index into the
 * caller's span, not a record number, so the caller looks the record up in its own list. Fleet
 * rows are written by a draw-line object handed to the picker; towns and forces pass none.
 */
#include "screens/select_object_func_view.h"

#include <algorithm>
#include <string>

#include "edition/edition.h"
#include "ui/text/text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kOrderColumn = 168;
constexpr int kTargetGap = 12;

// How a row names an order: the text before the target, and whether a target follows.
struct SOrderText {
    const char* text;
    bool withTarget;
};

// A text with a target leaves its bracket open; DrawLine writes the target and then closes it. An
// order not listed gives a null text, and the row then ends after the fleet's name.
SOrderText OrderText(int order) {
    switch (order) {
        case kOrderTrade:
            return {"（海域委任", true};
        case kOrderContract:
            return {"（合約）", false};
        case kOrderEnterPort:
            return {"（進港", true};
        case kOrderPatrol:
            return {"（警戒", true};
        case kOrderAttackTown:
            return {"（攻擊城市", true};
        case kOrderRetreat:
            return {"（敗走）", false};
        case kOrderFlee:
            return {"（逃亡）", false};
        default:
            return {nullptr, false};
    }
}

template <class View>
int RunList(ClassCode kind, std::span<const int> numbers, COLBDrawLine* drawer,
            std::uint32_t layer) {
    View view;
    view.SetObjects(static_cast<int>(kind), numbers);
    return view.RunPicker(drawer, layer);
}

}  // namespace

void CSelectObjectFuncView::SetObjects(int kind, std::span<const int> numbers) {
    // References keep the caller's order, so row i is numbers[i] and a chosen row can index the
    // caller's list.
    count_ = static_cast<int>(std::min<std::size_t>(numbers.size(), kMaxEntries));
    for (int i = 0; i < count_; ++i)
        ids_[static_cast<std::size_t>(i)] =
            MakeObjectRef(kind, numbers[static_cast<std::size_t>(i)]);
}

int CSelectObjectFuncView::CreateList(COLBDrawLine* drawer, std::uint32_t layer) {
    return Create(ids_.data(), count_, drawer, 0, nullptr, layer, true);
}

int CSelectObjectFuncView::RunPicker(COLBDrawLine* drawer, std::uint32_t layer) {
    if (!CreateList(drawer, layer)) return -1;
    const int row = Run();
    Release();
    // With 3 entries the results 0 to 2 pass; anything else the modal run returns becomes -1.
    return row >= 0 && row < count_ ? row : -1;
}

void CSelectFleetDrawLine::DrawLine(CObject* record, CTextArea& area, CSurface&,
                                    const SRect& rect) {
    const auto* fleet = dynamic_cast<const CFleet*>(record);
    if (fleet == nullptr) return;
    // A fleet without a commander has no name to write.
    const CPerson* commander = fleet->GetCommander();
    area.SetPen({rect.left + 8, rect.top + 2});
    area.Format("%s艦隊", commander != nullptr ? commander->GetFirstName() : std::string());
    if (fleet->IsHeroFleet() || !fleet->IsHeroForceFleet()) return;
    const SOrderText order = OrderText(fleet->GetOrder());
    if (order.text == nullptr) return;
    area.SetPen({rect.left + kOrderColumn, rect.top + 2});
    area.Format("%s", order.text);
    if (!order.withTarget) return;
    const int target = fleet->GetOrderTarget();
    // A target that is none or names no town skips the name, but the bracket is still closed
    // below: （進港）.
    if (const CTown* town =
            target != edition::kTownNone ? GetTownTable().GetTownRecord(target) : nullptr) {
        const SPoint pen = area.GetPen();
        area.SetPen({pen.x + kTargetGap, pen.y});
        area.Format("%s", town->GetName());
    }
    area.Format("%s", "）");
}

int ChooseTown(std::span<const int> towns, std::uint32_t layer) {
    return RunList<CSelectTownView>(ClassCode::Town, towns, nullptr, layer);
}

int ChooseForce(std::span<const int> forces, std::uint32_t layer) {
    return RunList<CSelectForceView>(ClassCode::Force, forces, nullptr, layer);
}

int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) {
    // The drawer lives on this stack frame, which outlasts the picker because RunList returns
    // after the view is gone.
    CSelectFleetDrawLine drawer;
    return RunList<CSelectFleetView>(ClassCode::Fleet, fleets, &drawer, layer);
}

}  // namespace nv7
