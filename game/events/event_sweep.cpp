// The curtain sweeps and the wave: effects that move what covers or shapes a picture rather
// than replacing one picture by another.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "edition/edition.h"
#include "game/events/event_back_effect.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/sprite.h"

#include "edition/edition.h"
#include "game/events/event_pixels.h"
#include "game/events/event_still.h"
#include "game/events/slant_sprite.h"

namespace nv7 {

namespace {

constexpr SSize kScreen{640, 480};
constexpr int kCurtainLayer = 1;

// Gives null when the surface cannot be created. MoveCurtain accepts that, so a sweep keeps its
// timing even with a curtain missing.
std::unique_ptr<CSurfaceSprite> MakeCurtain(SPoint at) {
    auto curtain = std::make_unique<CSurfaceSprite>();
    if (!curtain->Create(kScreen)) return nullptr;
    curtain->FillRect(nullptr, 0);
    curtain->Show({at.x, at.y, at.x + kScreen.cx, at.y + kScreen.cy}, kCurtainLayer);
    return curtain;
}

void MoveCurtain(CSurfaceSprite* curtain, SPoint at) {
    if (curtain != nullptr) curtain->SetRect({at.x, at.y, at.x + kScreen.cx, at.y + kScreen.cy});
}

}  // namespace

// Draws the new picture first and then moves curtains over it. When the clock does not start, or
// the kind is none of 0 to 3, the picture simply stands there without a sweep.
void CEventBackEffect::RunSweep(const SEventSweepDesc& desc, int frames) {
    // DrawEventPicture needs a CSurface, so a target of another surface type ends the sweep before
    // anything is drawn.
    auto* target = dynamic_cast<CSurface*>(m_target);
    if (target == nullptr) return;
    DrawEventPicture(*target, desc.picture);
    InvalidateTarget();
    if (!StartClock()) return;
    if (desc.kind == 0 || desc.kind == 1)
        RunStraightSweep(desc, std::max(frames, 1));
    else if (desc.kind == 2 || desc.kind == 3)
        RunSlantSweep(desc, std::max(frames, 1));
    // The curtains are gone by now, and the whole screen is marked so that the places they covered
    // are drawn again.
    AddDirtyRect({0, 0, kScreen.cx, kScreen.cy});
}

// Slides two screen-sized curtains in step, with a gap of desc.width between them through which
// the picture is seen. With width 100 across, t is 740; after 200 pixels to the left the first
// curtain ends at column 440 and the second starts at 540. At the end the second one covers the
// screen, until both are destroyed on return.
void CEventBackEffect::RunStraightSweep(const SEventSweepDesc& desc, int frames) {
    const bool across = desc.kind == 0;
    // Summed in 64 bits because the width comes from the script; the cap of 1 << 20 below keeps
    // later positions within int. A width so negative that no travel is left ends the sweep.
    const long long travel = 1LL * desc.width + (across ? kScreen.cx : kScreen.cy);
    if (travel <= 0) return;
    const int t = static_cast<int>(std::min<long long>(travel, 1 << 20));
    // Rounding down can make the sweep longer than asked: 740 pixels in 50 frames give steps of
    // 14, and so 53 steps. The minimum of 1 keeps the curtain moving when there are more frames
    // than pixels.
    const int step = std::max(t / frames, 1);
    // Across, any non-zero direction moves the curtain left; down only for direction 1.
    const bool forward = across ? desc.direction != 0 : desc.direction != 1;
    const auto place = [&](int offset) { return across ? SPoint{offset, 0} : SPoint{0, offset}; };
    std::unique_ptr<CSurfaceSprite> a = MakeCurtain({0, 0});
    std::unique_ptr<CSurfaceSprite> b = MakeCurtain(place(forward ? t : -t));
    for (int j = 0;;) {
        // The offset is computed from the frame index rather than added up, so it stays right
        // whatever index NextFrameIndex returns.
        const int e = static_cast<int>(std::min<long long>(1LL * step * j, t));
        MoveCurtain(a.get(), place(forward ? -e : e));
        MoveCurtain(b.get(), place(forward ? t - e : -t + e));
        if (!WaitFrames(j) || e + 1 >= t) break;
        j = NextFrameIndex(j);
    }
}

void CEventBackEffect::RunSlantSweep(const SEventSweepDesc& desc, int frames) {
    const long long travel = 1LL * desc.width + CSlantSprite::kTravel;
    if (travel <= 0) return;
    const int t = static_cast<int>(std::min<long long>(travel, 1 << 20));
    const int step = std::max(t / frames, 1);
    // Adding 1 for the other direction relies on the variants of CSlantSprite standing in
    // consecutive pairs.
    const int variant =
        (desc.kind == 2 ? CSlantSprite::kA : CSlantSprite::kC) + (desc.direction != 0 ? 1 : 0);
    // The slanted curtain is a 3-D shape: the base edition draws its picture under the 3-D scene
    // while it passes, and over it again after.
    const bool lift = edition::kIsBase && m_targetSprite != nullptr && m_targetSprite->IsFront() &&
                      m_targetSprite->GetList() != nullptr;
    if (lift) {
        m_targetSprite->SetFront(false);
        m_targetSprite->ShowSprite(m_targetSprite->GetLayer());
    }
    CSlantSprite curtain;
    curtain.Place(desc.width, kCurtainLayer);
    for (int j = 0;;) {
        const int a = static_cast<int>(std::min<long long>(1LL * step * j, t));
        curtain.SetProgress(variant, a);
        if (!WaitFrames(j) || a + 1 >= t) break;
        j = NextFrameIndex(j);
    }
    curtain.Remove();
    // The loop above has no return, so a sweep cut short by WaitFrames also puts the sprite back
    // in front.
    if (lift) {
        m_targetSprite->SetFront(true);
        m_targetSprite->ShowSprite(m_targetSprite->GetLayer());
    }
}

// Lowers the amplitude from its full value at k = 0 to 0 at k = fadeFrames. Halfway through, with
// amplitude 40, k 5 and 10 frames, curve 1 gives 30 (slow start), curve 2 gives 10 (fast start)
// and the others 20 (even).
int CEventBackEffect::WaveFadeAmplitude(int amplitude, int curve, int k, int fadeFrames) {
    if (fadeFrames < 1) return 0;
    const long long a = amplitude, g = fadeFrames, kk = std::clamp(k, 0, fadeFrames);
    switch (curve) {
        case 1:
            return static_cast<int>(a - a * kk * kk / (g * g));
        case 2:
            return static_cast<int>(a * (g - kk) * (g - kk) / (g * g));
        default:
            return static_cast<int>(a - a * kk / g);
    }
}

// Copies each row of the source, rotated sideways by a cosine of its row number plus the phase.
// The source must not share pixels with the target, since memcpy does not allow overlap.
void CEventBackEffect::DrawWaveRows(CSurfaceBase& source, const SWaveShape& shape, int amplitude,
                                    int phase) {
    platform::LockedPixels from, to;
    if (m_target == nullptr || !source.Lock(from) || !m_target->Lock(to)) return;
    SRect d;
    if (!IntersectRects(m_dest, m_target->GetBounds(), &d)) return;
    const int w = std::min(d.right - d.left, from.width);
    const int h = std::min(d.bottom - d.top, from.height);
    // A zero width would make the remainder by w below a division by zero.
    if (w <= 0) return;
    for (int y = 0; y < h; ++y) {
        int shift = 0;
        // A period below one row has no wave to draw.
        if (shape.period >= 1) {
            const int m = static_cast<int>((1LL * phase + y) % shape.period);
            shift = static_cast<int>(amplitude * std::cos(2 * std::numbers::pi * m / shape.period));
        }
        if (shape.rightward) shift = -shift;
        // Brings the shift into 0 to w - 1. With w 640, a shift of -10 becomes 630: the row starts
        // with source columns 630 to 639, and column 0 lands at 10.
        shift %= w;
        if (shift < 0) shift += w;
        const std::uint16_t* src = from.Row(y);
        std::uint16_t* dst = to.Row(d.top + y) + d.left;
        // Rotated left: what leaves at the left enters at the right.
        std::memcpy(dst, src + shift, static_cast<std::size_t>(w - shift) * 2);
        std::memcpy(dst + (w - shift), src, static_cast<std::size_t>(shift) * 2);
    }
}

void CEventBackEffect::RunWaveFrames(CSurfaceBase& source, const SWaveShape& shape) {
    for (int g = -1;;) {
        // Clamping makes the last full-strength frame exactly waveFrames, even if the index jumps
        // past it.
        g = std::min(NextFrameIndex(g), shape.waveFrames);
        DrawWaveRows(source, shape, shape.amplitude, g);
        InvalidateTarget();
        if (!WaitFrames(g)) return;
        if (g >= shape.waveFrames) break;
    }
    const int end = shape.waveFrames + shape.fadeFrames;
    // Without fade frames the wave stops at once.
    if (shape.fadeFrames < 1) {
        DrawWaveRows(source, shape, 0, 0);
        InvalidateTarget();
        return;
    }
    // The count runs on from the wave, so the phase does not jump when the fade begins. With 30
    // wave frames, v = 35 gives k = 5.
    for (int v = shape.waveFrames - 1; v < end;) {
        v = NextFrameIndex(v);
        // Inside the fade k stays below fadeFrames, where some amplitude may be left, so a last
        // drawing with amplitude 0 puts the rows straight.
        if (v >= end) {
            DrawWaveRows(source, shape, 0, 0);
            InvalidateTarget();
            WaitFrames(end);
            return;
        }
        const int k = v - shape.waveFrames;
        DrawWaveRows(source, shape,
                     WaveFadeAmplitude(shape.amplitude, shape.curve, k, shape.fadeFrames), v);
        InvalidateTarget();
        if (!WaitFrames(v)) return;
    }
}

void CEventBackEffect::RunWave(const SEventWaveDesc& desc) {
    if (m_target == nullptr) return;
    // The wave reads from a copy, because the target is overwritten in every frame and would
    // otherwise be distorted again and again.
    m_work = std::make_unique<CSurface>();
    m_work->SetSystemMemoryRequest(true);
    if (m_work->Create(kScreen)) {
        CopyPixels(*m_target, m_target->GetBounds(), *m_work, {0, 0});
        m_dest = {0, 0, kScreen.cx, kScreen.cy};
        // Keeps the amplitude under one screen width while preserving its sign: 650 becomes 10.
        const SWaveShape shape{desc.amplitude % kScreen.cx,
                               desc.period,
                               desc.frames,
                               desc.fadeFrames,
                               desc.curve,
                               false};
        if (StartClock()) RunWaveFrames(*m_work, shape);
    }
    ReleaseWork();
}

}  // namespace nv7
