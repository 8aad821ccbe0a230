/*
 * Draws the sea below the horizon in two interchangeable ways, one through the 3-D device and one
 * by copying stretched picture rows. In each frame UpdatePicture composes the layers into a square
 * sea picture, paints the town and village marks over it and hands the result on: to the device
 * texture in one sprite, to a view-sized surface in the other. Drawing then only puts that result
 * on the target, cut to the region being updated, so UpdatePicture has to come first. Create
 * builds everything and shows the sprite last; if a step fails, Release takes down what was built.
 */
#include "sea/view/sea_sprites.h"

#include <algorithm>

#include "edition/edition.h"
#include "sea/view/sea_projection.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

// DrawSolid asks once and keeps the answer, so the states it switches on are exactly those it
// switches back.
bool HazeStates() {
    return GetSystemData().GetDisplayMode() == 0;
}

}  // namespace

// --- the 3-D sea ---------------------------------------------------------------------------

CMapSolidSprite::~CMapSolidSprite() {
    CMapSolidSprite::Release();
}

// The chain stops at the first failure, so the sprite is shown only once the texture, its palette
// and the layers are there.
int CMapSolidSprite::Create(const SRect& viewRect, const COceanMapData* map) {
    SetRect(viewRect);
    texture_ = std::make_unique<CTexture>();
    // The chip sheet also gives an 8-bit texture its palette.
    if (!texture_->Create({kSeaPictureSize, kSeaPictureSize}) ||
        !texture_->LoadIndexedImage(kChipPack, kChipSheetEntry, 0) || !layers_.Create(map) ||
        !ShowSprite(kSeaLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CMapSolidSprite::Release() {
    HideSprite();
    layers_.Release();
    texture_.reset();
}

void CMapSolidSprite::DrawTownMarks() {
    if (texture_ && layers_.cityMark && layers_.portMark)
        DrawTownMarksOnto<CTextureSurface>(*texture_, *layers_.cityMark, *layers_.portMark);
}

void CMapSolidSprite::DrawVillageMarks() {
    if (texture_ && layers_.villageMark)
        DrawVillageMarksOnto<CTextureSurface>(*texture_, *layers_.villageMark);
}

// The marks go on after Compose so that they lie over the sea, and Load follows them because a
// mark painted later would miss this frame's device texture.
void CMapSolidSprite::UpdatePicture() {
    if (!texture_) return;
    layers_.Compose(*texture_);
    DrawTownMarks();
    DrawVillageMarks();
    texture_->Load();
    Invalidate();
}

int CMapSolidSprite::DrawSolid(CRenderTarget& target) {
    SRect clip;
    if (!projection_ || !texture_ || !target.GetUpdateRect(GetRect(), &clip)) return 0;
    platform::Device3D* device = target.GetDevice();
    if (!device) return 0;
    using platform::RenderState;
    // States only the haze needs are switched on at quality 0 and back after the strip.
    const bool haze = HazeStates();
    device->SetRenderState(RenderState::TexturePerspective, 1);
    if (haze) {
        device->SetRenderState(RenderState::SpecularEnable, 1);
        device->SetRenderState(RenderState::ShadeMode, platform::kShadeGouraud);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    }
    target.SetViewport(&clip);
    // Without its texture (lost and not restored) the strip is left undrawn this frame.
    const int first = projection_->GetHorizonIndex();
    // Moving the start on by first and cutting the count by the same number leaves out the part of
    // the strip above the horizon while still ending at the last vertex.
    const int drew =
        target.SetTexture(texture_.get(), texture_->HasColorKey()) &&
        target.DrawPrimitive(platform::PrimitiveType::TriangleStrip, platform::kVertexFormatTL,
                             projection_->GetVertices().data() + first,
                             C3DMapData::kVertexCount - first, 0);
    // The states and the viewport outlast this call, so they are put back whether or not the strip
    // was drawn.
    target.ClearTexture();
    target.SetViewport(nullptr);
    device->SetRenderState(RenderState::TexturePerspective, 0);
    if (haze) {
        device->SetRenderState(RenderState::SpecularEnable, 0);
        device->SetRenderState(RenderState::ShadeMode, platform::kShadeFlat);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
    return drew;
}

// --- the software sea ----------------------------------------------------------------------

CMapFlatSprite::~CMapFlatSprite() {
    CMapFlatSprite::Release();
}

int CMapFlatSprite::Create(const SRect& viewRect, const COceanMapData* map) {
    rect_ = viewRect;
    // The flat sea lies under the search circle, a 3-D shape, in the base edition too.
    if constexpr (edition::kIsBase) SetFront(false);
    view_ = std::make_unique<CSurface>();
    picture_ = std::make_unique<CSurface>();
    // The view surface is exactly as large as the view, so a screen point less rect_'s corner is a
    // point on it.
    if (!view_->Create({viewRect.right - viewRect.left, viewRect.bottom - viewRect.top}) ||
        !picture_->Create({kSeaPictureSize, kSeaPictureSize}) || !layers_.Create(map) ||
        !ShowSprite(kSeaLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CMapFlatSprite::Release() {
    HideSprite();
    layers_.Release();
    picture_.reset();
    view_.reset();
}

void CMapFlatSprite::DrawTownMarks() {
    if (picture_ && layers_.cityMark && layers_.portMark)
        DrawTownMarksOnto<CSurface>(*picture_, *layers_.cityMark, *layers_.portMark);
}

void CMapFlatSprite::DrawVillageMarks() {
    if (picture_ && layers_.villageMark)
        DrawVillageMarksOnto<CSurface>(*picture_, *layers_.villageMark);
}

void CMapFlatSprite::StretchRows() {
    if (!projection_ || !view_ || !picture_) return;
    const SRect surface = view_->GetBounds();
    // Bands are stacked downwards from the horizon in surface coordinates. On a surface 100 wide,
    // a band from -50 to 150 shows only its middle half, which comes from picture columns 64 to
    // 192 of 256.
    int y = projection_->GetHorizonY() - rect_.top;
    for (const SeaRow& row : projection_->GetRows()) {
        const SRect band{row.left - rect_.left, y, row.right - rect_.left, y + row.height};
        const SRect source{0, row.pictureRow, kSeaPictureSize, row.pictureRow + 1};
        // Moved on before the test below, because a skipped band must still take up its height or
        // the later ones would slide up.
        y += row.height;
        // Only the band's part on the view surface is copied: near rows are wider than the
        // view, and bands below it are left out.
        SRect visible, mapped;
        if (band.IsEmpty() || source.IsEmpty() || !IntersectRects(band, surface, &visible) ||
            !MapRectBetweenRects(band, visible, source, &mapped))
            continue;
        view_->CopySurface(picture_.get(), &visible, &mapped);
    }
}

void CMapFlatSprite::UpdatePicture() {
    if (!picture_) return;
    layers_.Compose(*picture_);
    DrawTownMarks();
    DrawVillageMarks();
    StretchRows();
    Invalidate();
}

int CMapFlatSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!projection_ || !view_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    const int horizon = projection_->GetHorizonY();
    if (clip.IsEmpty() || horizon >= clip.bottom) return 0;
    // StretchRows does not clear the surface above the horizon, so rows left there by an earlier
    // frame must not be copied. With a clip from 100 to 300, the horizon at 180 and the view's top
    // at 40, surface rows 140 to 260 are drawn.
    clip.top = std::max(clip.top, horizon);
    const SRect source{clip.left - rect_.left, clip.top - rect_.top, clip.right - rect_.left,
                       clip.bottom - rect_.top};
    return target.Blit(view_.get(), &clip, &source, 0);
}

}  // namespace nv7
