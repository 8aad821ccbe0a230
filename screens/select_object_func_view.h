#pragma once
// The three small pickers of a town, a force or a fleet from a list the caller made: the object
// picker filled with references to the listed records. Towns and forces show their names; the
// fleet picker draws its rows itself, with the order of each fleet of the hero's force that
// another commander leads. Lists longer than the picker's 207 entries are cut, and an entry that
// names no record draws no row.

#include <array>
#include <cstdint>
#include <span>

#include "ui/views/list_box.h"
#include "ui/views/select_object_view.h"
#include "world/object_ref.h"

namespace nv7 {

class CSelectObjectFuncView : public CSelectObjectView {
public:
    static constexpr int kMaxEntries = 207;

    // References of the kind to the numbers, the first 207 of them.
    void SetObjects(int kind, std::span<const int> numbers);
    // The picker over the references, centred, with a close button; 0 when it cannot be made.
    int CreateList(COLBDrawLine* drawer, std::uint32_t layer);
    // The position chosen, or -1 when closed or when the picker cannot be made.
    int RunPicker(COLBDrawLine* drawer, std::uint32_t layer);

    int GetCount() const { return count_; }
    ObjectRef GetObject(int i) const { return ids_[static_cast<std::size_t>(i)]; }

private:
    std::array<ObjectRef, kMaxEntries> ids_{};
    int count_ = 0;
};

class CSelectTownView final : public CSelectObjectFuncView {};
class CSelectForceView final : public CSelectObjectFuncView {};
class CSelectFleetView final : public CSelectObjectFuncView {};

// A fleet row: "%s艦隊" with the commander's name (none without a commander), and for a fleet of
// the hero's force that is not the hero's own its order, from 168 pixels in.
class CSelectFleetDrawLine final : public COLBDrawLine {
public:
    void DrawLine(CObject* record, CTextArea& area, CSurface& surface, const SRect& rect) override;
};

int ChooseTown(std::span<const int> towns, std::uint32_t layer);
int ChooseForce(std::span<const int> forces, std::uint32_t layer);
int ChooseFleet(std::span<const int> fleets, std::uint32_t layer);

}  // namespace nv7
