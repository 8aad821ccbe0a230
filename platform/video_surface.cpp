/*
 * Keeps 16-bit pictures in ordinary memory and imitates video memory that can run out or be lost.
 * A VideoDevice gives each surface it makes the same shared VideoMemoryState; raising its
 * generation makes the video surfaces lost at once, and each catches up in Restore. Fills and
 * blits resolve their rectangles, then lock the surfaces, and only then hand raw pixel views to
 * the pixel_blit helpers, so a refusal draws nothing.
 */
#include "platform/video_surface.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/pixel_blit.h"

namespace nv7::platform {

// What the surfaces of one device share: the count of video-memory losses (a surface made or
// restored before the latest loss is lost), the budget and whether the display can be used.
struct VideoMemoryState {
    std::uint64_t generation = 1;
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    // Bytes charged by CreateSurface and given back by the surface's destructor; a lost surface
    // stays charged.
    std::size_t used = 0;
    bool available = true;
};

namespace {

constexpr int kMaxSide = 8192;

std::size_t SurfaceBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2;
}

bool ResolveRect(const VideoSurface& surface, const VideoRect* rect, VideoRect& out) {
    return detail::ResolveRect(surface.Width(), surface.Height(), rect, out);
}

// Memory that was lost holds no trustworthy picture; make that visible rather than keep the
// old pixels by accident.
void Scramble(std::vector<std::uint16_t>& pixels) {
    // Each value follows from the one before, modulo 65536: 0x5A3C is 23100, and 23100 * 31 + 7 =
    // 716107 leaves 60747, or 0xED4B, for the second pixel.
    std::uint16_t value = 0x5A3C;
    for (auto& pixel : pixels) {
        pixel = value;
        value = static_cast<std::uint16_t>(value * 31 + 7);
    }
}

}  // namespace

VideoSurface::VideoSurface(std::shared_ptr<VideoMemoryState> state, int width, int height,
                           VideoMemoryKind memory)
    : state_(std::move(state)),
      width_(width),
      height_(height),
      memory_(memory),
      generation_(state_->generation),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

VideoSurface::~VideoSurface() {
    // The surface shares ownership of the state, so the charge can be returned even after the
    // device is gone.
    if (memory_ == VideoMemoryKind::Video) state_->used -= SurfaceBytes(width_, height_);
}

bool VideoSurface::IsLost() const {
    return memory_ == VideoMemoryKind::Video && generation_ != state_->generation;
}

bool VideoSurface::Restore() {
    if (!IsLost()) return true;
    if (!state_->available) return false;
    // Only the generation current at this moment is taken over; a later loss makes the surface
    // lost again.
    generation_ = state_->generation;
    Scramble(pixels_);
    return true;
}

bool VideoSurface::Lock(LockedPixels& out) {
    if (IsLost()) return false;
    out = {pixels_.data(), width_, width_, height_};
    return true;
}

bool VideoSurface::LockRead(LockedPixels& out) const {
    // Lock changes no member; the cast is needed because LockedPixels carries a writable pointer.
    return const_cast<VideoSurface*>(this)->Lock(out);
}

bool FillSurface(VideoSurface& surface, const VideoRect* rect, std::uint16_t pixel) {
    VideoRect r;
    LockedPixels view;
    if (!ResolveRect(surface, rect, r) || !surface.Lock(view)) return false;
    detail::FillPixels<std::uint16_t>({view.bits, view.pitch}, r, pixel);
    return true;
}

bool BlitSurface(VideoSurface& dest, const VideoRect* destRect, const VideoSurface& source,
                 const VideoRect* sourceRect, std::uint32_t options) {
    VideoRect d, s;
    LockedPixels to, from;
    if (!ResolveRect(dest, destRect, d) || !ResolveRect(source, sourceRect, s)) return false;
    if (!dest.Lock(to) || !source.LockRead(from)) return false;
    // The key counts only when the caller asks for it and the source has one set; otherwise no
    // source pixel is skipped.
    const bool keyed = (options & kBlitKeySource) && source.HasColorKey();
    detail::BlitPixels<std::uint16_t>({to.bits, to.pitch}, d, {from.bits, from.pitch}, s,
                                      &dest == &source, keyed, source.ColorKey(),
                                      (options & kBlitMirrorLeftRight) != 0);
    return true;
}

bool FlipSurfaces(VideoSurface& front, VideoSurface& back) {
    if (front.IsLost() || back.IsLost()) return false;
    if (front.width_ != back.width_ || front.height_ != back.height_) return false;
    // Only the pixel vectors trade places: color key, memory kind and generation stay with each
    // surface. A pointer locked before the flip belongs to the other surface's picture afterwards.
    front.pixels_.swap(back.pixels_);
    return true;
}

namespace {
bool g_failNextDevice = false;
}  // namespace

void ScriptVideoDeviceFailure() {
    g_failNextDevice = true;
}

VideoDevice::VideoDevice() : state_(std::make_shared<VideoMemoryState>()) {
    if (g_failNextDevice) {
        // Used up here, so that the failure strikes one device only.
        g_failNextDevice = false;
        state_->available = false;
    }
}

VideoDevice::~VideoDevice() = default;

std::unique_ptr<VideoSurface> VideoDevice::CreateSurface(int width, int height,
                                                         VideoMemoryKind memory) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    if (memory == VideoMemoryKind::Video) {
        std::size_t bytes = SurfaceBytes(width, height);
        // The budget may have been lowered below what is in use. With 1000 bytes used and a budget
        // of 600, min gives 600 and 0 bytes remain; a plain subtraction would wrap round to a huge
        // unsigned value.
        if (!state_->available || bytes > state_->budget - std::min(state_->used, state_->budget))
            return nullptr;
        state_->used += bytes;
    }
    return std::unique_ptr<VideoSurface>(new VideoSurface(state_, width, height, memory));
}

void VideoDevice::SetVideoMemoryBudget(std::size_t bytes) {
    state_->budget = bytes;
}

std::size_t VideoDevice::VideoMemoryUsed() const {
    return state_->used;
}

void VideoDevice::LoseVideoMemory() {
    ++state_->generation;
}

void VideoDevice::SetDisplayAvailable(bool available) {
    state_->available = available;
}

bool VideoDevice::IsDisplayAvailable() const {
    return state_->available;
}

bool CapturedFrameSink::PresentFrame(const VideoSurface& frame) {
    LockedPixels view;
    // A lost frame leaves the previous picture and the count as they were.
    if (!frame.LockRead(view)) return false;
    width_ = view.width;
    height_ = view.height;
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_], view.Row(y),
                    static_cast<std::size_t>(width_) * 2);
    ++frameCount_;
    return true;
}

std::uint16_t CapturedFrameSink::PixelAt(int x, int y) const {
    // Before the first frame both sizes are 0, so every position ends here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace nv7::platform
