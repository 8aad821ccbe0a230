/*
 * Fills one triangle into a 5-6-5 target. FillTriangle snaps the vertices to fixed point, applies
 * culling and brings the triangle to clockwise order, then sets up one plane per interpolated
 * attribute. For each row it narrows the clip range against the three edges with NarrowSpan and
 * passes what is left to a FillSpan variant chosen once per triangle. Coverage is decided in
 * integers alone, while colours and texture coordinates are floating point. Span carries what
 * stays constant over the triangle.
 */
#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nv7::platform::detail {
namespace {

// Positions are snapped to 1/16 pixel; a vertex farther than 2^24 pixels from the origin makes
// its triangle be skipped, which keeps every edge product well inside 64 bits.
constexpr double kSubpixels = 16.0;
constexpr float kCoordinateLimit = 16777216.0f;

// The range test is written so that NaN fails it too. Rounds to the nearest sixteenth, halves
// upwards: 1.03125 is 16.5 sixteenths and gives 17.
bool ToFixed(float value, std::int64_t& out) {
    if (!(value > -kCoordinateLimit && value < kCoordinateLimit)) return false;
    out = static_cast<std::int64_t>(std::floor(static_cast<double>(value) * kSubpixels + 0.5));
    return true;
}

// C++ division truncates towards zero, so a quotient with a remainder and operands of unlike sign
// is lowered by one: -7 / 2 gives -3, then -4. `b` must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

// Texel coordinates from any float: values that are not finite or absurdly large read texel 0.
int SafeFloor(float f) {
    // NaN fails this test as well, and the limit keeps the cast below within the range of int.
    if (!(f > -1.0e9f && f < 1.0e9f)) return 0;
    const int i = static_cast<int>(f);
    // The cast truncates towards zero, so negative fractions need one less: -1.5 becomes -1, then
    // -2.
    return i - (static_cast<float>(i) > f ? 1 : 0);
}

// Repeats the texture in both directions. A mask of 0 or more stands for a power-of-two size,
// where -1 & 7 gives 7; otherwise the remainder is moved up when negative, so -1 with size 6 gives
// 5.
int Wrap(int i, int size, int mask) {
    if (mask >= 0) return i & mask;
    const int r = i % size;
    return r < 0 ? r + size : r;
}

// NaN and negative values give 0; the rest rounds to nearest and saturates at 255.
int ToChannel(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 254.5f) return 255;
    return static_cast<int>(f + 0.5f);
}

