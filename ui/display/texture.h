#pragma once
// Texture surfaces: pictures in the texture pixel format the 3-D layer chose (5-6-5, or 8-bit
// palettised), in system memory, and the textures the device draws from.
//
// An 8-bit texture surface takes its palette from the first bitmap drawn onto it; later
// bitmaps are mapped to the nearest entry of that palette, colour for colour. Fills, keys and
// copies between texture surfaces work on raw values (indices), and a colour is matched to the
// nearest entry. A surface without a palette yet reads its colours as black and answers
// `IsCreated` 0.
//
// A texture whose device draws from system memory (every device the platform offers) is its
// own device texture: `Load` has nothing to copy. Only a hardware device gets a separate
// device texture in video memory, which `Load` refills and `Restore` makes anew.

#include <cstdint>
#include <memory>

#include "platform/indexed_surface.h"
#include "ui/display/surface.h"

namespace nv7 {

class CTextureSurface : public CSurfaceBase {
public:
    ~CTextureSurface() override;

    // A system-memory surface of the size in the texture format; 1 when made.
    int Create(SSize size) override;
    void Release() override;
    int Restore() override { return 1; }
    // An 8-bit surface without a palette first takes the bitmap's colours.
    int DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source) override;
    std::uint32_t MatchColor(SPoint point, std::int64_t color) override;
    int SetColorKey(std::uint32_t pixel) override;
    int ClearColorKey() override;
    int GetColorKey(std::uint32_t* out) override;
    std::uint32_t ColorToPixel(ColorRef color) override;
    int IsCreated() override;

    int FillRect(const SRect* rect, std::uint32_t pixel);
    // Raw 8-bit entry `entry` of the LW2 pack with the palette of entry `paletteEntry`: the
    // surface is made at its size and the picture drawn. 0, with nothing made, when it cannot
    // be read.
    virtual int LoadIndexedImage(const char* file, int entry, int paletteEntry);
    // Copies the source part of another texture surface (none: all of it) onto the destination
    // part (none: the whole surface), stretching when the sizes differ, skipping the source's
    // key when `keyed` and the source has one. Both must be in the same format.
    int BltFrom(CTextureSurface* source, bool keyed, const SRect* dest, const SRect* sourceRect);

    bool IsIndexed() const { return indexed_ != nullptr; }
    platform::IndexedSurface* GetIndexedSurface() const { return indexed_.get(); }
    // The 8-bit pixels; false without them.
    bool LockIndexed(platform::LockedIndexedPixels& out);

protected:
    std::unique_ptr<platform::IndexedSurface> indexed_;
};

class CTexture : public CTextureSurface {
public:
    ~CTexture() override;

    // The surface, then the device texture; 1 when the device texture exists.
    int Create(SSize size) override;
    void Release() override;
    int Restore() override;
    int DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source) override;
    int SetColorKey(std::uint32_t pixel) override;
    int ClearColorKey() override;
    // The key of the device texture while keyed.
    int GetColorKey(std::uint32_t* out) override;
    int IsCreated() override;
    // The picture drawn onto the texture (made at the picture's size first when it does not
    // exist yet).
    int LoadIndexedImage(const char* file, int entry, int paletteEntry) override;

    // The system-memory picture into the device texture; 1 at once when they are one surface.
    int Load();

    // What the device draws from: one of the two is set while the texture exists.
    const platform::VideoSurface* GetDeviceSurface() const;
    const platform::IndexedSurface* GetDeviceIndexedSurface() const;
    bool IsDeviceSurfaceLost() const;

private:
    bool SeparateDeviceTexture() const { return device16_ || device8_; }
    bool CreateDeviceTexture();

    std::unique_ptr<platform::VideoSurface> device16_;
    std::unique_ptr<platform::IndexedSurface> device8_;
    bool hasDeviceTexture_ = false;
    std::uint32_t storedKey_ = 0;
};

}  // namespace nv7
