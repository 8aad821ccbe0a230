/*
 * Keeps a picture in system memory as 16-bit pixels or 8-bit indices and pairs it with what the
 * device draws from. The format comes from the 3-D manager's CreateTexture, and later calls branch
 * on whether indexed_ is set. Drawing, filling and copying change the system-memory picture; where
 * the device has its own copy, Load must follow before the change reaches it. When
 * hasDeviceTexture_ is set but both device pointers are empty, the two are one surface.
 */
#include "ui/display/texture.h"

#include <vector>

#include "core/bitmap.h"
#include "ui/display/bitmap_draw.h"
#include "ui/display/d3d_manager.h"

namespace nv7 {
namespace {

// Red is the lowest byte: 0x00112233 becomes red 0x33, green 0x22 and blue 0x11.
platform::PaletteColor ToPaletteColor(ColorRef color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

// The palette an 8-bit surface takes from a bitmap: its colour table, or for a picture without
// one the 3-3-2 palette.
std::vector<platform::PaletteColor> PaletteOf(const CBitmap& bitmap) {
    std::vector<platform::PaletteColor> palette;
    if (!bitmap.ColorTable().empty()) {
        for (const SRgbColor& c : bitmap.ColorTable())
            palette.push_back({c.r, c.g, c.b});
        return palette;
    }
    // Three bits of red, three of green and two of blue are spread over 0 to 255: index 73 splits
    // into 2, 2 and 1, which gives 72, 72 and 85, and index 255 gives white.
    for (int i = 0; i < 256; ++i)
        palette.push_back({static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7),
                           static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                           static_cast<std::uint8_t>((i & 3) * 85)});
    return palette;
}

platform::VideoRect WholeOr(const SRect* rect, int width, int height) {
    return rect ? *rect : platform::VideoRect{0, 0, width, height};
}

}  // namespace

CTextureSurface::~CTextureSurface() {
    CTextureSurface::Release();
}

int CTextureSurface::Create(SSize size) {
    // Release is virtual, so on a CTexture this drops the device texture too. The old picture is
    // gone even when the new one cannot be made.
    Release();
    CSurfaceBase::Create(size);
    STextureMemory memory = GetD3DManager().CreateTexture(size, false);
    surface_ = std::move(memory.pixels16);
    indexed_ = std::move(memory.pixels8);
    return surface_ || indexed_ ? 1 : 0;
}

void CTextureSurface::Release() {
    indexed_.reset();
    CSurfaceBase::Release();
}

bool CTextureSurface::LockIndexed(platform::LockedIndexedPixels& out) {
    return indexed_ && indexed_->Lock(out);
}

int CTextureSurface::DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source) {
    if (!bitmap || bitmap->IsEmpty()) return 0;
    if (!indexed_) return CSurfaceBase::DrawBitmap(bitmap, dest, source);
    // StretchToIndexed needs a palette to map colours to. One that is already there stays, since
    // replacing it would recolour the pixels drawn earlier.
    if (!indexed_->HasPalette()) indexed_->SetPalette(PaletteOf(*bitmap));
    return StretchToIndexed(*bitmap, *indexed_, dest, source);
}

// The colour is 64 bits wide so that -1, which asks for the present pixel, stays apart from the
// 32-bit value 0xFFFFFFFF.
std::uint32_t CTextureSurface::MatchColor(SPoint point, std::int64_t color) {
    if (!indexed_) return CSurfaceBase::MatchColor(point, color);
    platform::LockedIndexedPixels view;
    if (!indexed_->Lock(view) || point.x < 0 || point.y < 0 || point.x >= view.width ||
        point.y >= view.height)
        return 0xFFFFFFFF;
    // Writing a colour into an 8-bit picture gives the nearest entry; that is what reads back.
    if (color == -1) return view.Row(point.y)[point.x];
    return ColorToPixel(static_cast<ColorRef>(color));
}

int CTextureSurface::SetColorKey(std::uint32_t pixel) {
    if (!indexed_) return CSurfaceBase::SetColorKey(pixel);
    // The cast keeps the low byte, so 0x105 keys entry 5.
    indexed_->SetColorKey(static_cast<std::uint8_t>(pixel));
    colorKeyFlag_ = 1;
    return 1;
}

