// The effect object, its clock and the families of slides, dissolve, blinds, staircase, grid and
// cells. The tile, wipe, spiral and circle families are in event_back_effect_tiles.cpp.
#include "game/events/event_back_effect.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/game_state.h"
#include "game/events/event_pixels.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/display/surface.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/view.h"

namespace nv7 {

namespace {

// The pair that RunFamily takes; kind 0 stands for copying the picture at once.
struct SFamily {
    int kind;
    int variant;
};

// The animations' effect types 1-21 as family and variant; type 0 is none.
constexpr std::array<SFamily, 22> kTypedFamilies = {{
    {0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3},  // pushes
    {2, 0},                                  // dissolve
    {3, 0}, {3, 1},                          // blinds
    {4, 0},                                  // staircase
    {5, 0}, {5, 1},                          // grid, cells
    {6, 1}, {6, 0},                          // gather, shatter
    {7, 0}, {7, 1}, {7, 2}, {7, 3},          // soft wipes
    {8, 0}, {8, 1},                          // spirals
    {9, 0}, {9, 1},                          // circles
    {2, 0},                                  // dissolve again
}};

// Indexed by kind. Kind 7 with a speed shift of 1 lasts 32 << 1 = 64 frames, about 2.1 seconds at
// 33 ms a frame.
constexpr std::array<int, 10> kBaseFrames = {0, 16, 16, 2, 8, 4, 8, 32, 20, 8};

}  // namespace

int TransitionBaseFrames(int kind) {
    return kind >= 0 && kind < static_cast<int>(kBaseFrames.size())
               ? kBaseFrames[static_cast<std::size_t>(kind)]
               : 0;
}

CEventBackEffect::CEventBackEffect() = default;
CEventBackEffect::~CEventBackEffect() = default;

void CEventBackEffect::SetTarget(CSurfaceBase* target) {
    m_target = target;
    // Null when the target is no flat sprite; InvalidateTarget then does nothing, while the
    // drawing works all the same.
    m_targetSprite = dynamic_cast<CModelFlatSprite*>(target);
}

void CEventBackEffect::SetPicture(CSurfaceBase* picture) {
    m_picture = picture;
    m_source = picture != nullptr ? picture->GetBounds() : SRect{};
}

bool CEventBackEffect::StartClock() {
    m_startTick = platform::TickCount();
    m_pauseTick = 0;
    m_paused = false;
    return true;
}

bool CEventBackEffect::IsRunning() const {
    return !IsQuitting();
}

// At 300 ms frame 9 is due, so index 4 gives 9; at 100 ms only frame 3 is due and the result is 5.
// The index therefore always moves on by at least one until the cap, which keeps it within int.
int CEventBackEffect::NextFrameIndex(int index) const {
    // A clock whose origin lies ahead (a command waiting for its start) has no frame due yet.
    const auto elapsed = static_cast<std::int32_t>(platform::TickCount() - m_startTick);
    const long long due = std::max(elapsed, 0) / static_cast<std::int32_t>(kFrameMilliseconds);
    return static_cast<int>(std::min<long long>(std::max<long long>(index + 1LL, due), 1 << 30));
}

void CEventBackEffect::OnWindowClosed() {
    SetGameState(GameState::Quit);
    MainWindow().MarkClosed();
}

void CEventBackEffect::OnResume(std::uint32_t away) {
    // Moving the origin by the time away leaves the elapsed time as it was at the pause: a start
    // of 1000 paused at 1500 and resumed at 6500 becomes 6000, again 500 ms in.
    m_startTick += away;
}

// False does not mean the end: it also covers a paused pass and the pass that resumes. Callers
// loop and ask IsRunning to tell these apart.
bool CEventBackEffect::PumpClock() {
    if (!platform::PumpEvents()) {
        OnWindowClosed();
        return false;
    }
    if (!IsRunning()) return false;
    const std::uint32_t now = platform::TickCount();
    if (!CanStepFrame()) {
        // The clock stops while the program is away; the time away is discounted once.
        if (!m_paused) {
            m_paused = true;
            m_pauseTick = now;
        }
        platform::Sleep(kFrameMilliseconds);
        return false;
    }
    if (m_paused) {
        m_paused = false;
        OnResume(now - m_pauseTick);
        m_pauseTick = 0;
        return false;
    }
    return true;
}

bool CEventBackEffect::WaitFrames(int frame) {
    // Held in 64 bits because a large frame index times 33 can exceed 32 bits.
    const std::uint64_t due = static_cast<std::uint64_t>(std::max(frame, 0)) * kFrameMilliseconds;
    while (IsRunning()) {
        if (!PumpClock()) continue;
        // The start tick must not lie ahead of now here, as the unsigned difference would wrap and
        // look long overdue.
        const std::uint32_t elapsed = platform::TickCount() - m_startTick;
        if (elapsed >= due) break;
        // Sleeping at most one frame at a time keeps the window messages pumped during a long
        // wait.
        platform::Sleep(
            static_cast<std::uint32_t>(std::min<std::uint64_t>(due - elapsed, kFrameMilliseconds)));
    }
    if (!IsRunning()) return false;
    // Effects draw first and wait afterwards, so this presents what was drawn just before the
    // call.
    GetDisplay().DisplayFrame();
    ViewManager().DispatchPointer();
    return true;
}

bool CEventBackEffect::CaptureTarget(const SRect& dest) {
    // Dropped first, so a failed capture leaves no older copy for CopyOldTo to draw from.
    ReleaseWork();
    if (m_target == nullptr || !IsRectNotEmpty(dest)) return false;
    auto work = std::make_unique<CSurface>();
    work->SetSystemMemoryRequest(true);
    if (!work->Create({dest.right - dest.left, dest.bottom - dest.top})) return false;
    // Copied pixel for pixel, so the target's colour key plays no part.
    CopyPixels(*m_target, dest, *work, {0, 0});
    m_work = std::move(work);
    return true;
}

void CEventBackEffect::ReleaseWork() {
    m_work.reset();
}

void CEventBackEffect::InvalidateTarget() {
    if (m_targetSprite != nullptr) m_targetSprite->Invalidate();
}

void CEventBackEffect::CopyNewTo(const SRect& part, SPoint at) {
    if (m_picture == nullptr || m_target == nullptr) return;
    // Parts are counted from the picture rectangle's corner. Families may pass parts that overhang
    // the edges, as the blinds and cells do, and rely on the two clip rectangles.
    CopyPixels(*m_picture,
               {m_source.left + part.left, m_source.top + part.top, m_source.left + part.right,
                m_source.top + part.bottom},
               *m_target, {m_dest.left + at.x, m_dest.top + at.y}, m_source, m_dest);
}

void CEventBackEffect::CopyOldTo(const SRect& part, SPoint at) {
    if (!m_work || m_target == nullptr) return;
    CopyPixels(*m_work, part, *m_target, {m_dest.left + at.x, m_dest.top + at.y},
               m_work->GetBounds(), m_dest);
}

// Starts from the corner of m_source, so both entry points reset it to the whole picture first; an
// earlier effect may have left it clipped. The members change only on success.
bool CEventBackEffect::PrepareRects(const SRect& dest) {
    if (m_target == nullptr || m_picture == nullptr) return false;
    SRect source{m_source.left, m_source.top, m_source.left + (dest.right - dest.left),
                 m_source.top + (dest.bottom - dest.top)};
    SRect d = dest;
    // Clip the destination to the target and the source to the picture, moving the other's
    // edges by the same amounts.
    const SRect t = m_target->GetBounds();
    const SRect pic = m_picture->GetBounds();
    // A destination from -10 to 90 on a target starting at 0, with a picture 80 wide, loses 10 on
    // the left and 20 on the right: the destination becomes 0 to 70 and the source 10 to 80, both
    // 70 wide.
    const int cutLeft = std::max({0, t.left - d.left, pic.left - source.left});
    const int cutTop = std::max({0, t.top - d.top, pic.top - source.top});
    const int cutRight = std::max({0, d.right - t.right, source.right - pic.right});
    const int cutBottom = std::max({0, d.bottom - t.bottom, source.bottom - pic.bottom});
    d = {d.left + cutLeft, d.top + cutTop, d.right - cutRight, d.bottom - cutBottom};
    source = {source.left + cutLeft, source.top + cutTop, source.right - cutRight,
              source.bottom - cutBottom};
    if (!IsRectNotEmpty(d)) return false;
    m_dest = d;
    m_source = source;
    return true;
}

void CEventBackEffect::RunTransition(const SEventTransition& transition) {
    if (m_picture == nullptr || m_target == nullptr) return;
    const SRect whole = m_picture->GetBounds();
    m_source = whole;
    if (!PrepareRects(whole)) return;
    const int kind = transition.kind;
    if (kind < 1 || kind > 9) {
        CopyAll();
        InvalidateTarget();
        return;
    }
    // The clamp bounds the shift whatever the data says, so the longest effect is 32 << 8 = 8192
    // frames.
    const int shift = std::clamp(transition.speedShift, 0, 8);
    if (RunFamily(kind, transition.variant, TransitionBaseFrames(kind) << shift))
        InvalidateTarget();
}

void CEventBackEffect::RunTypedTransition(int type, const SRect& dest, int frames) {
    if (m_picture == nullptr || m_target == nullptr) return;
    m_source = m_picture->GetBounds();
    if (!PrepareRects(dest)) return;
    // The range check guards the table index. Type 11 gives family 6 variant 1, the gather, and a
    // type outside 1-21 becomes kind 0.
    const bool known = type >= 1 && type < static_cast<int>(kTypedFamilies.size());
    const SFamily family = known ? kTypedFamilies[static_cast<std::size_t>(type)] : SFamily{};
    if (family.kind == 0) {
        CopyAll();
    } else {
        RunFamily(family.kind, family.variant, frames);
    }
    InvalidateTarget();
}

bool CEventBackEffect::RunFamily(int kind, int variant, int frames) {
    const bool twoForms = kind == 3 || kind == 5 || kind == 6 || kind == 8 || kind == 9;
    const bool fourForms = kind == 1 || kind == 7;
    // Tested before the frame count, so a missing variant draws nothing even with zero frames.
    // Kinds 2 and 4 have one form and ignore any variant that is not negative.
    if (variant < 0 || (twoForms && variant > 1) || (fourForms && variant > 3)) return false;
    // Fewer than one frame: the end state at once.
    if (frames < 1) {
        CopyAll();
        return true;
    }
    switch (kind) {
        case 1:
            RunPush(variant, frames);
            break;
        case 2:
            RunDissolve(frames);
            break;
        case 3:
            RunBlinds(variant, frames);
            break;
        case 4:
            RunStaircase(frames);
            break;
        case 5:
            variant == 0 ? RunGridLines(frames) : RunGrowingCells(frames);
            break;
        case 6:
            variant == 0 ? RunShatter(frames) : RunGather(frames);
            break;
        case 7:
            RunSoftWipe(variant, frames);
            break;
        case 8:
            RunSpiral(variant, frames);
            break;
        default:
            RunCircle(variant, frames);
            break;
    }
    // Also reached when an effect stops early, so the captured copy does not outlive the effect.
    ReleaseWork();
    return true;
}

void CEventBackEffect::RunPush(int variant, int frames) {
    // The old picture must be captured before the first draw, since the new one overwrites it on
    // the target.
    if (!StartClock() || !CaptureTarget(m_dest)) return;
    // The new picture travels its own length into the destination, pushing the old one along.
    const int w = m_dest.right - m_dest.left, h = m_dest.bottom - m_dest.top;
    const int length = variant < 2 ? Height() : Width();
    // The step is whole pixels, so the length and not the frame count ends the push: 480 pixels in
    // 16 frames move 30 a frame, but 100 move 6, reach 96 at frame 16 and finish at frame 17.
    const int step = length / frames >= 2 ? length / frames : 1;
    for (int i = 0;;) {
        i = NextFrameIndex(i);
        const int g = static_cast<int>(std::min<long long>(1LL * step * i, length));
        if (variant == 0) {  // the new picture's bottom enters at the top
            CopyNewTo({0, length - g, w, length}, {0, 0});
            CopyOldTo({0, 0, w, h - g}, {0, g});
        } else if (variant == 1) {
            CopyNewTo({0, 0, w, g}, {0, h - g});
            CopyOldTo({0, g, w, h}, {0, 0});
        } else if (variant == 2) {
            CopyNewTo({length - g, 0, length, h}, {0, 0});
            CopyOldTo({0, 0, w - g, h}, {g, 0});
        } else {
            CopyNewTo({0, 0, g, h}, {w - g, 0});
            CopyOldTo({g, 0, w, h}, {0, 0});
        }
        InvalidateTarget();
        if (!WaitFrames(i) || g >= length) break;
    }
}

void CEventBackEffect::RunDissolve(int frames) {
    if (!StartClock()) return;
    for (int i = 0, done = 0;;) {
        i = std::min(NextFrameIndex(i), frames);
        const int due = static_cast<int>(16LL * i / frames);
        // The range from done to due takes in the steps of skipped frames. With 8 frames, each
        // frame on time adds two of the 16 steps.
        CopyDissolveSteps(*m_picture, m_source, *m_target, {m_dest.left, m_dest.top}, done, due);
        done = due;
        InvalidateTarget();
        if (!WaitFrames(i) || i >= frames) break;
    }
}

void CEventBackEffect::RunBlinds(int variant, int frames) {
    if (!StartClock()) return;
    const int w = Width(), h = Height();
    for (int i = -1;;) {
        i = std::min(NextFrameIndex(i), frames);
        const int b = static_cast<int>(8LL * i / frames);
        // Lines of each 8-pixel band uncovered so far. With 32 frames, i runs from 0 to 3 without
        // a wait while this is 0, and the wait for frame 4 then makes up the time.
        if (b == 0) continue;
        for (int band = 0; band < (variant == 0 ? h : w); band += 8)
            CopyNew(variant == 0 ? SRect{0, band, w, band + b} : SRect{band, 0, band + b, h});
        InvalidateTarget();
        if (!WaitFrames(i) || b >= 8) break;
    }
}

void CEventBackEffect::RunStaircase(int frames) {
    // The size test below also protects the extent array, which is indexed by band.
    const int w = Width(), h = Height();
    // The band table holds 30 bands: a larger picture is copied at once.
    if (w > kMaxTableWidth || h > kMaxTableHeight) {
        CopyAll();
        return;
    }
    if (!StartClock()) return;
    const int bands = h / 16;
    // The number of 16-pixel steps until the last band is full: 640 x 480 needs 30 + 40 - 1 = 69,
    // and 69 * 16 - 29 * 16 = 640.
    const int steps = std::max(h / 16 + w / 16 - 1, 1);
    std::array<int, kMaxTableHeight / 16> extent{};
    for (int i = 0;;) {
        i = std::min(NextFrameIndex(i), frames);
        const int offset = static_cast<int>(1LL * i * steps / frames) * 16;
        for (int k = 0; k < bands; ++k) {
            // Each band trails the one above by 16 pixels, which makes the stairs.
            const int e = offset - 16 * k;
            int& old = extent[static_cast<std::size_t>(k)];
            // Only the stretch from the band's old right edge is copied, so a late frame fills the
            // whole gap in one go.
            if (old < w && e > old) CopyNew({old, 16 * k, std::min(e, w), 16 * k + 16});
            old = std::max(old, e);
            // The next band would end at 0 or less, so neither it nor those below have begun.
            if (e <= 16) break;
        }
        InvalidateTarget();
        if (!WaitFrames(i)) return;
        if (i >= frames) break;
    }
    // A height or width off the 16-pixel grid leaves a margin the bands never reach.
    CopyAll();
}

void CEventBackEffect::RunGridLines(int frames) {
    if (!StartClock()) return;
    const int w = Width(), h = Height();
    // Strips about every 16th line, of half width c; one reaching past the edge ends at its line.
    const auto strips = [](int c, int size, auto copy) {
        for (int k = 0; 16 * k - c < size; ++k) {
            const int from = std::max(16 * k - c, 0);
            const int to = 16 * k + c > size ? 16 * k : 16 * k + c;
            if (to > from) copy(from, to);
        }
    };
    for (int i = 0, last = 0; last < 8;) {
        i = std::min(NextFrameIndex(i), frames);
        const int c = static_cast<int>(8LL * i / frames);
        // No new width yet: go on to the next index without drawing or waiting. At i = frames c is
        // 8, so the loop is sure to end.
        if (c <= last) continue;
        strips(c, w, [&](int a, int b) { CopyNew({a, 0, b, h}); });
        strips(c, h, [&](int a, int b) { CopyNew({0, a, w, b}); });
        InvalidateTarget();
        // On a quit the grid stays as drawn, without the closing copy.
        if (!WaitFrames(i)) return;
        last = c;
    }
    CopyAll();
}

void CEventBackEffect::RunGrowingCells(int frames) {
    if (!StartClock()) return;
    const int w = Width(), h = Height();
    for (int i = 0, last = 0; last < 8;) {
        i = std::min(NextFrameIndex(i), frames);
        const int d = static_cast<int>(8LL * i / frames);
        if (d <= last) continue;
        for (int y = 0; y < h; y += 16)
            for (int x = 0; x < w; x += 16)
                CopyNew({x + 8 - d, y + 8 - d, x + 8 + d, y + 8 + d});
        InvalidateTarget();
        if (!WaitFrames(i)) return;
        last = d;
    }
    CopyAll();
}

}  // namespace nv7
