#pragma once
// The dialogues in which the player names things: the player's own name in three parts beside
// the hero's portrait, the player's force, and ships. Each shows a small view with the current
// text and runs the text pad beside it for each part, with an optional yes/no confirmation.
// They only fill the caller's strings; the callers store them.

#include <cstdint>
#include <memory>

#include "core/cstring.h"
#include "ui/sprites/indicate_marker.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CPerson;

inline constexpr int kNamePartCapacity = 16;
inline constexpr int kForceNameCapacity = 18;
inline constexpr int kShipNameCapacity = 18;
// The hero being played, for EditPlayerName.
inline constexpr int kCurrentHero = 8;

class CPlayerNameView final : public CSurfaceSpriteView {
public:
    static constexpr int kNoPart = 4;

    ~CPlayerNameView() override;
    // The view at `position` (none: (16, 16)) showing the hero's portrait and the player's
    // current names. 0 when it cannot be made.
    int Create(std::uint32_t layer, int hero, const SPoint* position);
    void DrawParts(const char* first, const char* middle, const char* last);
    // A green frame round part 0-2; kNoPart hides it.
    void MarkPart(int part);
    void Release() override;
    int Detach() override;

    static SRect PartRect(int part);
    CIndicateMarker* GetMarker() const { return marker_.get(); }

private:
    std::unique_ptr<CSurface> picture_;
    std::unique_ptr<CIndicateMarker> marker_;
};

class CForceNameView final : public CSurfaceSpriteView {
public:
    ~CForceNameView() override;
    int Create(const char* name, SPoint position, std::uint32_t layer);
    void DrawName(const char* name);
    void Release() override;
    int Detach() override;

private:
    std::unique_ptr<CSurface> picture_;
};

// hero 0-6, or kCurrentHero; the parts change only when the dialogue succeeds (1).
int EditPlayerName(CString& first, CString& middle, CString& last, bool confirm, int hero,
                   std::uint32_t layer);
int EditForceName(CString& name, bool confirm, std::uint32_t layer);
// The text pad on a ship's name (kShipNameCapacity + 1 bytes); 1 when confirmed with a text.
int EditShipName(char* name, std::uint32_t layer);

// The choice of a ship of the hero's fleet: its record number, or -1 when there is none or the
// player closed the list. Bound by the screens that hold the ship lists; unbound, no ship. The
// setter answers the chooser it replaces.
using FleetShipChooser = int (*)();
FleetShipChooser SetFleetShipChooser(FleetShipChooser chooser);

// The rename-ship talk; 1 when at least one ship got a new name.
int RenameFleetShip(const CPerson* speaker, std::uint32_t layer);

}  // namespace nv7