int CTextureSurface::ClearColorKey() {
    if (!indexed_) return CSurfaceBase::ClearColorKey();
    indexed_->ClearColorKey();
    colorKeyFlag_ = 0;
    return 1;
}

int CTextureSurface::GetColorKey(std::uint32_t* out) {
    if (!indexed_) return CSurfaceBase::GetColorKey(out);
    if (!colorKeyFlag_ || !indexed_->HasColorKey()) return 0;
    if (out) *out = indexed_->ColorKey();
    return 1;
}

std::uint32_t CTextureSurface::ColorToPixel(ColorRef color) {
    if (indexed_) return indexed_->NearestIndex(ToPaletteColor(color));
    return GetD3DManager().GetTexturePixelInformation().ColorToPixel(color);
}

int CTextureSurface::IsCreated() {
    if (indexed_) return indexed_->HasPalette() ? 1 : 0;
    return surface_ ? 1 : 0;
}

int CTextureSurface::FillRect(const SRect* rect, std::uint32_t pixel) {
    if (indexed_) return platform::FillIndexed(*indexed_, rect, static_cast<std::uint8_t>(pixel));
    if (!surface_) return 0;
    return platform::FillSurface(*surface_, rect, static_cast<std::uint16_t>(pixel)) ? 1 : 0;
}

int CTextureSurface::LoadIndexedImage(const char* file, int entry, int paletteEntry) {
    CBitmap bitmap;
    // Reading before Create keeps the old picture when the read fails. After a failed draw the new
    // surface is released, so no blank one is left behind.
    if (!file || !bitmap.LoadIndexedBitmap(file, entry, paletteEntry)) return 0;
    if (!Create({bitmap.Width(), bitmap.Height()})) return 0;
    if (!DrawBitmap(&bitmap, nullptr, nullptr)) {
        Release();
        return 0;
    }
    return 1;
}

int CTextureSurface::BltFrom(CTextureSurface* source, bool keyed, const SRect* dest,
                             const SRect* sourceRect) {
    if (!source) return 0;
    // A keyed copy from a source without a key becomes a plain copy, not a failure.
    const std::uint32_t options = keyed && source->HasColorKey() ? platform::kBlitKeySource : 0;
    const platform::VideoRect d = WholeOr(dest, width_, height_);
    const platform::VideoRect s = WholeOr(sourceRect, source->GetWidth(), source->GetHeight());
    // Raw values mean different things in the two formats, so a mixed pair answers 0 and is not
    // converted.
    if (indexed_ && source->indexed_)
        return platform::BlitIndexed(*indexed_, &d, *source->indexed_, &s, options) ? 1 : 0;
    if (surface_ && source->surface_)
        return platform::BlitSurface(*surface_, &d, *source->surface_, &s, options) ? 1 : 0;
    return 0;
}

CTexture::~CTexture() {
    CTexture::Release();
}

bool CTexture::CreateDeviceTexture() {
    device16_.reset();
    device8_.reset();
    hasDeviceTexture_ = false;
    if (!surface_ && !indexed_) return false;
    CD3DManager& d3d = GetD3DManager();
    // Success here leaves device16_ and device8_ empty. SeparateDeviceTexture is then false, and
    // the device getters answer surface_ and indexed_ instead.
    if (d3d.UsesSystemMemoryTextures()) {
        hasDeviceTexture_ = true;
        return true;
    }
    STextureMemory memory = d3d.CreateTexture({width_, height_}, true);
    device16_ = std::move(memory.pixels16);
    device8_ = std::move(memory.pixels8);
    hasDeviceTexture_ = device16_ || device8_;
    // Load copies raw indices, so the device picture needs the same palette for them to show the
    // same colours.
    if (device8_ && indexed_) device8_->SetPalette(indexed_->Palette());
    return hasDeviceTexture_;
}

int CTexture::Create(SSize size) {
    Release();
    if (!CTextureSurface::Create(size)) return 0;
    return CreateDeviceTexture() ? 1 : 0;
}

void CTexture::Release() {
    // The manager is told before the surfaces are freed, and before hasDeviceTexture_ is cleared,
    // because the getters answer null from then on.
    GetD3DManager().ForgetTexture(GetDeviceSurface());
    GetD3DManager().ForgetTexture(GetDeviceIndexedSurface());
    device16_.reset();
    device8_.reset();
    hasDeviceTexture_ = false;
    storedKey_ = 0;
    CTextureSurface::Release();
}

