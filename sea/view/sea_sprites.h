#pragma once
// The two sea sprites of the sea view, one of which exists (chosen by the "3dRendering"
// setting when the view is made), both at layer 201, both drawing only below the horizon:
//   CMapSolidSprite: the sea picture as a texture on the projection's strip, drawn by the 3-D
//     device, with haze, Gouraud shading and blending at display quality 0 ("３Ｄ");
//   CMapFlatSprite: the sea picture stretched row by row into a view-sized surface through the
//     projection's row table ("模擬３Ｄ"), no haze or shading.
// Each composes the sea picture once per frame in its Update.

#include <memory>

#include "sea/view/sea_picture.h"
#include "ui/display/texture.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class C3DMapData;
class COceanMapData;

inline constexpr std::uint32_t kSeaLayer = 201;

class CMapSolidSprite : public CSolidSprite {
public:
    explicit CMapSolidSprite(const C3DMapData* projection) : projection_(projection) {}
    ~CMapSolidSprite() override;

    // The picture texture (256 x 256 with the chip sheet's palette), the layers; shown at 201.
    // 0, with everything released, on failure.
    int Create(const SRect& viewRect, const COceanMapData* map);
    void Release();
    // Once per frame from the sea view (not the sprite screen's update): composes the picture
    // into the texture, refreshes the device texture, invalidates.
    void UpdatePicture();
    int DrawSolid(CRenderTarget& target) override;

    void DrawTownMarks();
    void DrawVillageMarks();
    CTexture* GetPictureTexture() const { return texture_.get(); }

private:
    const C3DMapData* projection_;
    std::unique_ptr<CTexture> texture_;
    TSeaLayers<CTextureSurface> layers_;
};

class CMapFlatSprite : public CFlatSimpleSprite {
public:
    explicit CMapFlatSprite(const C3DMapData* projection) : projection_(projection) {}
    ~CMapFlatSprite() override;

    // The view surface, the sea picture (256 x 256) and the layers; shown at 201. 0, with
    // everything released, on failure.
    int Create(const SRect& viewRect, const COceanMapData* map);
    void Release();
    // Once per frame from the sea view: composes the picture and stretches its rows into the
    // view surface; invalidates.
    void UpdatePicture();
    int Draw(CRenderTarget& target) override;

    void DrawTownMarks();
    void DrawVillageMarks();
    CSurface* GetPicture() const { return picture_.get(); }
    CSurface* GetViewSurface() const { return view_.get(); }

private:
    void StretchRows();

    const C3DMapData* projection_;
    std::unique_ptr<CSurface> view_;
    std::unique_ptr<CSurface> picture_;
    TSeaLayers<CSurface> layers_;
};

}  // namespace nv7
