/*
 * Holds the pixel surfaces that pictures are drawn on, and keeps their contents across a loss of
 * video memory. Each surface joins a shared list when constructed and leaves it when destroyed;
 * BackupAll and RestoreAll walk such a list. FillRect and CopySurface tell the picture watch once
 * the platform call has succeeded, whereas pixels written through Lock tell it nothing.
 */
#include "ui/display/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/display/ddraw_manager.h"
#include "ui/display/picture_watch.h"

namespace nv7 {
namespace {

// Never destroyed: surfaces that outlive it at exit still tell it of their release.
PictureWatch& Watch() {
    static auto* watch = new PictureWatch();
    return *watch;
}

}  // namespace

PictureWatch SetPictureWatch(PictureWatch watch) {
    return std::exchange(Watch(), std::move(watch));
}

void TellPictureWatch(const SSurfaceDrawing& drawing) {
    // An empty std::function throws when called, hence the test.
    if (Watch()) Watch()(drawing);
}

CSurfaceBase::CSurfaceBase() {
    SurfaceList().AddHead(this);
}

CSurfaceBase::~CSurfaceBase() {
    surface_.reset();
    SurfaceList().Remove(this);
}

int CSurfaceBase::Create(SSize size) {
    width_ = size.cx;
    height_ = size.cy;
    TellPictureWatch({this, GetBounds(), nullptr, nullptr, {}, true});
    return 1;
}

void CSurfaceBase::Release() {
    surface_.reset();
    colorKeyFlag_ = 0;
    TellPictureWatch({this, GetBounds(), nullptr, nullptr, {}, true});
}

bool CSurfaceBase::Lock(platform::LockedPixels& out) {
    return surface_ && surface_->Lock(out);
}

std::uint32_t CSurfaceBase::MatchColor(SPoint point, std::int64_t color) {
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    platform::LockedPixels view;
    // The answer for a failed lock or a point outside has all 32 bits set, which no 16-bit pixel
    // can equal.
    if (!Lock(view) || point.x < 0 || point.y < 0 || point.x >= view.width ||
        point.y >= view.height)
        return kNone;
    std::uint16_t& pixel = view.Row(point.y)[point.x];
    // The 64-bit parameter keeps -1 apart from every 32-bit colour, 0xFFFFFFFF included.
    if (color == -1) return pixel;
    // Put the colour there as the display would draw it, read it back, then undo.
    const std::uint16_t old = pixel;
    pixel = static_cast<std::uint16_t>(ColorToPixel(static_cast<ColorRef>(color)));
    const std::uint32_t raw = pixel;
    pixel = old;
    return raw;
}

int CSurfaceBase::SetColorKey(std::uint32_t pixel) {
    if (!surface_) {
        colorKeyFlag_ = 0;
        return 0;
    }
    surface_->SetColorKey(static_cast<std::uint16_t>(pixel));
    colorKeyFlag_ = 1;
    return 1;
}

int CSurfaceBase::ClearColorKey() {
    colorKeyFlag_ = 0;
    if (!surface_) return 0;
    surface_->ClearColorKey();
    return 1;
}

int CSurfaceBase::GetColorKey(std::uint32_t* out) {
    if (!colorKeyFlag_ || !surface_ || !surface_->HasColorKey()) return 0;
    if (out) *out = surface_->ColorKey();
    return 1;
}

int CSurfaceBase::SetPixel(SPoint point, ColorRef color) {
    platform::LockedPixels view;
    if (!Lock(view) || point.x < 0 || point.y < 0 || point.x >= view.width ||
        point.y >= view.height)
        return 0;
    view.Row(point.y)[point.x] = static_cast<std::uint16_t>(ColorToPixel(color));
    return 1;
}

CSurface::~CSurface() {
    CSurface::Release();
}

int CSurface::Create(SSize size) {
    // Dropping the old surface first also clears its colour key and saved copy, so a key has to be
    // set again after Create.
    CSurface::Release();
    CSurfaceBase::Create(size);
    int inVideo = 0;
    surface_ = GetDDrawManager().CreateOffscreenSurface(size, &inVideo, systemMemoryRequest_);
    inVideoMemory_ = surface_ ? inVideo : 0;
    return surface_ ? 1 : 0;
}

void CSurface::Release() {
    saved_.clear();
    saved_.shrink_to_fit();
    hasSaved_ = false;
    CSurfaceBase::Release();
}

int CSurface::Backup() {
    if (!surface_) return 1;
    // A lost surface is refused before saved_ is cleared, so a copy from an earlier Backup
    // survives a second call.
    if (surface_->IsLost()) return 0;
    saved_.clear();
    hasSaved_ = false;
    // A surface outside video memory gets no copy, and with hasSaved_ false Restore leaves its
    // pixels alone.
    if (!inVideoMemory_) return 1;
    platform::LockedPixels view;
    if (!surface_->Lock(view)) return 0;
    // Rows are packed without gaps, so row y starts at y x width whatever the surface's own row
    // spacing: row 2 of a 32-wide picture starts at 64.
    saved_.resize(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y)
        std::memcpy(&saved_[static_cast<std::size_t>(y) * view.width], view.Row(y),
                    static_cast<std::size_t>(view.width) * 2);
    hasSaved_ = true;
    return 1;
}

int CSurface::Restore() {
    if (!surface_) return 1;
    if (!surface_->Restore() || !inVideoMemory_ || !hasSaved_) return 1;
    platform::LockedPixels view;
    if (!surface_->Lock(view)) return 0;
    // With another size the copy could read past saved_ or put the rows out of line.
    if (saved_.size() != static_cast<std::size_t>(view.width) * view.height) return 0;
    for (int y = 0; y < view.height; ++y)
        std::memcpy(view.Row(y), &saved_[static_cast<std::size_t>(y) * view.width],
                    static_cast<std::size_t>(view.width) * 2);
    return 1;
}

std::uint32_t CSurface::ColorToPixel(ColorRef color) {
    return GetDDrawManager().ColorToPixel(color);
}

int CSurface::FillRect(const SRect* rect, std::uint32_t pixel) {
    if (!surface_) return 0;
    if (!platform::FillSurface(*surface_, rect, static_cast<std::uint16_t>(pixel))) return 0;
    TellPictureWatch({this, rect ? *rect : GetBounds()});
    return 1;
}

int CSurface::FrameRect(const SRect* rect, std::uint32_t pixel, int width) {
    const SRect r = rect ? *rect : GetBounds();
    // The strips lie inside the rectangle, whose right and bottom edges are exclusive: with width
    // 1, a rectangle from 0 to 10 across has its sides in columns 0 and 9. The corners are filled
    // twice.
    const SRect sides[] = {
        {r.left, r.top, r.right, r.top + width},
        {r.left, r.bottom - width, r.right, r.bottom},
        {r.left, r.top, r.left + width, r.bottom},
        {r.right - width, r.top, r.right, r.bottom},
    };
    for (const SRect& side : sides)
        FillRect(&side, pixel);
    return 1;
}

int CSurface::FillMesh(const SRect* rect, std::uint32_t pixel) {
    const SRect r = rect ? *rect : GetBounds();
    int any = 0;
    // Every second row and then every second column is filled from the top-left corner, so in each
    // 2 x 2 block only the pixel at (1, 1) keeps its old colour.
    for (int y = r.top; y < r.bottom; y += 2) {
        SRect row{r.left, y, r.right, y + 1};
        any |= FillRect(&row, pixel);
    }
    for (int x = r.left; x < r.right; x += 2) {
        SRect column{x, r.top, x + 1, r.bottom};
        any |= FillRect(&column, pixel);
    }
    return any;
}

int CSurface::CopySurface(CSurfaceBase* source, const SRect* dest, const SRect* sourceRect) {
    if (!source || !surface_ || !source->GetVideoSurface()) return 0;
    const SRect d = dest ? *dest : GetBounds();
    const SRect s = sourceRect ? *sourceRect : source->GetBounds();
    // A source with a colour key is copied keyed, so its key-coloured pixels leave the target as
    // it was.
    const std::uint32_t options = source->HasColorKey() ? platform::kBlitKeySource : 0;
    // Equal sizes copy pixel for pixel, others stretch; both in one blit here.
    if (!platform::BlitSurface(*surface_, &d, *source->GetVideoSurface(), &s, options)) return 0;
    TellPictureWatch({this, d, nullptr, source, s});
    return 1;
}

int CSurfaceBaseManager::BackupAll() {
    int all = 1;
    // A failure is remembered but the walk goes on, so that one surface does not keep the rest
    // from being saved.
    for (CSimpleLink* link = Head(); link; link = link->Next())
        if (!static_cast<CSurfaceBase*>(link)->Backup()) all = 0;
    return all;
}

int CSurfaceBaseManager::RestoreAll() {
    int all = 1;
    // The call is virtual: CNv7Mouse, for one, draws its picture anew instead of copying saved
    // pixels back.
    for (CSimpleLink* link = Head(); link; link = link->Next())
        if (!static_cast<CSurfaceBase*>(link)->Restore()) all = 0;
    return all;
}

}  // namespace nv7
