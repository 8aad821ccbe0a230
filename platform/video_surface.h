#pragma once
// The video service: 16-bit 5-6-5 pictures in memory, the blits and fills the display needs,
// and a front and back buffer whose flip is a swap.
//
// Surfaces are made by a VideoDevice in one of two kinds of memory. "Video" memory can be lost
// (only when a test asks for it, or a budget runs out): a lost surface refuses every access
// until it is restored, and a restored surface holds garbage until its owner redraws it or
// copies its saved pixels back. System memory is never lost.
//
// Every rectangle is checked: a blit or fill whose rectangle leaves either surface fails and
// draws nothing, so no access can fall outside a surface.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace nv7::platform {

// Left, top, right, bottom; right and bottom exclusive.
struct VideoRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const VideoRect&, const VideoRect&) = default;
};

// The one pixel format: 5 bits red, 6 green, 5 blue.
inline constexpr std::uint32_t kRedMask565 = 0xF800;
inline constexpr std::uint32_t kGreenMask565 = 0x07E0;
inline constexpr std::uint32_t kBlueMask565 = 0x001F;
inline constexpr int kBitsPerPixel565 = 16;

// Blit options.
inline constexpr std::uint32_t kBlitKeySource = 0x1;        // skip source pixels equal to its key
inline constexpr std::uint32_t kBlitMirrorLeftRight = 0x2;  // the source read right to left

enum class VideoMemoryKind { System, Video };

// A view of a locked surface: pitch counts pixels.
struct LockedPixels {
    std::uint16_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    std::uint16_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pitch; }
};

struct VideoMemoryState;

class VideoSurface {
public:
    ~VideoSurface();
    VideoSurface(const VideoSurface&) = delete;
    VideoSurface& operator=(const VideoSurface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    VideoRect Bounds() const { return {0, 0, width_, height_}; }
    VideoMemoryKind Memory() const { return memory_; }

    bool IsLost() const;
    // Gives the surface its memory back; the pixels are undefined afterwards. False while the
    // display is unavailable.
    bool Restore();

    // Pixels of the whole surface; false (and `out` untouched) when lost.
    bool Lock(LockedPixels& out);
    bool LockRead(LockedPixels& out) const;

    void SetColorKey(std::uint16_t key) {
        colorKey_ = key;
        hasColorKey_ = true;
    }
    void ClearColorKey() { hasColorKey_ = false; }
    bool HasColorKey() const { return hasColorKey_; }
    std::uint16_t ColorKey() const { return colorKey_; }

private:
    friend class VideoDevice;
    VideoSurface(std::shared_ptr<VideoMemoryState> state, int width, int height,
                 VideoMemoryKind memory);

    std::shared_ptr<VideoMemoryState> state_;
    int width_ = 0;
    int height_ = 0;
    VideoMemoryKind memory_ = VideoMemoryKind::System;
    std::uint64_t generation_ = 0;
    std::vector<std::uint16_t> pixels_;
    bool hasColorKey_ = false;
    std::uint16_t colorKey_ = 0;

    friend bool FlipSurfaces(VideoSurface& front, VideoSurface& back);
};

// Fills the rectangle (none: the whole surface). False when the surface is lost or the
// rectangle is empty or leaves the surface.
bool FillSurface(VideoSurface& surface, const VideoRect* rect, std::uint16_t pixel);

// Copies the source rectangle onto the destination rectangle (none: the whole surface),
// stretching with nearest pixels when the sizes differ. Options are kBlit* bits. False, with
// nothing drawn, when either surface is lost or either rectangle is empty or leaves its
// surface. A surface may be blitted onto itself.
bool BlitSurface(VideoSurface& dest, const VideoRect* destRect, const VideoSurface& source,
                 const VideoRect* sourceRect, std::uint32_t options = 0);

// Exchanges the pictures of the two buffers (the surfaces stay where their owners hold them).
// False when either is lost or their sizes differ.
bool FlipSurfaces(VideoSurface& front, VideoSurface& back);

// Makes surfaces and stands for the display hardware they live in.
class VideoDevice {
public:
    VideoDevice();
    ~VideoDevice();
    VideoDevice(const VideoDevice&) = delete;
    VideoDevice& operator=(const VideoDevice&) = delete;

    // None when the size is not positive or too large, or when video memory is asked and the
    // budget cannot hold the surface.
    std::unique_ptr<VideoSurface> CreateSurface(int width, int height, VideoMemoryKind memory);

    // Bytes of video memory that surfaces may take (no limit by default).
    void SetVideoMemoryBudget(std::size_t bytes);
    std::size_t VideoMemoryUsed() const;

    // Test hooks. Losing video memory makes every video-memory surface lost at once; while the
    // display is unavailable (another program holds it) nothing can be restored.
    void LoseVideoMemory();
    void SetDisplayAvailable(bool available);
    bool IsDisplayAvailable() const;

private:
    std::shared_ptr<VideoMemoryState> state_;
};

// Test hook: the next device made stands for a display that cannot be used (it makes no
// video-memory surface), as when the display cannot start.
void ScriptVideoDeviceFailure();

// Where finished frames go: the window, or a capture in tests.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool PresentFrame(const VideoSurface& frame) = 0;
    // False once the window is gone.
    virtual bool IsAlive() const { return true; }
};

// The headless sink: keeps a copy of the last frame presented.
class CapturedFrameSink : public FrameSink {
public:
    bool PresentFrame(const VideoSurface& frame) override;

    int FrameCount() const { return frameCount_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint16_t>& Pixels() const { return pixels_; }
    std::uint16_t PixelAt(int x, int y) const;

    bool alive = true;
    bool IsAlive() const override { return alive; }

private:
    int frameCount_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint16_t> pixels_;
};

}  // namespace nv7::platform
