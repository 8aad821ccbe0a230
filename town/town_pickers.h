#pragma once
// The two modal pickers of the facilities, on the object picker of the widget toolkit: a town
// list (with the extra columns of the tavern's and guild's questions, and a button that shows the
// route map or picks the current town) and a force list. The lists are the caller's; a count of 0
// or less opens nothing.

#include <cstdint>
#include <span>

#include "core/rect.h"
#include "ui/views/list_box.h"

namespace nv7 {

// Town rows: the name, and with the columns the sea area and the distance class (0 the current
// town, 50 a town where the hero's force holds a share, else 200), yellow for a town that wants
// goods strongly.
class CTownSelectDrawLine final : public COLBDrawLine {
public:
    explicit CTownSelectDrawLine(bool columns) : columns_(columns) {}
    void DrawLine(CObject* record, CTextArea& area, CSurface& surface, const SRect& rect) override;

private:
    bool columns_;
};

class CForceSelectDrawLine final : public COLBDrawLine {
public:
    void DrawLine(CObject* record, CTextArea& area, CSurface& surface, const SRect& rect) override;
};

// The town list's modes: 1 offers "這個城市" (the current town) and the columns.
inline constexpr int kTownListThisTown = 1;

// The chosen row, or -1. `extra` set on entry offers the route-map button; it comes back set when
// that button ended the list.
int RunTownSelectList(bool& extra, std::span<const int> towns, int mode, const SPoint* position,
                      std::uint32_t layer);
// A town of the list, showing the route map between tries when asked; the town table's none
// value when none was chosen or play ended.
int PickTownFromList(std::span<const int> towns);
// Mode 1: the current town, the discovered towns of its sea area, then of the other areas;
// otherwise every town by culture.
int PickTownBySeaArea(int mode);
// The force list; as RunTownSelectList without a mode.
int ChooseForceFromList(bool& extra, std::span<const int> forces, const SPoint* position,
                        std::uint32_t layer);

}  // namespace nv7
