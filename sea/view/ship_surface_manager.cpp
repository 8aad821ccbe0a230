/*
 * Serves the sea view's pictures from a table of slots and copies single cells of them into a
 * caller's surface. A getter checks the number it is given and turns it into a slot and a pack
 * entry; Load fills the slot the first time and hands out the held surface after that. The draw
 * calls take the same way and end in DrawCell, which picks the cell. The manager owns each
 * surface, so the pointers it returns must not outlive it.
 */
#include "sea/view/ship_surface_manager.h"

#include "edition/edition.h"

namespace nv7 {

// Only the range check of GetShipPicture depends on this count; the slot table has room for
// kShipPictureCount types in both editions.
int ShipPictureCount() {
    return edition::kIsBase ? 38 : kShipPictureCount;
}

bool IsSeaCreatureType(int type) {
    if constexpr (edition::kIsBase) return type >= kFirstCreatureType;
    return type >= kFirstCreatureType && type != kSeaCreatureFlagship;
}

// The slot alone identifies a picture: entry, palette, mirror and keyed count only on the call
// that fills it, so one slot must always be asked for with the same values. The slot is filled
// before the image is read, which is why a failed load is not tried again.
CSurface* CShipSurfaceManager::Load(int slot, int entry, int palette, bool mirror, bool keyed) {
    std::unique_ptr<CSurface>& held = slots_[static_cast<std::size_t>(slot)];
    if (held) return held.get();
    held = std::make_unique<CSurface>();
    if (!held->LoadIndexedImage(kShipPack, entry, palette, mirror)) return nullptr;
    // The corner pixel becomes the transparent colour, so it has to be background. In a mirrored
    // picture that corner is the right end of the unflipped top row.
    if (keyed) held->SetColorKey(held->MatchColor({0, 0}, -1));
    return held.get();
}

CSurface* CShipSurfaceManager::Picture(int slot, int entry) {
    return Load(slot, entry, 0, false, true);
}

CSurface* CShipSurfaceManager::GetShipPicture(int type, bool mirror) {
    if (type < 0 || type >= ShipPictureCount()) return nullptr;
    // The creature flagship brings its own colours (base: every picture takes entry 0's).
    const int palette = !edition::kIsBase && type == kSeaCreatureFlagship ? type : 0;
    return Load((mirror ? kMirroredShips : kShips) + type, type, palette, mirror, true);
}

int CShipSurfaceManager::DrawCell(CSurface* picture, const SShipDrawRequest& request, int column) {
    if (!picture || !request.target) return 0;
    SRect source = request.source;
    source.left += kShipCellSize * column;
    source.right += kShipCellSize * column;
    if (request.mirror) {
        // The flip put cell c's column x at width - 1 - x.
        const int width = picture->GetWidth();
        // Left and right change places so that the rectangle keeps its width. In a picture 512
        // wide, column 1 of a source 0..64 is 64..128 and is read from 384..448.
        source = {width - source.right, source.top, width - source.left, source.bottom};
    }
    return request.target->CopySurface(picture, &request.dest, &source);
}

int CShipSurfaceManager::DrawShip(const SShipDrawRequest& request) {
    return DrawCell(GetShipPicture(request.picture, request.mirror), request, request.column);
}

int CShipSurfaceManager::DrawCreature(const SShipDrawRequest& request) {
    return DrawCell(GetShipPicture(request.picture, request.mirror), request, 0);
}

// Wake entries 39 to 41 follow the ship entries in the pack and, unlike the creature flagship,
// take palette 0.
int CShipSurfaceManager::DrawWake(const SShipDrawRequest& request) {
    if (request.picture < 0 || request.picture > 2) return 0;
    const int slot = (request.mirror ? kMirroredWakes : kWakes) + request.picture;
    return DrawCell(Load(slot, 39 + request.picture, 0, request.mirror, true), request,
                    request.column);
}

CSurface* CShipSurfaceManager::GetShellPicture() {
    return Picture(kShell, 42);
}

CSurface* CShipSurfaceManager::GetSplashPicture(int frame) {
    return frame >= 0 && frame < 4 ? Picture(kSplashes + frame, 43 + frame) : nullptr;
}

CSurface* CShipSurfaceManager::GetHitFlashPicture(int frame, bool creature) {
    if (frame < 0 || frame > 1) return nullptr;
    return creature ? Picture(kCreatureHitFlashes + frame, 49 + frame)
                    : Picture(kHitFlashes + frame, 47 + frame);
}

CSurface* CShipSurfaceManager::GetStateMarkPicture(int n) {
    return n >= 0 && n < 2 ? Picture(kStateMarks + n, 51 + n) : nullptr;
}

CSurface* CShipSurfaceManager::GetSideMarkPicture(int n) {
    return n >= 0 && n < 3 ? Picture(kSideMarks + n, 53 + n) : nullptr;
}

// Eight steps share four pictures: picture 0 returns on every even step, with the others between.
// Step 5, for instance, gives picture 3, which is entry 59.
CSurface* CShipSurfaceManager::GetMarkSurface(int step) {
    static constexpr int kOrder[8] = {0, 2, 0, 1, 0, 3, 0, 1};
    if (step < 0 || step > 7) return nullptr;
    const int n = kOrder[step];
    return Picture(kClashMarks + n, 56 + n);
}

CSurface* CShipSurfaceManager::GetGunFlashPicture(int frame) {
    return frame >= 0 && frame < 3 ? Picture(kGunFlashes + frame, 60 + frame) : nullptr;
}

CSurface* CShipSurfaceManager::GetHazardPicture(int n) {
    return n >= 0 && n < 7 ? Picture(kHazards + n, 63 + n) : nullptr;
}

// The frames use the palettes of their own entries, 70 and 71, and have no transparent colour, so
// they cover what lies under them.
CSurface* CShipSurfaceManager::GetGaugePicture(int n) {
    if (edition::kIsBase || n < 0 || n > 1) return nullptr;
    return Load(kGauges + n, 70 + n, 70 + n, false, false);
}

CSurface* CShipSurfaceManager::GetDriftMarkPicture() {
    return Picture(kDriftMarks, kDriftMarkEntry);
}

}  // namespace nv7
