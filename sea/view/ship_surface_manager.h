#pragma once
// The pictures of ship.nv7 the sea view draws: ships and sea creatures by type, wakes, shells,
// splashes, hit flashes, state, side and clash marks, gun flashes, sea-hazard pictures and the
// gauge frames. Each is loaded on first use (keyed by its top-left pixel, the gauge frames
// unkeyed) and kept until the manager goes; a picture that cannot be loaded answers none the
// first time and an empty surface afterwards, so nothing is drawn for it.
//
// A mirrored picture is the whole picture loaded flipped left to right, so its cells lie in
// mirrored order: a request for a mirrored picture reflects its source rectangle within it,
// and cell c of a row of cells is read where the flip put it.
//
// In the base edition the ship pictures stop at type 37, all of them take the palette of entry
// 0, the gauge frames are not used, and entry 72 holds the eight phases of the drift marks.

#include <array>
#include <memory>

#include "core/rect.h"
#include "ui/display/surface.h"
#include "world/ship/ship_object.h"

namespace nv7 {

inline constexpr const char* kShipPack = "ship.nv7";
inline constexpr int kShipCellSize = 64;
inline constexpr int kShipPictureCount = 39;
inline constexpr int kSeaCreatureFlagship = 38;  // a ship type, with its own palette
// The ship pictures of the edition (types 0..count - 1).
int ShipPictureCount();
// A type that is drawn as a sea creature: 34 and above but 38 (enhanced), 34 and above (base).
bool IsSeaCreatureType(int type);

// Entry 72, the base edition's drift marks: eight 16 x 16 phases stacked top to bottom.
inline constexpr int kDriftMarkEntry = 72;
inline constexpr int kDriftMarkPhases = 8;
inline constexpr int kDriftMarkSize = 16;

// One request to draw a ship, creature or wake picture into a surface.
struct SShipDrawRequest {
    CSurface* target = nullptr;
    SRect dest;
    SRect source;
    int picture = 0;  // ship type 0..38, or the wake frame 0..2
    int column = 0;   // heading column, 64 pixels wide
    bool mirror = false;
};

class CShipSurfaceManager {
public:
    CShipSurfaceManager() = default;
    virtual ~CShipSurfaceManager() = default;
    CShipSurfaceManager(const CShipSurfaceManager&) = delete;
    CShipSurfaceManager& operator=(const CShipSurfaceManager&) = delete;

    // The ship picture of the request's type, cell `column`; 0 when it cannot be drawn.
    int DrawShip(const SShipDrawRequest& request);
    // The same without the column (the source rectangle selects the creature's frame).
    int DrawCreature(const SShipDrawRequest& request);
    // Like DrawShip for the wake of frame `picture` (0..2).
    int DrawWake(const SShipDrawRequest& request);

    CSurface* GetShellPicture();
    CSurface* GetSplashPicture(int frame);
    CSurface* GetHitFlashPicture(int frame, bool creature);
    CSurface* GetStateMarkPicture(int n);
    CSurface* GetSideMarkPicture(int n);
    // The clash mark of step 0..7.
    CSurface* GetMarkSurface(int step);
    CSurface* GetGunFlashPicture(int frame);
    CSurface* GetHazardPicture(int n);
    CSurface* GetGaugePicture(int n);
    CSurface* GetDriftMarkPicture();

    // A ship or wake picture, plain or mirrored (for tests of the cache).
    CSurface* GetShipPicture(int type, bool mirror);

private:
    enum Slot : int {
        kShips = 0,
        kMirroredShips = kShips + kShipPictureCount,
        kWakes = kMirroredShips + kShipPictureCount,
        kMirroredWakes = kWakes + 3,
        kShell = kMirroredWakes + 3,
        kSplashes = kShell + 1,
        kHitFlashes = kSplashes + 4,
        kCreatureHitFlashes = kHitFlashes + 2,
        kStateMarks = kCreatureHitFlashes + 2,
        kSideMarks = kStateMarks + 2,
        kClashMarks = kSideMarks + 3,
        kGunFlashes = kClashMarks + 4,
        kHazards = kGunFlashes + 3,
        kGauges = kHazards + 7,
        kDriftMarks = kGauges + 2,
        kSlotCount = kDriftMarks + 1,
    };

    CSurface* Load(int slot, int entry, int palette, bool mirror, bool keyed);
    CSurface* Picture(int slot, int entry);
    int DrawCell(CSurface* picture, const SShipDrawRequest& request, int column);

    std::array<std::unique_ptr<CSurface>, kSlotCount> slots_;
};

}  // namespace nv7
