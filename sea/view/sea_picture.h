#pragma once
// The flat sea picture both sea sprites compose each frame: 256 x 256 map units around the
// hero's fleet (one texel a unit, the fleet at (128, 192), north up), from three layers:
//   1. the ocean pattern, the 32 x 32 sea tile of the chip sheet repeated, drifting with the
//      fleet's movement and with the current (not built at display quality 2);
//   2. the land, the cells of the ocean grid drawn from the chip sheet's 16 x 16 tiles on a
//      double-buffered 17 x 17-cell surface that scrolls a whole cell at a time;
//   3. the marks of discovered towns and known villages.
// Each layer exists on texture surfaces for the 3-D sea and on plain surfaces for the software
// sea, with one behaviour: the templates below are instantiated for CTextureSurface and
// CSurface.
//
// Cells are counted from the picture's top-left map position, the fleet's position less
// (128, 192): x wraps round the world, and rows beyond the grid's north or south edge (a fleet
// within 192 units of the north edge, or near the south edge) are drawn as land.

#include <cstdint>
#include <memory>

#include "core/rect.h"
#include "ui/display/surface.h"
#include "ui/display/texture.h"
#include "world/geometry.h"

namespace nv7 {

class COceanMapData;

inline constexpr const char* kChipPack = "Chip.nv7";
inline constexpr int kChipSheetEntry = 0;
inline constexpr int kCityMarkEntry = 1;
inline constexpr int kPortMarkEntry = 2;
inline constexpr int kVillageMarkEntry = 3;
inline constexpr int kSeaTileSize = 32;
inline constexpr int kCellPixels = 16;
inline constexpr int kOceanPatternSize = 288;
inline constexpr int kLandSurfaceSize = 272;

// The hero fleet's position as the sea picture is centred on it (its flagship unit's while it
// has one); false without a hero fleet record in use.
bool GetSeaPictureCentre(SWorldPoint& out);
// The top-left cell of the land surface for a fleet position (floor division; the row may lie
// outside the grid).
SPoint LandOrigin(SWorldPoint fleet);
// The land surface's source rectangle for a picture rectangle: moved by the fleet's offset
// inside its top-left cell (a remainder in 0..15).
SRect GetLandSubCellRect(SWorldPoint fleet, const SRect& in);

// The pictures of Chip.nv7 in one surface type's form.
int LoadChipPicture(CSurface& surface, int entry);
int LoadChipPicture(CTextureSurface& surface, int entry);
// A copy between two surfaces of one form, keyed by the source's colour key when it has one.
int CopyPicture(CSurface& dest, CSurface& source, const SRect* destRect, const SRect* sourceRect);
int CopyPicture(CTextureSurface& dest, CTextureSurface& source, const SRect* destRect,
                const SRect* sourceRect);

template <class Surface>
class TOceanPattern : public Surface {
public:
    // The sea tile over a 288 x 288 surface; the scroll starts from the fleet's position.
    int Create(SSize size) override;
    // Once per frame: the pattern keeps still against the world while the fleet moves, and
    // drifts with the current at the fleet's position.
    void UpdateScroll();
    void GetScrolledRect(SRect& out, const SRect& in) const;

    SPoint GetScroll() const { return {u_, v_}; }

private:
    SWorldPoint last_;
    int u_ = 0;  // 1/128 texel, 0..4095
    int v_ = 0;
};

template <class Surface>
class TLandLayer {
public:
    TLandLayer() = default;
    virtual ~TLandLayer();
    TLandLayer(const TLandLayer&) = delete;
    TLandLayer& operator=(const TLandLayer&) = delete;
    virtual void Release();

    // Loads the chip sheet, takes the land key, makes both surfaces (272 x 272) and draws
    // every cell. 0, with everything released, on failure.
    int Create(SSize size, const COceanMapData* map);
    void DrawAllCells();
    // Once per frame: when the fleet has moved to another top-left cell, shifts the cells and
    // draws the uncovered ones (or every cell after a jump of a surface or more).
    void Update();
    void DrawCell(SPoint pixel, SPoint cell);
    void ShiftCells(SPoint delta);

    Surface* GetFront() const { return front_.get(); }
    SPoint GetTopLeftCell() const { return topLeft_; }
    std::uint32_t GetLandKey() const { return landKey_; }

private:
    std::unique_ptr<Surface> front_;
    std::unique_ptr<Surface> back_;
    std::unique_ptr<Surface> chip_;
    std::uint32_t landKey_ = 0;
    const COceanMapData* map_ = nullptr;
    SPoint topLeft_;
};

using COceanTextureSurface = TOceanPattern<CTextureSurface>;
using COceanSurface = TOceanPattern<CSurface>;
using CLandTextureSurface = TLandLayer<CTextureSurface>;
using CLandSurface = TLandLayer<CSurface>;

// Draws the marks of discovered towns (city or port mark) or of known villages onto the
// picture, each clipped to it and keyed.
template <class Surface>
void DrawTownMarksOnto(Surface& picture, Surface& city, Surface& port);
template <class Surface>
void DrawVillageMarksOnto(Surface& picture, Surface& village);

// The layers of one sea sprite. Compose draws the drifting pattern (when there is one) and the
// land over it; the sprite adds the marks.
template <class Surface>
struct TSeaLayers {
    std::unique_ptr<TOceanPattern<Surface>> ocean;
    std::unique_ptr<TLandLayer<Surface>> land;
    std::unique_ptr<Surface> cityMark;
    std::unique_ptr<Surface> portMark;
    std::unique_ptr<Surface> villageMark;

    // Builds the layers at the display quality in force; 0 on any failure.
    int Create(const COceanMapData* map);
    void Release();
    void Compose(Surface& picture);
};

}  // namespace nv7
