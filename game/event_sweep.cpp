// The curtain sweeps and the wave: effects that move what covers or shapes a picture rather
// than replacing one picture by another.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "engine/flat_sprite.h"
#include "engine/sprite.h"
#include "game/event_back_effect.h"
#include "game/event_pixels.h"
#include "game/event_still.h"
#include "game/slant_sprite.h"

namespace nv7 {

namespace {

constexpr SSize kScreen{640, 480};
constexpr int kCurtainLayer = 1;

// Makes a black sprite of screen size, or null when its surface can't be created. MoveCurtain
// accepts that null, so a sweep still runs its full timing without the curtain.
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

void CEventBackEffect::RunSweep(const SEventSweepDesc& desc, int frames) {
    // The sweep needs a target that is a CSurface; a null target or one of another type ends it
    // here with nothing drawn.
    auto* target = dynamic_cast<CSurface*>(m_target);
    if (target == nullptr) return;
    // The new picture goes in before the curtains exist, so they uncover it as they move. A kind
    // other than 0 to 3 therefore just shows the picture.
    DrawEventPicture(*target, desc.picture);
    InvalidateTarget();
    if (!StartClock()) return;
    if (desc.kind == 0 || desc.kind == 1)
        RunStraightSweep(desc, std::max(frames, 1));
    else if (desc.kind == 2 || desc.kind == 3)
        RunSlantSweep(desc, std::max(frames, 1));
    AddDirtyRect({0, 0, kScreen.cx, kScreen.cy});
}

// Moves two black curtains together, with a gap of desc.width between them through which the
// picture shows. For kind 0 with width 160 and 40 frames, t is 800 and step 20: moving left, the
// first curtain goes from 0 to -800 and the second from 800 to 0, so the gap crosses the whole
// screen.
void CEventBackEffect::RunStraightSweep(const SEventSweepDesc& desc, int frames) {
    const bool across = desc.kind == 0;
    const long long travel = 1LL * desc.width + (across ? kScreen.cx : kScreen.cy);
    if (travel <= 0) return;
    // The cap of 1048576 keeps the coordinates computed from t well inside an int.
    const int t = static_cast<int>(std::min<long long>(travel, 1 << 20));
    // At least 1, or a travel shorter than the frame count would never advance. The division
    // rounds down, so a sweep may take longer than asked: 800 over 300 frames gives step 2 and 400
    // steps.
    const int step = std::max(t / frames, 1);
    // Across, any non-zero direction moves the curtain left; down only for direction 1.
    const bool forward = across ? desc.direction != 0 : desc.direction != 1;
    const auto place = [&](int offset) { return across ? SPoint{offset, 0} : SPoint{0, offset}; };
    std::unique_ptr<CSurfaceSprite> a = MakeCurtain({0, 0});
    std::unique_ptr<CSurfaceSprite> b = MakeCurtain(place(forward ? t : -t));
    for (int j = 0;;) {
        // The position comes from the frame index rather than from the last position, and is
        // multiplied in 64 bits before being held to t.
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
    // Relies on the variants being numbered in pairs, with the one for a non-zero direction
    // directly after kA or kC.
    const int variant =
        (desc.kind == 2 ? CSlantSprite::kA : CSlantSprite::kC) + (desc.direction != 0 ? 1 : 0);
    CSlantSprite curtain;
    curtain.Place(desc.width, kCurtainLayer);
    for (int j = 0;;) {
        const int a = static_cast<int>(std::min<long long>(1LL * step * j, t));
        curtain.SetProgress(variant, a);
        if (!WaitFrames(j) || a + 1 >= t) break;
        j = NextFrameIndex(j);
    }
    curtain.Remove();
}

// Lowers the amplitude from full at k = 0 to zero at k = fadeFrames. For amplitude 40 halfway
// through 10 frames, the default straight line gives 20, curve 1 starts slowly and gives 30, and
// curve 2 drops quickly and gives 10.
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

void CEventBackEffect::DrawWaveRows(int amplitude, int period, int phase) {
    platform::LockedPixels from, to;
    if (m_work == nullptr || !m_work->Lock(from) || !m_target->Lock(to)) return;
    const int w = std::min(from.width, to.width), h = std::min(from.height, to.height);
    if (w <= 0) return;
    for (int y = 0; y < h; ++y) {
        int shift = 0;
        // A period below one row has no wave to draw.
        if (period >= 1) {
            // The phase shifts the wave by whole rows. With amplitude 8, period 32 and phase 0,
            // row 0 shifts by 8, row 8 by 0 and row 16 by -8.
            const int m = static_cast<int>((1LL * phase + y) % period);
            shift = static_cast<int>(amplitude * std::cos(2 * std::numbers::pi * m / period));
        }
        // Brings the shift into 0 to w - 1, so that both copies below stay inside the row: -8 on a
        // 640-pixel row becomes 632.
        shift %= w;
        if (shift < 0) shift += w;
        const std::uint16_t* src = from.Row(y);
        std::uint16_t* dst = to.Row(y);
        // Rotated left: what leaves at the left enters at the right.
        std::memcpy(dst, src + shift, static_cast<std::size_t>(w - shift) * 2);
        std::memcpy(dst + (w - shift), src, static_cast<std::size_t>(shift) * 2);
    }
}

void CEventBackEffect::RunWave(const SEventWaveDesc& desc) {
    if (m_target == nullptr) return;
    m_work = std::make_unique<CSurface>();
    m_work->SetSystemMemoryRequest(true);
    if (!m_work->Create(kScreen)) {
        ReleaseWork();
        return;
    }
    // Every frame is drawn from this untouched copy, so the shifts don't add up from frame to
    // frame.
    CopyPixels(*m_target, m_target->GetBounds(), *m_work, {0, 0});
    const int amplitude = desc.amplitude % kScreen.cx;
    const int period = desc.period, waveFrames = desc.frames, fadeFrames = desc.fadeFrames;
    if (!StartClock()) {
        ReleaseWork();
        return;
    }
    const auto finish = [&] {
        DrawWaveRows(0, period, 0);
        InvalidateTarget();
        ReleaseWork();
    };
    for (int g = -1;;) {
        // Held to waveFrames, so the last full-strength frame is drawn at exactly that index even
        // if the next index lies beyond it.
        g = std::min(NextFrameIndex(g), waveFrames);
        DrawWaveRows(amplitude, period, g);
        InvalidateTarget();
        if (!WaitFrames(g)) {
            ReleaseWork();
            return;
        }
        if (g >= waveFrames) break;
    }
    // Without fade frames the wave stops at once.
    for (int v = waveFrames - 1; fadeFrames >= 1 && v < waveFrames + fadeFrames;) {
        v = NextFrameIndex(v);
        // At the end of the fade the rows go back unshifted and the wait is for the exact end.
        if (v >= waveFrames + fadeFrames) {
            DrawWaveRows(0, period, 0);
            InvalidateTarget();
            WaitFrames(waveFrames + fadeFrames);
            break;
        }
        DrawWaveRows(WaveFadeAmplitude(amplitude, desc.curve, v - waveFrames, fadeFrames), period,
                     v);
        InvalidateTarget();
        if (!WaitFrames(v)) break;
    }
    finish();
}

}  // namespace nv7
