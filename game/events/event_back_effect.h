#pragma once
// The timed picture changes of the event presentation: a new picture replaces a rectangle of a
// target surface through a slide, a dissolve, blinds, a staircase, a grid, growing cells, flying
// tiles, soft wipes, spirals or circles. Event backgrounds and stills run them by family and
// variant, the event animations by a numbered effect type.
//
// Every effect follows the clock: frame i is due i x 33 ms after the start, and a frame drawn
// late skips to the one the clock says is due, so an effect lasts the same time on any machine.
// While the program is inactive the clock stops and the time away is not counted. An effect ends
// early, keeping what it drew, when the game quits.
//
// Rectangles are clipped to the target and to the picture, so bad sizes from data never draw
// outside a surface; an effect of fewer than one frame draws its end state at once.

#include <cstdint>
#include <memory>

#include "core/rect.h"
#include "game/events/event_display.h"

namespace nv7 {

class CModelFlatSprite;
class CSurface;
class CSurfaceBase;

// The wave: rows ripple sideways by up to `amplitude` pixels (taken modulo 640), one period
// every `period` rows, for `frames` frames, then calm down over `fadeFrames` frames along the
// fade curve (1 slow then fast, 2 fast then slow, other values evenly).
struct SEventWaveDesc {
    std::uint16_t amplitude = 0;
    std::uint16_t period = 0;
    std::uint16_t frames = 0;
    std::uint16_t fadeFrames = 0;
    std::uint16_t curve = 0;
};

class CEventBackEffect {
public:
    static constexpr std::uint32_t kFrameMilliseconds = 33;
    // The tile tables of the flying tiles and the staircase hold pictures up to this size.
    static constexpr int kMaxTableWidth = 640;
    static constexpr int kMaxTableHeight = 480;

    CEventBackEffect();
    CEventBackEffect(const CEventBackEffect&) = delete;
    CEventBackEffect& operator=(const CEventBackEffect&) = delete;
    virtual ~CEventBackEffect();

    void SetTarget(CSurfaceBase* target);
    // Also sets the picture rectangle to the whole picture.
    void SetPicture(CSurfaceBase* picture);
    CSurfaceBase* GetTarget() const { return m_target; }
    CSurfaceBase* GetPicture() const { return m_picture; }

    // The effect of the family and variant on the picture's own rectangle of the target, lasting
    // the family's base frame count shifted left by the speed shift. Kind 0 and unknown kinds copy
    // at once; a variant the family lacks draws nothing.
    void RunTransition(const SEventTransition& transition);
    // The effect of an animation's type 1-21 on `dest` over `frames` frames; other types copy at
    // once.
    void RunTypedTransition(int type, const SRect& dest, int frames);

    // The curtain sweep: event picture `desc.picture` is drawn on the target and a black curtain
    // with a window of the desc's width crosses the screen over `frames` frames.
    void RunSweep(const SEventSweepDesc& desc, int frames);
    // The wave on the target's own picture, which it shows unshifted at the end.
    void RunWave(const SEventWaveDesc& desc);
    // The wave's amplitude in fade frame `k` of `fadeFrames`.
    static int WaveFadeAmplitude(int amplitude, int curve, int k, int fadeFrames);

    // Frame 0 begins now.
    virtual bool StartClock();
    // Returns when frame `frame` is due, after presenting one frame; false when the game quits.
    virtual bool WaitFrames(int frame);
    // True until the game quits.
    virtual bool IsRunning() const;

    // The work surface: a copy of the target's part under `dest`, taken with the target's colour
    // key off. False when it cannot be made.
    bool CaptureTarget(const SRect& dest);
    void ReleaseWork();

    // The frame index after `index`: one more, or the frame due by the clock when that is later.
    int NextFrameIndex(int index) const;
    std::uint32_t GetStartTick() const { return m_startTick; }

protected:
    // The effect families on the rectangles set up by the two entry points. Each is given the
    // frame count; `variant` is the form inside the family.
    void RunPush(int variant, int frames);
    void RunDissolve(int frames);
    void RunBlinds(int variant, int frames);
    void RunStaircase(int frames);
    void RunGridLines(int frames);
    void RunGrowingCells(int frames);
    void RunShatter(int frames);
    void RunGather(int frames);
    void RunSoftWipe(int variant, int frames);
    void RunSpiral(int variant, int frames);
    void RunCircle(int variant, int frames);
    // One pass of the waiting loops: pumps the window messages and follows the activation;
    // true when the clock runs and the time may be read.
    bool PumpClock();
    // The window was closed: the game quits.
    virtual void OnWindowClosed();
    // The program is back after `away` milliseconds: the clock moves on by them.
    virtual void OnResume(std::uint32_t away);
    // Runs family `kind` (1-9) in `variant` over the prepared rectangles; false when the variant
    // does not exist.
    bool RunFamily(int kind, int variant, int frames);
    void RunStraightSweep(const SEventSweepDesc& desc, int frames);
    void RunSlantSweep(const SEventSweepDesc& desc, int frames);
    struct SWaveShape {
        int amplitude = 0;
        int period = 0;
        int waveFrames = 0;
        int fadeFrames = 0;
        int curve = 0;
        bool rightward = false;
    };
    // The source's rows onto the destination, each rotated by the wave's offset for its row
    // (left, or right when the shape says so); what leaves one side enters at the other.
    void DrawWaveRows(CSurfaceBase& source, const SWaveShape& shape, int amplitude, int phase);
    // The wave frames then the fade, ending with the source unshifted unless the game quits.
    void RunWaveFrames(CSurfaceBase& source, const SWaveShape& shape);

    // Copies a part of the new picture (coordinates inside the picture rectangle) to the same
    // place of the destination; the old picture's part from the work surface likewise. Both are
    // clipped to the rectangles.
    void CopyNew(const SRect& part) { CopyNewTo(part, {part.left, part.top}); }
    void CopyOld(const SRect& part) { CopyOldTo(part, {part.left, part.top}); }
    // The same to another place of the destination (`at` inside it).
    void CopyNewTo(const SRect& part, SPoint at);
    void CopyOldTo(const SRect& part, SPoint at);
    void CopyAll() { CopyNew({0, 0, Width(), Height()}); }
    void InvalidateTarget();
    int Width() const { return m_source.right - m_source.left; }
    int Height() const { return m_source.bottom - m_source.top; }

    CSurfaceBase* m_target = nullptr;
    CModelFlatSprite* m_targetSprite = nullptr;
    CSurfaceBase* m_picture = nullptr;
    SRect m_source;
    SRect m_dest;
    std::unique_ptr<CSurface> m_work;
    std::uint32_t m_startTick = 0;
    std::uint32_t m_pauseTick = 0;
    bool m_paused = false;

private:
    // Clips the destination to the target and the picture rectangle to the picture, keeping the
    // two the same size; false when nothing is left.
    bool PrepareRects(const SRect& dest);
};

// The effect family of a picture change: its base frame count (0 for no family).
int TransitionBaseFrames(int kind);
// Where the circle transitions' pixel (x, y) of a w x h rectangle lies: inside the circle of
// radius r about the rectangle's centre when its centre is within r.
bool IsInsideTransitionCircle(int x, int y, int w, int h, int r);
// The delay of a gathering tile, in frames, for an effect of `frames` frames.
int GatherTileDelay(int frames);

}  // namespace nv7
