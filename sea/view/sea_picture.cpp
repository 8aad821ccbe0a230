/*
 * Composes the flat sea picture around the player's fleet, one pixel to a map unit. A drifting
 * ocean pattern goes down first, and a land layer whose sea pixels carry a transparent key is
 * copied over it; in display mode 2 there is no pattern and the land layer paints its own sea. The
 * land layer holds whole cells and redraws only those a move uncovers, while the offset within a
 * cell is applied when it is copied. Town and village marks are separate calls that must follow
 * Compose, which paints over the whole picture. The templates serve both texture and plain
 * surfaces.
 */
#include "sea/view/sea_picture.h"

#include <algorithm>
#include <cstdlib>

#include "edition/edition.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_projection.h"
#include "ui/display/pixel_information.h"
#include "world/fleet/fleet_element.h"
#include "world/save/system_data.h"
#include "world/town/town.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kGridWidth = ocean_map::kWidth;
constexpr ColorRef kPureRed = MakeColorRef(255, 0, 0);

// Together with PositiveMod this splits a coordinate into cell and offset for a positive b: with b
// = 16, -3 gives cell -1 and offset 13. The two must round the same way, or the land would jump
// near the map's northern edge.
int FloorDiv(int a, int b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

int PositiveMod(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

// The picture's top-left map position: x wrapped into the world, y as it is.
SWorldPoint PictureOrigin(SWorldPoint fleet) {
    // One added map width is enough only while the fleet's own x lies inside the world. y may stay
    // negative near the northern edge, so users of the origin must round it down.
    int x = fleet.x - kFleetPictureX;
    if (x < 0) x += kMapWidth;
    return {x, fleet.y - kFleetPictureY};
}

// The mode is read again at every call, but the ocean pattern and the first colour key are set up
// at creation. A change of mode therefore needs the layers created anew.
bool HighQualityLand() {
    return GetSystemData().GetDisplayMode() != 2;
}

// The top-left of a mark of the given size at a map position, clipped to the picture with its
// source; false when nothing of it lies inside.
bool PlaceMark(SWorldPoint fleet, SWorldPoint at, int width, int height, SRect& dest,
               SRect& source) {
    const SWorldPoint d = MapDelta(fleet, at);
    // Marks wholly to the right or below are dropped here, those wholly to the left or above after
    // the corner is known.
    if (d.x >= kSeaPictureSize - kFleetPictureX || d.y >= kSeaPictureSize - kFleetPictureY)
        return false;
    const int left = d.x + kFleetPictureX, top = d.y + kFleetPictureY;
    if (left <= -width || top <= -height) return false;
    dest = {std::max(left, 0), std::max(top, 0), std::min(left + width, kSeaPictureSize),
            std::min(top + height, kSeaPictureSize)};
    // The source is the clipped rectangle measured from the unclipped corner. A mark 16 wide with
    // left = -6 shows its columns 6 to 16 at picture columns 0 to 10.
    source = {dest.left - left, dest.top - top, dest.right - left, dest.bottom - top};
    return !dest.IsEmpty();
}

template <class Surface>
void DrawMark(Surface& picture, Surface& mark, SWorldPoint fleet, SWorldPoint at) {
    SRect dest, source;
    if (PlaceMark(fleet, at, mark.GetWidth(), mark.GetHeight(), dest, source))
        CopyPicture(picture, mark, &dest, &source);
}

}  // namespace

// On false, out keeps its value, so a caller that carries on without a fleet works from whatever
// it put there.
bool GetSeaPictureCentre(SWorldPoint& out) {
    const CFleet* fleet = GetHeroFleet();
    if (!fleet || !fleet->IsInUse()) return false;
    out = fleet->GetCurrentPosition();
    return true;
}

// x has been wrapped and is not negative, so plain division serves; y needs rounding down. The
// result is the cell under the picture's top-left pixel.
SPoint LandOrigin(SWorldPoint fleet) {
    const SWorldPoint origin = PictureOrigin(fleet);
    return {origin.x / kCellPixels, FloorDiv(origin.y, kCellPixels)};
}

// Gives the part of a cell that LandOrigin leaves over, as a source rectangle the size of in. It
// can start up to kCellPixels - 1 pixels into the surface, so the land surface must be larger than
// the picture by at least that much.
SRect GetLandSubCellRect(SWorldPoint fleet, const SRect& in) {
    const SWorldPoint origin = PictureOrigin(fleet);
    const int sx = PositiveMod(origin.x, kCellPixels), sy = PositiveMod(origin.y, kCellPixels);
    return {sx, sy, in.right + sx - in.left, in.bottom + sy - in.top};
}

// The overloads of LoadChipPicture and CopyPicture hide the differences between the two surface
// classes, so the templates below can be written once.
int LoadChipPicture(CSurface& surface, int entry) {
    return surface.LoadIndexedImage(kChipPack, entry, 0, false);
}

int LoadChipPicture(CTextureSurface& surface, int entry) {
    return surface.LoadIndexedImage(kChipPack, entry, 0);
}

int CopyPicture(CSurface& dest, CSurface& source, const SRect* destRect, const SRect* sourceRect) {
    return dest.CopySurface(&source, destRect, sourceRect);
}

int CopyPicture(CTextureSurface& dest, CTextureSurface& source, const SRect* destRect,
                const SRect* sourceRect) {
    // The texture copy has to be told whether to honour the source's key, so setting or clearing
    // the key on the source decides if a copy is transparent.
    return dest.BltFrom(&source, source.HasColorKey() != 0, destRect, sourceRect);
}

// --- ocean pattern ------------------------------------------------------------------------

template <class Surface>
int TOceanPattern<Surface>::Create(SSize size) {
    Surface chip;
    if (!Surface::Create(size) || !LoadChipPicture(chip, kChipSheetEntry)) {
        Surface::Release();
        return 0;
    }
    // The tile at the sheet's top-left corner is repeated over the whole surface. GetScrolledRect
    // can then start anywhere within the first tile and still find a continuous pattern.
    const SRect tile{0, 0, kSeaTileSize, kSeaTileSize};
    for (int y = 0; y < size.cy; y += kSeaTileSize)
        for (int x = 0; x < size.cx; x += kSeaTileSize) {
            const SRect at{x, y, x + kSeaTileSize, y + kSeaTileSize};
            CopyPicture(static_cast<Surface&>(*this), chip, &at, &tile);
        }
    // Starting from the present position keeps the first UpdateScroll from counting the whole
    // distance from the default point as movement.
    last_ = {};
    GetSeaPictureCentre(last_);
    u_ = v_ = 0;
    return 1;
}

// The offset follows the fleet's movement, so the waves stay put on the map while the fleet passes
// over them, and the current then adds its own drift. Without a fleet only the drift applies. The
// drift is added once per call, so its speed depends on how often the picture is composed.
template <class Surface>
void TOceanPattern<Surface>::UpdateScroll() {
    SDirection direction;
    int strength = 0;
    GetWorld().GetCurrent(&direction, &strength);
    SWorldPoint now;
    if (GetSeaPictureCentre(now)) {
        const SWorldPoint d = MapDelta(last_, now);
        u_ += kFineScale * d.x;
        v_ += kFineScale * d.y;
        last_ = now;
    }
    // The division comes last, so that the integer product loses its fraction only once.
    // kFineScale keeps slow drifts that are smaller than a pixel.
    u_ += (-(direction.Sin() * strength) * kFineScale) / 4096;
    v_ += ((direction.Cos() * strength) * kFineScale) / 4096;
    constexpr int kTile = kSeaTileSize * kFineScale;
    // The pattern repeats every tile, so dropping whole tiles cannot be seen. It also keeps the
    // offsets from growing without limit and makes negative ones positive.
    u_ = PositiveMod(u_, kTile);
    v_ = PositiveMod(v_, kTile);
}

template <class Surface>
void TOceanPattern<Surface>::GetScrolledRect(SRect& out, const SRect& in) const {
    // The start lies between 0 and kSeaTileSize - 1, so the pattern surface needs that much room
    // beyond the size of in.
    const int x = u_ / kFineScale, y = v_ / kFineScale;
    out = {x, y, in.right + x - in.left, in.bottom + y - in.top};
}

// --- land ---------------------------------------------------------------------------------

template <class Surface>
TLandLayer<Surface>::~TLandLayer() {
    TLandLayer::Release();
}

template <class Surface>
void TLandLayer<Surface>::Release() {
    front_.reset();
    back_.reset();
    chip_.reset();
}

// The map is borrowed and is read whenever cells are drawn, so it must outlive the layer. The key
// has to be known before DrawAllCells, because sea cells are filled with it.
template <class Surface>
int TLandLayer<Surface>::Create(SSize size, const COceanMapData* map) {
    Release();
    map_ = map;
    chip_ = std::make_unique<Surface>();
    front_ = std::make_unique<Surface>();
    back_ = std::make_unique<Surface>();
    if (!map_ || !LoadChipPicture(*chip_, kChipSheetEntry)) {
        Release();
        return 0;
    }
    // Pure red marks the land surface's transparent pixels: write it into the sheet and read
    // the raw value back.
    landKey_ = chip_->MatchColor({0, 0}, kPureRed);
    if (!front_->Create(size) || !back_->Create(size)) {
        Release();
        return 0;
    }
    // Only the front surface carries the key, since it is the one copied over the ocean.
    // ShiftCells keeps to this when the two change places.
    if (HighQualityLand()) front_->SetColorKey(landKey_);
    DrawAllCells();
    return 1;
}

template <class Surface>
void TLandLayer<Surface>::DrawAllCells() {
    if (!front_) return;
    SWorldPoint fleet;
    GetSeaPictureCentre(fleet);
    // Records which cell the surface's corner shows; Update measures later moves against it.
    // Columns counted from here may pass the grid's edge, and DrawCell wraps them.
    topLeft_ = LandOrigin(fleet);
    for (int y = 0; y < front_->GetHeight(); y += kCellPixels)
        for (int x = 0; x < front_->GetWidth(); x += kCellPixels)
            DrawCell({x, y}, {topLeft_.x + x / kCellPixels, topLeft_.y + y / kCellPixels});
}

template <class Surface>
void TLandLayer<Surface>::DrawCell(SPoint pixel, SPoint cell) {
    if (!front_ || !map_) return;
    cell.x = PositiveMod(cell.x, kGridWidth);
    // A row outside the grid reads as land.
    const std::uint16_t word = map_->GetCell(cell.x, cell.y);
    STileRect tile;
    int coast = 0;
    const bool notSea = COceanMapData::GetTileRect(tile, word, coast) != 0;
    const SRect at{pixel.x, pixel.y, pixel.x + kCellPixels, pixel.y + kCellPixels};
    const SRect source{tile.left, tile.top, tile.right, tile.bottom};
    if (!HighQualityLand()) {
        // With no ocean pattern beneath, sea is painted here under sea and coast cells. The parity
        // of the cell's column and row picks a quarter of the sea tile, so 2 x 2 cells make up one
        // whole tile and cells drawn at different times still join.
        if (!notSea || coast) {
            const int sx = (cell.x & 1) ? kCellPixels : 0;
            const int sy = (cell.y & 1) ? kCellPixels : 0;
            const SRect quarter{sx, sy, sx + kCellPixels, sy + kCellPixels};
            CopyPicture(*front_, *chip_, &at, &quarter);
        }
        if (notSea) {
            // The key is set for this copy only, letting the painted sea show through a coast
            // tile. It must be cleared again because the sheet's other copies are meant to be
            // opaque.
            chip_->SetColorKey(landKey_);
            CopyPicture(*front_, *chip_, &at, &source);
            chip_->ClearColorKey();
        }
    } else if (!notSea) {
        front_->FillRect(&at, landKey_);
    } else {
        // Copied without a key, so the red pixels of a coast tile arrive in the front surface and
        // become its transparent ones when the layer is laid over the ocean.
        CopyPicture(*front_, *chip_, &at, &source);
    }
}

// Moves the cells still in view by delta and draws the strips left empty. topLeft_ must already
// hold the new corner, and delta is the old corner minus the new, so a fleet going east gives a
// negative delta.x and a picture that moves left.
template <class Surface>
void TLandLayer<Surface>::ShiftCells(SPoint delta) {
    std::swap(front_, back_);
    // The keys must change places with the surfaces. If the new source kept its key, its
    // transparent pixels would not be copied and old cells would show through in the new front.
    if (HighQualityLand()) {
        front_->SetColorKey(landKey_);
        back_->ClearColorKey();
    }
    const int width = front_->GetWidth(), height = front_->GetHeight();
    const int dx = kCellPixels * delta.x, dy = kCellPixels * delta.y;
    // For delta.x = -1 the destination runs from 0 to width - kCellPixels and the source from
    // kCellPixels to width. Going through the second surface avoids copying a surface onto itself.
    const SRect dest{std::max(dx, 0), std::max(dy, 0), std::min(width + dx, width),
                     std::min(height + dy, height)};
    const SRect source{dest.left - dx, dest.top - dy, dest.right - dx, dest.bottom - dy};
    if (!dest.IsEmpty()) CopyPicture(*front_, *back_, &dest, &source);

    const int columns = width / kCellPixels, rows = height / kCellPixels;
    const int nx = std::abs(delta.x), ny = std::abs(delta.y);
    for (int i = 0; i < nx; ++i) {
        // A negative delta opens columns at the right edge, a positive one at the left; the rows
        // below follow the same rule. After a diagonal move the corner cells are drawn twice, with
        // the same result.
        const int column = delta.x < 0 ? columns - nx + i : i;
        for (int row = 0; row < rows; ++row)
            DrawCell({column * kCellPixels, row * kCellPixels},
                     {topLeft_.x + column, topLeft_.y + row});
    }
    for (int i = 0; i < ny; ++i) {
        const int row = delta.y < 0 ? rows - ny + i : i;
        for (int column = 0; column < columns; ++column)
            DrawCell({column * kCellPixels, row * kCellPixels},
                     {topLeft_.x + column, topLeft_.y + row});
    }
}

template <class Surface>
void TLandLayer<Surface>::Update() {
    if (!front_) return;
    SWorldPoint fleet;
    if (!GetSeaPictureCentre(fleet)) return;
    const SPoint now = LandOrigin(fleet);
    if (now == topLeft_) return;
    SPoint delta{topLeft_.x - now.x, topLeft_.y - now.y};
    // The short way round the world.
    if (delta.x < -kGridWidth / 2) delta.x += kGridWidth;
    // Crossing the map's edge from column 2499 to 0 gives 2499, which becomes -1: one new column
    // instead of a full redraw.
    if (delta.x > kGridWidth / 2) delta.x -= kGridWidth;
    topLeft_ = now;
    // After a jump of a whole surface or more nothing can be reused, and ShiftCells would be asked
    // for strips wider than the surface.
    if (kCellPixels * std::abs(delta.x) >= front_->GetWidth() ||
        kCellPixels * std::abs(delta.y) >= front_->GetHeight()) {
        DrawAllCells();
        return;
    }
    ShiftCells(delta);
}

// --- marks and composition ----------------------------------------------------------------

template <class Surface>
void DrawTownMarksOnto(Surface& picture, Surface& city, Surface& port) {
    SWorldPoint fleet;
    if (!GetSeaPictureCentre(fleet)) return;
    for (int i = 0; i < edition::kTownCount; ++i) {
        const CTown& town = GetTownTable().GetTown(i);
        // Towns not in use or not yet discovered stay off the picture.
        if (town.IsInUse() && town.IsDiscovered())
            DrawMark(picture, town.IsCity() ? city : port, fleet, town.GetPosition());
    }
}

template <class Surface>
void DrawVillageMarksOnto(Surface& picture, Surface& village) {
    SWorldPoint fleet;
    if (!GetSeaPictureCentre(fleet)) return;
    for (int i = 0; i < CVillageElement::kCount; ++i)
        if (GetVillageTable().IsKnown(i))
            DrawMark(picture, village, fleet, GetVillageTable().GetVillage(i).GetPosition());
}

// Returns 0 at the first failure and leaves the layers made so far in place; Release, or the next
// Create, clears them.
template <class Surface>
int TSeaLayers<Surface>::Create(const COceanMapData* map) {
    Release();
    if (HighQualityLand()) {
        ocean = std::make_unique<TOceanPattern<Surface>>();
        if (!ocean->Create({kOceanPatternSize, kOceanPatternSize})) return 0;
    }
    land = std::make_unique<TLandLayer<Surface>>();
    if (!land->Create({kLandSurfaceSize, kLandSurfaceSize}, map)) return 0;
    // The two arrays are matched by index, so a new mark needs its place in both and a higher loop
    // limit.
    std::unique_ptr<Surface>* marks[] = {&cityMark, &portMark, &villageMark};
    const int entries[] = {kCityMarkEntry, kPortMarkEntry, kVillageMarkEntry};
    for (int i = 0; i < 3; ++i) {
        *marks[i] = std::make_unique<Surface>();
        Surface& mark = **marks[i];
        if (!LoadChipPicture(mark, entries[i])) return 0;
        // Each mark gets its own key from its pixel (0, 0); the land layer's key belongs to the
        // tile sheet and plays no part here.
        mark.SetColorKey(mark.MatchColor({0, 0}, -1));
    }
    return 1;
}

template <class Surface>
void TSeaLayers<Surface>::Release() {
    villageMark.reset();
    portMark.reset();
    cityMark.reset();
    ocean.reset();
    if (land) land->Release();
    land.reset();
}

template <class Surface>
void TSeaLayers<Surface>::Compose(Surface& picture) {
    const SRect whole{0, 0, kSeaPictureSize, kSeaPictureSize};
    // The ocean must come first, because the keyed land copy leaves it visible only where it is
    // already in the picture. In display mode 2 ocean is null and the opaque land fills the
    // picture alone.
    if (ocean) {
        ocean->UpdateScroll();
        SRect scrolled;
        ocean->GetScrolledRect(scrolled, whole);
        CopyPicture(picture, *ocean, &whole, &scrolled);
    }
    if (land) {
        // Update brings the whole cells into line with the fleet before the offset within a cell
        // is taken. Copying without it would shift the land by up to a cell whenever a cell border
        // is crossed.
        land->Update();
        SWorldPoint fleet;
        GetSeaPictureCentre(fleet);
        const SRect source = GetLandSubCellRect(fleet, whole);
        if (land->GetFront()) CopyPicture(picture, *land->GetFront(), &whole, &source);
    }
}

// The template bodies exist only here, so each surface type must be listed. A further type also
// needs its own LoadChipPicture and CopyPicture.
template class TOceanPattern<CTextureSurface>;
template class TOceanPattern<CSurface>;
template class TLandLayer<CTextureSurface>;
template class TLandLayer<CSurface>;
template struct TSeaLayers<CTextureSurface>;
template struct TSeaLayers<CSurface>;
template void DrawTownMarksOnto(CTextureSurface&, CTextureSurface&, CTextureSurface&);
template void DrawTownMarksOnto(CSurface&, CSurface&, CSurface&);
template void DrawVillageMarksOnto(CTextureSurface&, CTextureSurface&);
template void DrawVillageMarksOnto(CSurface&, CSurface&);

}  // namespace nv7
