#pragma once
// Off-screen pictures. Every surface is listed in the display's surface list, so that all of
// them can be saved before video memory is lost and restored afterwards.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/rect.h"
#include "core/simple_list.h"
#include "platform/video_surface.h"
#include "ui/display/pixel_information.h"

namespace nv7 {

class CBitmap;
class CCursor;
class CDeviceContext;
class CPalette;

class CSurfaceBase : public CSimpleLink {
public:
    // Links itself at the head of the display's surface list.
    CSurfaceBase();
    CSurfaceBase(const CSurfaceBase&) = delete;
    CSurfaceBase& operator=(const CSurfaceBase&) = delete;
    // Releases its picture and leaves the list.
    ~CSurfaceBase() override;

    virtual int Create(SSize size);
    virtual void Release();
    virtual int Backup() { return 1; }
    virtual int Restore() = 0;
    // The source part of the bitmap (none: all) stretched onto the destination part (none: the
    // whole surface); a destination with right < left mirrors.
    virtual int DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source);
    virtual int DrawCursor(const CCursor* cursor, int frame);
    // A BMP file of the game folder: the surface is made at its size and the picture drawn.
    virtual int LoadBitmapFile(const char* name);
    // The raw pixel the display gives the colour at the point (colour -1: the pixel there now);
    // 0xFFFFFFFF when the surface cannot be read or the point lies outside it.
    virtual std::uint32_t MatchColor(SPoint point, std::int64_t color);
    virtual int SetColorKey(std::uint32_t pixel);
    virtual int ClearColorKey();
    virtual int GetColorKey(std::uint32_t* out);
    virtual std::uint32_t ColorToPixel(ColorRef color) = 0;
    virtual int IsCreated() { return surface_ != nullptr; }

    // A BMP file of the game folder drawn onto the existing surface.
    int DrawBitmapFile(const char* name);

    // The text-drawing context of the surface; none without a picture or while it is lost.
    // Held by the drawing code and handed back with ReleaseDC.
    std::unique_ptr<CDeviceContext> GetDC();
    int ReleaseDC(std::unique_ptr<CDeviceContext> dc);

    // Direct access to the pixels; false without a picture or when it is lost.
    bool Lock(platform::LockedPixels& out);
    void Unlock() {}

    // One pixel in a colour (the device-context SetPixel); outside the surface nothing happens.
    int SetPixel(SPoint point, ColorRef color);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    SRect GetBounds() const { return {0, 0, width_, height_}; }
    int HasColorKey() const { return colorKeyFlag_; }
    platform::VideoSurface* GetVideoSurface() const { return surface_.get(); }

protected:
    std::unique_ptr<platform::VideoSurface> surface_;
    int colorKeyFlag_ = 0;
    int width_ = 0;
    int height_ = 0;
};

class CSurface : public CSurfaceBase {
public:
    ~CSurface() override;

    // An off-screen picture of the size: in video memory when the display allows it and the
    // owner did not ask for system memory, else (or when that fails) in system memory.
    int Create(SSize size) override;
    void Release() override;
    int Backup() override;
    int Restore() override;
    std::uint32_t ColorToPixel(ColorRef color) override;

    int FillRect(const SRect* rect, std::uint32_t pixel);
    int FrameRect(const SRect* rect, std::uint32_t pixel, int width);
    int FillMesh(const SRect* rect, std::uint32_t pixel);
    int CopySurface(CSurfaceBase* source, const SRect* dest, const SRect* sourceRect);

    // A picture of a data file made into this surface at its size; with mirror set it is flipped
    // left to right. 0, with nothing made, when the entry cannot be read.
    // A BMP entry of an LW2 pack.
    int LoadPackImage(const char* file, int entry, bool mirror);
    // A BMP entry of a link archive; the entry must be below its count.
    int LoadLinkImage(const char* file, int entry, bool mirror);
    // A raw 8-bit entry of an LW2 pack in the given palette, or in the palette of another entry.
    int LoadIndexedImageWithPalette(const char* file, int entry, const CPalette& palette,
                                    bool mirror);
    int LoadIndexedImage(const char* file, int entry, int paletteEntry, bool mirror);
    // Makes the surface at the bitmap's size and draws it (mirrored when asked).
    int CreateFromBitmap(const CBitmap& bitmap, bool mirror);

    void SetSystemMemoryRequest(bool on) { systemMemoryRequest_ = on; }
    int IsInVideoMemory() const { return inVideoMemory_; }

protected:
    int inVideoMemory_ = 0;
    std::vector<std::uint16_t> saved_;
    bool hasSaved_ = false;
    bool systemMemoryRequest_ = false;
};

// The list of all surfaces; the display derives from it.
class CSurfaceBaseManager : public CSimpleList {
public:
    int BackupAll();
    int RestoreAll();
};

// The display's surface list.
CSurfaceBaseManager& SurfaceList();

}  // namespace nv7
