#pragma once
// The base edition's information-menu lists: the ships of the hero's fleet, the ships lying in
// docks, the fleets' rows and the treasures held, each opening the base panels over what it
// lists. Every handler answers 0 when it has nothing to show, so the menu disables its entry.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "ui/views/menu.h"

namespace nv7 {
class CObject;
class CTextArea;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kItemKindEntries = 11;

// The kind menu over held items: "全部", the eleven item kinds (those with no held item
// hidden), "取消".
class CItemKindMenuData final : public CMenuData {
public:
    static constexpr int kAll = 0;
    static constexpr int kCancel = kItemKindEntries + 1;
    explicit CItemKindMenuData(std::span<const int> items);
    int GetCount() override { return kCancel + 1; }
    const char* GetText(int i) override;
    int IsVisible(int i) override;
    int IsEnabled(int i) override { return IsVisible(i); }
    int IsCancelEntry(int i) override { return i == kCancel ? 1 : 0; }

private:
    std::array<bool, kItemKindEntries> present_{};
    std::array<std::string, kItemKindEntries> names_;
};

// The ship's name and its captain's first name in brackets; a battle unit rows as its record.
void DrawShipRow(CObject* record, CTextArea& area);
// The ship's name and its dock town in brackets.
void DrawDockShipRow(CObject* record, CTextArea& area);
// The fleet's name and its commander's first name in brackets.
void DrawFleetRow(CObject* record, CTextArea& area);

int ShowFleetShipInfo();
int ShowDockShips();
// Message 260 and 0 when nothing is held; else 1 when the player leaves.
int ShowHeldTreasures();

}  // namespace nv7::base