int Channel(std::uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

std::uint16_t Pack565(int r, int g, int b) {
    return static_cast<std::uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

// The high bits are repeated in the low ones so that full intensity reaches 255 (31 becomes 248 |
// 7). Pack565 drops those bits again, so a pixel expanded and packed comes back unchanged.
void Expand565(std::uint16_t p, int& r, int& g, int& b) {
    const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    r = (r5 << 3) | (r5 >> 2);
    g = (g6 << 2) | (g6 >> 4);
    b = (b5 << 3) | (b5 >> 2);
}

// A product of two channels in 0..255; exact at 0 and 255.
int Modulate(int a, int b) {
    // With b = 255 the result is a itself: 128 * 255 + 255 = 32895, and shifted by 8 that is 128.
    // The pass-through case in FillTriangle rests on this.
    return (a * b + 255) >> 8;
}

// Attributes interpolated across a triangle, each a plane a0 + dx (x - x0) + dy (y - y0).
enum Attribute { kU, kV, kW, kDiffuseA, kDiffuseR, kDiffuseG, kDiffuseB, kSpecR, kSpecG, kSpecB };
constexpr int kAttributeCount = 10;
using Attributes = std::array<float, kAttributeCount>;

struct Planes {
    double x0 = 0, y0 = 0;
    std::array<double, kAttributeCount> a0{}, dx{}, dy{};
};

// The values must stand in the order of enum Attribute. u/z-style products are linear on the
// screen, so with perspective u and v are multiplied by rhw and rhw itself is carried in kW for
// FillSpan to divide by. Colours are not multiplied and run linearly across the screen.
Attributes VertexAttributes(const TLVertex& v, bool perspective) {
    const float w = perspective ? v.rhw : 1.0f;
    return {v.tu * w,
            v.tv * w,
            w,
            static_cast<float>(Channel(v.diffuse, 24)),
            static_cast<float>(Channel(v.diffuse, 16)),
            static_cast<float>(Channel(v.diffuse, 8)),
            static_cast<float>(Channel(v.diffuse, 0)),
            static_cast<float>(Channel(v.specular, 16)),
            static_cast<float>(Channel(v.specular, 8)),
            static_cast<float>(Channel(v.specular, 0))};
}

void Advance(Attributes& at, const Attributes& step) {
    for (int k = 0; k < kAttributeCount; ++k)
        at[k] += step[k];
}

struct Span {
    const RasterState* state;
    const RasterTexture* texture;
    // Size minus one for a power-of-two size, otherwise -1, which makes Wrap use the remainder.
    int maskU, maskV;
    // Flat colours (from the flat vertex).
    int da, dr, dg, db, sr, sg, sb;
    bool passThrough;  // the texel is the colour: white flat diffuse, no specular, no blending
};

// Draws `count` pixels from `out` rightwards, with `at` holding the attributes at the first one.
// Nothing is clipped here: the caller must pass a run that lies inside the target.
template <bool kTextured, bool kPerspective, bool kGouraud>
void FillSpan(const Span& span, std::uint16_t* out, int count, Attributes at,
              const Attributes& step) {
    const RasterState& s = *span.state;
    const RasterTexture* t = span.texture;
    // Where the colours do not change along the row (the sea's haze changes only from row to
    // row) they are converted once for the whole span; adding a zero step changes nothing.
    bool steadyColours = false;
    int rowDa = span.da, rowDr = span.dr, rowDg = span.dg, rowDb = span.db;
    int rowSr = span.sr, rowSg = span.sg, rowSb = span.sb;
    if constexpr (kGouraud) {
        steadyColours = true;
        // Relies on the enum keeping the colour attributes together, from kDiffuseA to kSpecB.
        for (int k = kDiffuseA; k <= kSpecB; ++k)
            steadyColours = steadyColours && step[k] == 0.0f;
        if (steadyColours) {
            rowDa = ToChannel(at[kDiffuseA]);
            rowDr = ToChannel(at[kDiffuseR]);
            rowDg = ToChannel(at[kDiffuseG]);
            rowDb = ToChannel(at[kDiffuseB]);
            if (s.specular) {
                rowSr = ToChannel(at[kSpecR]);
                rowSg = ToChannel(at[kSpecG]);
                rowSb = ToChannel(at[kSpecB]);
            }
        }
    }
    // The stepping belongs in the loop header, because `continue` for keyed and passed-through
    // texels must still move `out` and the attributes on.
    for (int i = 0; i < count; ++i, ++out, Advance(at, step)) {
        int tr = 255, tg = 255, tb = 255;
        std::uint16_t texel565 = 0;
        if constexpr (kTextured) {
            float u = at[kU], v = at[kV];
            if constexpr (kPerspective) {
                // Undoes the multiplication by rhw: tu = 1 with rhw = 0.5 is carried as 0.5 and
                // 0.5, and 0.5 * (1 / 0.5) gives 1 again.
                const float inv = 1.0f / at[kW];
                u *= inv;
                v *= inv;
            }
            // Coordinates outside 0..1 repeat the texture: u = 1.25 at width 64 is texel 80, and
            // 80 & 63 gives 16.
            const int iu = Wrap(SafeFloor(u * static_cast<float>(t->width)), t->width, span.maskU);
            const int iv =
                Wrap(SafeFloor(v * static_cast<float>(t->height)), t->height, span.maskV);
            const std::ptrdiff_t at0 = static_cast<std::ptrdiff_t>(iv) * t->pitch + iu;
            if (t->bits8) {
                const std::uint8_t raw = t->bits8[at0];
                // The key is compared with the palette index, not with the colour it stands for.
                if (t->keyed && raw == t->key) continue;
                texel565 = t->palette565[raw];
                if (!span.passThrough) {
                    const std::uint32_t rgb = t->paletteRgb[raw];
                    tr = Channel(rgb, 16);
                    tg = Channel(rgb, 8);
                    tb = Channel(rgb, 0);
                }
            } else {
                texel565 = t->bits16[at0];
                if (t->keyed && texel565 == t->key) continue;
                if (!span.passThrough) Expand565(texel565, tr, tg, tb);
            }
            if (span.passThrough) {
                *out = texel565;
                continue;
            }
        }
        int da = rowDa, dr = rowDr, dg = rowDg, db = rowDb;
        int sr = rowSr, sg = rowSg, sb = rowSb;
        if (kGouraud && !steadyColours) {
            da = ToChannel(at[kDiffuseA]);
            dr = ToChannel(at[kDiffuseR]);
            dg = ToChannel(at[kDiffuseG]);
            db = ToChannel(at[kDiffuseB]);
            if (s.specular) {
                sr = ToChannel(at[kSpecR]);
                sg = ToChannel(at[kSpecG]);
                sb = ToChannel(at[kSpecB]);
            }
        }
        int r = dr, g = dg, b = db, a = da;
        if constexpr (kTextured) {
            // A textured pixel is opaque whatever the diffuse alpha, so the blending below acts
            // only on untextured triangles.
            a = 255;
            // For ColorSource::Diffuse neither branch runs and the diffuse colour stays, although
            // keyed texels have already been left out.
            if (s.color == ColorSource::Modulate) {
                r = Modulate(tr, dr);
                g = Modulate(tg, dg);
                b = Modulate(tb, db);
            } else if (s.color == ColorSource::Texture) {
                r = tr;
                g = tg;
                b = tb;
            }
        }
        if (s.specular) {
            r = std::min(255, r + sr);
            g = std::min(255, g + sg);
            b = std::min(255, b + sb);
        }
        // The weights add up to 255 and the added 255 keeps the ends exact: a = 0 leaves the
        // expanded target colour as it was. Colour 200 over 100 at a = 128 gives (25600 + 12700 +
        // 255) >> 8 = 150.
        if (s.blend && a < 255) {
            int or_, og, ob;
            Expand565(*out, or_, og, ob);
            r = (r * a + or_ * (255 - a) + 255) >> 8;
            g = (g * a + og * (255 - a) + 255) >> 8;
            b = (b * a + ob * (255 - a) + 255) >> 8;
        }
        *out = Pack565(r, g, b);
    }
}

using SpanFiller = void (*)(const Span&, std::uint16_t*, int, Attributes, const Attributes&);

// The table order must match the index bits: textured with gouraud but no perspective is 4 + 1 =
// 5, FillSpan<true, false, true>.
SpanFiller ChooseFiller(bool textured, bool perspective, bool gouraud) {
    static constexpr SpanFiller kFillers[8] = {
        FillSpan<false, false, false>, FillSpan<false, false, true>, FillSpan<false, true, false>,
        FillSpan<false, true, true>,   FillSpan<true, false, false>, FillSpan<true, false, true>,
        FillSpan<true, true, false>,   FillSpan<true, true, true>,
    };
    return kFillers[(textured ? 4 : 0) | (perspective ? 2 : 0) | (gouraud ? 1 : 0)];
}

// An edge P -> Q of a triangle wound clockwise on the screen (y down): inside is where
// (Qx - Px)(Sy - Py) - (Qy - Py)(Sx - Px) > 0, or = 0 on a top or left edge.
struct Edge {
    std::int64_t px, py, dx, dy;
    bool topLeft;
};

// In a clockwise triangle with y down, an edge going up is a left edge and a level one going right
// is a top edge. Two triangles sharing an edge run along it in opposite directions, so a pixel
// centre exactly on it belongs to just one of them.
Edge MakeEdge(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy) {
    const std::int64_t dx = qx - px, dy = qy - py;
    return {px, py, dx, dy, dy < 0 || (dy == 0 && dx > 0)};
}

// Narrows [xs, xe) to the pixel centres of row y (in pixels) that lie inside the edge.
void NarrowSpan(const Edge& e, std::int64_t y, std::int64_t& xs, std::int64_t& xe) {
    // Pixel centres lie on whole coordinates, so row y is at y * 16 in snapped units.
    const std::int64_t sy = y * static_cast<std::int64_t>(kSubpixels);
    // E(x) = K - D x for the pixel centre x; inside when D x <= M.
    const std::int64_t k = e.dx * (sy - e.py) + e.dy * e.px;
    // In integers E > 0 means D x <= K - 1, while a top or left edge also takes E = 0, which means
    // D x <= K.
    const std::int64_t m = k + (e.topLeft ? 1 : 0) - 1;
    const std::int64_t d = e.dy * static_cast<std::int64_t>(kSubpixels);
    // `xe` is exclusive, hence the + 1: M = 35, D = 16 allows x up to 2 and gives 3. A negative D
    // turns the comparison round and bounds the left side. With D = 0 the edge is level, and the
    // row is wholly in or wholly out.
    if (d > 0) {
        xe = std::min(xe, FloorDiv(m, d) + 1);
    } else if (d < 0) {
        xs = std::max(xs, CeilDiv(m, d));
    } else if (m < 0) {
        xe = xs;
    }
}

}  // namespace

// `flat` is passed apart from the corners, so reordering them below does not change the flat
// colour. state.clip must lie inside the target, since it is the only bound on the pixels written.
void FillTriangle(const RasterState& state, const TLVertex& a, const TLVertex& b, const TLVertex& c,
                  const TLVertex& flat) {
    const TLVertex* v[3] = {&a, &b, &c};
    std::int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i)
        if (!ToFixed(v[i]->sx, x[i]) || !ToFixed(v[i]->sy, y[i])) return;
    // Twice the signed area in snapped units, positive when clockwise on the screen. Coordinates
    // stay within 2^28 and their differences within 2^29, so each product is at most 2^58.
    std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0) return;
    // Culling has to come before the swap below, which discards the sign.
    if (state.cull == kCullCounterClockwise && area < 0) return;
    if (state.cull == kCullClockwise && area > 0) return;
    if (area < 0) {
        // Vertices and snapped positions must be swapped together, or attributes would belong to
        // the wrong corners.
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    // Rows whose centres the triangle can reach: y from 8 to 40 sixteenths gives ceil(0.5) = 1 up
    // to floor(2.5) + 1 = 3, so rows 1 and 2.
    const std::int64_t top = std::max<std::int64_t>(
        state.clip.top,
        CeilDiv(std::min({y[0], y[1], y[2]}), static_cast<std::int64_t>(kSubpixels)));
    const std::int64_t bottom = std::min<std::int64_t>(
        state.clip.bottom,
        FloorDiv(std::max({y[0], y[1], y[2]}), static_cast<std::int64_t>(kSubpixels)) + 1);
    if (top >= bottom) return;

    const bool textured = state.texture != nullptr;
    bool perspective = textured && state.perspective;
    // One rhw that is zero, negative or not finite makes the whole triangle affine, since FillSpan
    // divides by the interpolated value.
    for (const TLVertex* p : v)
        if (!(p->rhw > 0.0f && std::isfinite(p->rhw))) perspective = false;

    // Attribute planes in pixel units.
    Planes planes;
    // Taken from the snapped positions, so that the planes fit the same triangle as the edges.
    const double fx[3] = {x[0] / kSubpixels, x[1] / kSubpixels, x[2] / kSubpixels};
    const double fy[3] = {y[0] / kSubpixels, y[1] / kSubpixels, y[2] / kSubpixels};
    const double det = static_cast<double>(area) / (kSubpixels * kSubpixels);
    const Attributes at0 = VertexAttributes(*v[0], perspective);
    const Attributes at1 = VertexAttributes(*v[1], perspective);
    const Attributes at2 = VertexAttributes(*v[2], perspective);
    planes.x0 = fx[0];
    planes.y0 = fy[0];
    for (int k = 0; k < kAttributeCount; ++k) {
        // Solves for the plane through the three corners. With corners (0,0), (10,0), (0,10) and
        // differences d1 = 50, d2 = 0, det is 100, dx is 50 * 10 / 100 = 5 and dy is 0. det cannot
        // be 0 after the area test.
        const double d1 = static_cast<double>(at1[k]) - at0[k];
        const double d2 = static_cast<double>(at2[k]) - at0[k];
        planes.a0[k] = at0[k];
        planes.dx[k] = (d1 * (fy[2] - fy[0]) - d2 * (fy[1] - fy[0])) / det;
        planes.dy[k] = (d2 * (fx[1] - fx[0]) - d1 * (fx[2] - fx[0])) / det;
    }
    Attributes step;
    for (int k = 0; k < kAttributeCount; ++k)
        step[k] = static_cast<float>(planes.dx[k]);

    Span span{};
    span.state = &state;
    span.texture = state.texture;
    if (textured) {
        const int w = state.texture->width, h = state.texture->height;
        // 64 & 63 is 0 and gives mask 63; 48 & 47 is 32 and gives -1.
        span.maskU = (w & (w - 1)) == 0 ? w - 1 : -1;
        span.maskV = (h & (h - 1)) == 0 ? h - 1 : -1;
    }
    span.da = Channel(flat.diffuse, 24);
    span.dr = Channel(flat.diffuse, 16);
    span.dg = Channel(flat.diffuse, 8);
    span.db = Channel(flat.diffuse, 0);
    if (state.specular) {
        span.sr = Channel(flat.specular, 16);
        span.sg = Channel(flat.specular, 8);
        span.sb = Channel(flat.specular, 0);
    }
    const bool whiteFlat = !state.gouraud && (flat.diffuse & 0xFFFFFF) == 0xFFFFFF;
    // Copying texels untouched is exact here: modulating by 255 changes nothing, and packing an
    // expanded texel restores it.
    span.passThrough = textured && !state.specular && !state.blend &&
                       (state.color == ColorSource::Texture ||
                        (state.color == ColorSource::Modulate && whiteFlat));
    const SpanFiller fill = ChooseFiller(textured, perspective, state.gouraud);

    // The corners must be taken in clockwise order, which MakeEdge and NarrowSpan assume.
    const Edge edges[3] = {MakeEdge(x[0], y[0], x[1], y[1]), MakeEdge(x[1], y[1], x[2], y[2]),
                           MakeEdge(x[2], y[2], x[0], y[0])};
    for (std::int64_t row = top; row < bottom; ++row) {
        // Starting from the clip range and only ever shrinking it keeps the run inside the clip.
        std::int64_t xs = state.clip.left, xe = state.clip.right;
        for (const Edge& e : edges)
            NarrowSpan(e, row, xs, xe);
        if (xs >= xe) continue;
        Attributes at;
        // Evaluated afresh from the planes for each row, so rounding errors of the float steps
        // build up along one row only.
        for (int k = 0; k < kAttributeCount; ++k)
            at[k] = static_cast<float>(planes.a0[k] +
                                       planes.dx[k] * (static_cast<double>(xs) - planes.x0) +
                                       planes.dy[k] * (static_cast<double>(row) - planes.y0));
        std::uint16_t* out = state.target.Row(static_cast<int>(row)) + xs;
        fill(span, out, static_cast<int>(xe - xs), at, step);
    }
}

}  // namespace nv7::platform::detail