const platform::VideoSurface* CTexture::GetDeviceSurface() const {
    if (!hasDeviceTexture_) return nullptr;
    return SeparateDeviceTexture() ? device16_.get() : surface_.get();
}

const platform::IndexedSurface* CTexture::GetDeviceIndexedSurface() const {
    if (!hasDeviceTexture_) return nullptr;
    return SeparateDeviceTexture() ? device8_.get() : indexed_.get();
}

// Looks at the 16-bit surface alone; with an 8-bit texture the pointer is null and the answer is
// false.
bool CTexture::IsDeviceSurfaceLost() const {
    const platform::VideoSurface* device = GetDeviceSurface();
    return device && device->IsLost();
}

int CTexture::DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source) {
    const int drawn = CTextureSurface::DrawBitmap(bitmap, dest, source);
    if (!hasDeviceTexture_) return 0;
    // The draw above may have given indexed_ its first palette, so the device copy takes it again.
    // The pixels themselves wait for Load.
    if (device8_ && indexed_) device8_->SetPalette(indexed_->Palette());
    return drawn;
}

int CTexture::LoadIndexedImage(const char* file, int entry, int paletteEntry) {
    CBitmap bitmap;
    if (!file || !bitmap.LoadIndexedBitmap(file, entry, paletteEntry)) return 0;
    // An existing texture keeps its size and the picture is stretched over it: a 64 by 64 picture
    // fills a 128 by 128 texture.
    if (!hasDeviceTexture_ && !Create({bitmap.Width(), bitmap.Height()})) return 0;
    return DrawBitmap(&bitmap, nullptr, nullptr);
}

int CTexture::SetColorKey(std::uint32_t pixel) {
    if (!hasDeviceTexture_) return 0;
    CTextureSurface::SetColorKey(pixel);
    if (device16_) device16_->SetColorKey(static_cast<std::uint16_t>(pixel));
    if (device8_) device8_->SetColorKey(static_cast<std::uint8_t>(pixel));
    // Kept in full for Restore, which has to key a newly made device surface with it.
    storedKey_ = pixel;
    colorKeyFlag_ = 1;
    return 1;
}

int CTexture::ClearColorKey() {
    // Cleared before the possible Restore below, which reads this flag and would otherwise put the
    // key back on.
    colorKeyFlag_ = 0;
    if (!hasDeviceTexture_) return 0;
    // A lost device texture is restored once before the key is taken off.
    if (IsDeviceSurfaceLost() && !Restore()) return 0;
    CTextureSurface::ClearColorKey();
    if (device16_) device16_->ClearColorKey();
    if (device8_) device8_->ClearColorKey();
    return 1;
}

int CTexture::GetColorKey(std::uint32_t* out) {
    if (!hasDeviceTexture_ || !colorKeyFlag_) return 0;
    if (out) *out = storedKey_;
    return 1;
}

int CTexture::IsCreated() {
    return CTextureSurface::IsCreated() && hasDeviceTexture_ ? 1 : 0;
}

int CTexture::Load() {
    if (!hasDeviceTexture_ || (!surface_ && !indexed_)) return 0;
    if (!SeparateDeviceTexture()) return 1;
    // A lost surface is regained in place and refilled by the copy that follows, whereas Restore
    // replaces the surface object.
    if (device16_ && device16_->IsLost() && !device16_->Restore()) return 0;
    if (device16_ && surface_)
        return platform::BlitSurface(*device16_, nullptr, *surface_, nullptr) ? 1 : 0;
    if (device8_ && indexed_)
        return platform::BlitIndexed(*device8_, nullptr, *indexed_, nullptr) ? 1 : 0;
    return 0;
}

int CTexture::Restore() {
    if (!hasDeviceTexture_) return 1;
    if (!SeparateDeviceTexture()) return 1;
    GetD3DManager().ForgetTexture(GetDeviceSurface());
    // The new device surface has to be given the key again once it exists; Load then fills it from
    // the system-memory picture.
    const bool keyed = colorKeyFlag_ != 0;
    if (!CreateDeviceTexture()) return 0;
    if (keyed) SetColorKey(storedKey_);
    return Load();
}

}  // namespace nv7
