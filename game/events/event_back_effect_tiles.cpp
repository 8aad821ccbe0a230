// The effect families of flying tiles (shatter and gather), soft wipes, spirals and circles.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "game/events/event_back_effect.h"
#include "ui/display/surface.h"

namespace nv7 {

namespace {

// One 16 x 16 piece of the picture. RunShatter moves `place` along from frame to frame, while
// RunGather works it out afresh from `home`, `velocity` and `delay`. The velocity is in whole
// pixels per frame.
struct STile {
    SRect place;  // inside the picture rectangle
    SPoint home;
    SPoint velocity;
    // Frames of flight before a gathering tile reaches `home`; MakeTiles leaves it 0 for
    // shattering.
    int delay = 0;
};

int Truncated(double value) {
    return static_cast<int>(value);
}

// Half the diagonal of the picture grown by one tile: how far a tile travels at most.
int TileReach(int w, int h) {
    // For a 304 x 224 picture the grown sides are 320 and 240, the diagonal is 400 and the reach
    // 200.
    return Truncated(0.5 * std::sqrt(double(w + 16) * (w + 16) + double(h + 16) * (h + 16)));
}

// The velocity that takes a tile `travel` pixels along (ox, oy) in `frames` frames. A tile whose
// centre is the picture's own has no direction and stays put.
SPoint TileVelocity(int ox, int oy, int travel, int frames) {
    // Here `w` is the length of (ox, oy), not a width. With (30, 40) it is 50; a travel of 200 in
    // 20 frames then gives 30 * 200 / 1000 = 6 and 40 * 200 / 1000 = 8 pixels per frame. Division
    // truncates towards zero, so a slow component can become 0.
    const int w = Truncated(std::sqrt(double(ox) * ox + double(oy) * oy));
    if (w == 0) return {};
    const long long divisor = 1LL * frames * w;
    return {static_cast<int>(1LL * ox * travel / divisor),
            static_cast<int>(1LL * oy * travel / divisor)};
}

// Cuts the picture into tiles row by row, giving each a random speed along the line through the
// picture's centre and its own. When a side is not a multiple of 16, the last tile overhangs the
// edge.
std::vector<STile> MakeTiles(int w, int h, int frames, bool inward) {
    const int reach = TileReach(w, h);
    std::vector<STile> tiles;
    for (int y = 0; y < h; y += 16) {
        for (int x = 0; x < w; x += 16) {
            // The vector runs from the picture's centre to the tile's centre (hence the 8), or
            // back again for `inward`. With w = 320 the tile at x = 0 gets -152 outward and 152
            // inward.
            const int ox = inward ? w / 2 - x - 8 : x - w / 2 + 8;
            const int oy = inward ? h / 2 - y - 8 : y - h / 2 + 8;
            const int distance = Truncated(std::sqrt(double(ox) * ox + double(oy) * oy));
            // The distance cannot exceed the reach, because the reach is measured on a picture one
            // tile larger, so `reach - distance` is not negative. Tiles near the centre get the
            // longer base travel.
            const int travel = Random(reach) + reach - distance;
            STile tile;
            tile.home = {x, y};
            tile.velocity = TileVelocity(ox, oy, travel, frames);
            tile.place = {x, y, x + 16, y + 16};
            if (inward) {
                tile.delay = GatherTileDelay(frames);
                // Starts the tile `delay` steps back from home: home 100, velocity 3 and delay 12
                // give 64. The zeros are filled in by the next two lines.
                tile.place = {x - tile.delay * tile.velocity.x, y - tile.delay * tile.velocity.y, 0,
                              0};
                tile.place.right = tile.place.left + 16;
                tile.place.bottom = tile.place.top + 16;
            }
            tiles.push_back(tile);
        }
    }
    return tiles;
}

SRect OffsetRect(const SRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The tiles of a ring of a 4 x 4 grid of tiles of size (tw, th) at `origin`: clockwise from the
// top-left tile (three along each side), or anticlockwise from the tile below it.
void AddRing(std::vector<SRect>& out, SPoint origin, int tw, int th, bool clockwise) {
    // Column and row pairs. The 2 x 2 cells in the middle are left out, which is where RunSpiral
    // fits the next ring with tiles of half the size.
    static constexpr std::array<std::array<int, 2>, 12> kClockwise = {{{0, 0},
                                                                       {1, 0},
                                                                       {2, 0},
                                                                       {3, 0},
                                                                       {3, 1},
                                                                       {3, 2},
                                                                       {3, 3},
                                                                       {2, 3},
                                                                       {1, 3},
                                                                       {0, 3},
                                                                       {0, 2},
                                                                       {0, 1}}};
    // Exactly the clockwise table read backwards, so that an outward spiral retraces the inward
    // one.
    static constexpr std::array<std::array<int, 2>, 12> kAnticlockwise = {{{0, 1},
                                                                           {0, 2},
                                                                           {0, 3},
                                                                           {1, 3},
                                                                           {2, 3},
                                                                           {3, 3},
                                                                           {3, 2},
                                                                           {3, 1},
                                                                           {3, 0},
                                                                           {2, 0},
                                                                           {1, 0},
                                                                           {0, 0}}};
    for (const auto& [c, r] : clockwise ? kClockwise : kAnticlockwise) {
        const int x = origin.x + c * tw, y = origin.y + r * th;
        out.push_back({x, y, x + tw, y + th});
    }
}

}  // namespace

// Puts the arrival past the middle of the effect: with 20 frames the delay is 11 plus a draw from
// Random(10).
int GatherTileDelay(int frames) {
    return Random(frames / 2) + frames / 2 + 1;
}

bool IsInsideTransitionCircle(int x, int y, int w, int h, int r) {
    // Doubled coordinates keep the pixel centres and the rectangle's centre whole.
    const long long dx = 2LL * x + 1 - w, dy = 2LL * y + 1 - h;
    // The radius is doubled too, hence the 4. In a 4 x 4 rectangle with r = 1, pixel (1, 1) gives
    // 1 + 1 <= 4 and is inside, while (0, 0) gives 9 + 9 and is outside.
    return dx * dx + dy * dy <= 4LL * r * r;
}

// Each frame lays down the whole new picture and then copies the old one over it at every tile
// still flying, so the places tiles have left need no separate erasing.
void CEventBackEffect::RunShatter(int frames) {
    const int w = Width(), h = Height();
    if (w > kMaxTableWidth || h > kMaxTableHeight) {
        CopyAll();
        return;
    }
    // The capture has to come before the first CopyAll, which overwrites the old picture the tiles
    // are copied from.
    if (!StartClock() || !CaptureTarget(m_dest)) return;
    std::vector<STile> tiles = MakeTiles(w, h, frames, false);
    for (int n = 0, previous = 0;;) {
        CopyAll();
        n = NextFrameIndex(n);
        // Leaving after CopyAll but before the tiles are drawn means the last picture is the new
        // one without tiles.
        if (n >= frames - 1) break;
        for (STile& tile : tiles) {
            // Zero velocity marks a tile as finished: it is no longer drawn, so a tile that had no
            // direction from the start disappears at the first frame.
            if (tile.velocity == SPoint{}) continue;
            // Frame indices may jump, so the tile makes up all the steps since the last drawn
            // frame: from 3 to 6 at velocity 4 it moves 12 pixels.
            const int steps = n - previous;
            tile.place = OffsetRect(tile.place, tile.velocity.x * steps, tile.velocity.y * steps);
            SRect inside;
            if (!IntersectRects(tile.place, {0, 0, w, h}, &inside)) {
                tile.velocity = {};
                continue;
            }
            // The clipped rectangle is kept, so a tile shrinks as it crosses the edge. With w =
            // 320, a tile at 308 to 324 becomes 308 to 320, and a further 8 pixels leave 316 to
            // 320; the next step puts it outside and retires it.
            tile.place = inside;
            CopyOld(inside);
        }
        InvalidateTarget();
        if (!WaitFrames(n)) return;
        previous = n;
    }
    InvalidateTarget();
    WaitFrames(frames - 1);
}

// The reverse of RunShatter: tiles of the new picture fly in over the old one. Positions are
// computed from the frame index rather than accumulated, so skipped frames need no catching up.
void CEventBackEffect::RunGather(int frames) {
    const int w = Width(), h = Height();
    if (w > kMaxTableWidth || h > kMaxTableHeight) {
        CopyAll();
        return;
    }
    if (!StartClock() || !CaptureTarget(m_dest)) return;
    std::vector<STile> tiles = MakeTiles(w, h, frames, true);
    for (int n = 0;;) {
        n = NextFrameIndex(n);
        if (n >= frames - 1) break;
        // Restoring the whole old picture wipes the tiles from their previous positions.
        CopyOld({0, 0, w, h});
        for (STile& tile : tiles) {
            // A tile is home once it has flown its delay; until then it is that many steps short.
            const int left = std::max(tile.delay - n, 0);
            // With home 100, velocity 3 and delay 12, frame 9 has 3 steps left and puts the tile
            // at 91.
            const int x = tile.home.x - left * tile.velocity.x;
            const int y = tile.home.y - left * tile.velocity.y;
            tile.place = {x, y, x + 16, y + 16};
            CopyNew(tile.place);
        }
        InvalidateTarget();
        if (!WaitFrames(n)) return;
    }
    // Tiles with the longest delays can still be short of home at the last drawn frame; this
    // completes the picture.
    CopyAll();
}

// Moves a boundary across the picture, by rows for variants 0 and 1 and by columns otherwise.
// Lines before it are new for good; the 16 lines after it are a mix redrawn at each advance.
void CEventBackEffect::RunSoftWipe(int variant, int frames) {
    if (!StartClock() || !CaptureTarget(m_dest)) return;
    const int w = Width(), h = Height();
    const int length = variant < 2 ? h : w;
    // Lines counted from the edge the wipe starts at, as a rectangle of the picture.
    const auto lines = [&](int from, int to) -> SRect {
        // Clamping lets the edge bands run past the far side, where they collapse to empty
        // rectangles.
        from = std::clamp(from, 0, length);
        to = std::clamp(to, 0, length);
        switch (variant) {
            case 0:
                return {0, from, w, to};
            case 1:
                return {0, h - to, w, h - from};
            case 2:
                return {from, 0, to, h};
            default:
                return {w - to, 0, w - from, h};
        }
    };
    // The edge: old and new lines alternating in narrowing bands.
    static constexpr std::array<int, 8> kEdge = {4, 4, 2, 2, 1, 1, 1, 1};
    for (int i = -1, done = 0; done < length;) {
        i = NextFrameIndex(i);
        // With 200 lines and 20 frames, frame 5 puts the boundary at 50. The cap makes a late
        // frame land exactly on `length`, which ends the loop.
        const int p = static_cast<int>(std::min<long long>(1LL * length * i / frames, length));
        if (p <= done) continue;
        CopyNew(lines(done, p));
        int at = p;
        for (std::size_t band = 0; band < kEdge.size(); ++band) {
            const SRect part = lines(at, at + kEdge[band]);
            band % 2 == 0 ? CopyOld(part) : CopyNew(part);
            at += kEdge[band];
        }
        InvalidateTarget();
        if (!WaitFrames(i)) return;
        done = p;
    }
}

// Lists 40 tiles, three rings of 12 and a centre of 4, then copies them in list order at an even
// pace. Variant 0 winds inwards; any other uses the same list reversed.
void CEventBackEffect::RunSpiral(int variant, int frames) {
    if (!StartClock()) return;
    const int w = Width(), h = Height();
    const SPoint outer{0, 0};
    // Each origin is the top-left corner of the hole in the ring around it. For 320 x 240 they are
    // (80, 60), (120, 90) and (140, 105), with centre tiles of 20 x 15.
    const SPoint middle{w / 4, h / 4};
    const SPoint inner{middle.x + w / 8, middle.y + h / 8};
    const SPoint centre{inner.x + w / 16, inner.y + h / 16};
    const int cw = w / 16, ch = h / 16;
    std::vector<SRect> tiles;
    if (variant == 0) {
        AddRing(tiles, outer, w / 4, h / 4, true);
        AddRing(tiles, middle, w / 8, h / 8, true);
        AddRing(tiles, inner, cw, ch, true);
        for (const auto& [c, r] : {std::array{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            tiles.push_back({centre.x + c * cw, centre.y + r * ch, centre.x + (c + 1) * cw,
                             centre.y + (r + 1) * ch});
    } else {
        for (const auto& [c, r] : {std::array{0, 1}, {1, 1}, {1, 0}, {0, 0}})
            tiles.push_back({centre.x + c * cw, centre.y + r * ch, centre.x + (c + 1) * cw,
                             centre.y + (r + 1) * ch});
        AddRing(tiles, inner, cw, ch, false);
        AddRing(tiles, middle, w / 8, h / 8, false);
        AddRing(tiles, outer, w / 4, h / 4, false);
    }
    const int count = static_cast<int>(tiles.size());
    int i = std::min(NextFrameIndex(0), frames);
    // Tiles that should be drawn by frame i: 40 tiles over 20 frames make 6 at frame 3.
    const auto dueTiles = [&] { return static_cast<int>(1LL * count * i / frames); };
    int drawn = 0;
    for (const SRect& tile : tiles) {
        // Waits until another tile is due. The first tile goes out without waiting, and once i
        // reaches `frames` the rest follow at once.
        while (drawn > 0 && drawn >= dueTiles() && i < frames) {
            InvalidateTarget();
            if (!WaitFrames(i)) return;
            i = std::min(NextFrameIndex(i), frames);
        }
        CopyNew(tile);
        ++drawn;
    }
    // Sizes off the grid of 16 leave slivers between the rings.
    CopyAll();
    InvalidateTarget();
    WaitFrames(i);
}

void CEventBackEffect::RunCircle(int variant, int frames) {
    if (!StartClock()) return;
    const int w = Width(), h = Height();
    // The distance from the centre to a corner, truncated: 200 for 320 x 240.
    const int e = Truncated(0.5 * std::sqrt(double(w) * w + double(h) * h));
    for (int i = 0; i < frames;) {
        i = std::min(NextFrameIndex(i), frames);
        const int grown = static_cast<int>(1LL * e * i / frames);
        const bool closing = variant == 0;
        // The closing circle holds the shrinking old picture, the opening one the growing new
        // picture. Either way the new area only grows, so nothing old has to be restored.
        const int r = closing ? e - grown : grown;
        for (int y = 0; y < h; ++y) {
            // The span of the circle on this row: pixels whose centres lie within r.
            const long long dy = 2LL * y + 1 - h;
            const long long rest = 4LL * r * r - dy * dy;
            int from = w, to = w;
            if (rest >= 0) {
                const double half = std::sqrt(static_cast<double>(rest));
                // Solves the circle test for x. With w = h = 8, r = 2 and y = 3, `rest` is 15 and
                // the span comes out as from 2, to 6, which is pixels 2 to 5.
                from = std::max(0, static_cast<int>(std::ceil((w - 1 - half) / 2.0)));
                to = std::min(w, static_cast<int>(std::floor((w - 1 + half) / 2.0)) + 1);
                // The square root is only an estimate; these four loops shift both ends until they
                // agree with the exact integer test.
                while (from > 0 && IsInsideTransitionCircle(from - 1, y, w, h, r))
                    --from;
                while (from < to && !IsInsideTransitionCircle(from, y, w, h, r))
                    ++from;
                while (to < w && IsInsideTransitionCircle(to, y, w, h, r))
                    ++to;
                while (to > from && !IsInsideTransitionCircle(to - 1, y, w, h, r))
                    --to;
                if (from >= to) from = to = w;
            }
            if (closing) {
                // On a row the circle misses, `from` is w, so this one copy covers the entire row.
                CopyNew({0, y, std::min(from, w), y + 1});
                if (from < to) CopyNew({to, y, w, y + 1});
            } else if (from < to) {
                CopyNew({from, y, to, y + 1});
            }
        }
        InvalidateTarget();
        if (!WaitFrames(i)) return;
    }
    // An opening circle whose truncated radius falls short of the corners still ends whole.
    if (variant == 1) CopyAll();
}

}  // namespace nv7
