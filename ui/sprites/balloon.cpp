/*
 * Draws two kinds of text balloon, a plain tip box and a framed speech balloon with a tail, each
 * on its own surface of which only the used part is shown. Both measure the text first, cut it to
 * what the surface can hold, size the box from that and push it inside the clip rectangle or the
 * screen. The surfaces must have been created beforehand, or the show calls do nothing. The free
 * functions at the end pass their calls to the two balloons that ScreenEffect() holds.
 */
#include "ui/sprites/balloon.h"

#include <algorithm>
#include <string>

#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "world/object.h"

namespace nv7 {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// The speech surface is filled with this and uses it as its colour key, so whatever the body and
// tail leave uncovered is not drawn.
constexpr ColorRef kMagenta = 0xFF00FF;
constexpr SSize kTextCell{6, 12};
constexpr SSize kTextGap{0, 2};
constexpr int kLabelMargin = 4;
// The speech balloon's frame pieces are 8 pixels, so is its tail.
constexpr int kPiece = CMesBalloon::kPieceSize;

// Positions of the cells in the pieces picture.
constexpr SPoint kCornerTopLeft{0, 0};
constexpr SPoint kCornerTopRight{16, 0};
constexpr SPoint kCornerBottomLeft{0, 16};
constexpr SPoint kCornerBottomRight{16, 16};
constexpr SPoint kEdgeTop{8, 0};
constexpr SPoint kEdgeBottom{8, 16};
constexpr SPoint kEdgeLeft{0, 8};
constexpr SPoint kEdgeRight{16, 8};
// The frame is a 3 by 3 grid of cells whose centre is not needed, because the inside is filled
// with white. The downward tail sits there, and the other three tails stand in the row below the
// grid.
constexpr SPoint kTailDown{8, 8};
constexpr SPoint kTailLeft{0, 24};
constexpr SPoint kTailUp{8, 24};
constexpr SPoint kTailRight{16, 24};

SRect Cell(SPoint at) {
    return {at.x, at.y, at.x + kPiece, at.y + kPiece};
}

SRect Bounds(const SRect* clip) {
    return clip ? *clip : GetDisplay().GetScreenRect();
}

// The text's measure, at most the whole characters and lines the room holds: a longer text is
// cut there by the layout.
SSize MeasureWithin(const char* text, SSize room, SSize cell = kTextCell) {
    const SSize size = TextBoxSize(text, cell, kTextGap);
    // n cells take n x (cell + gap) - gap pixels, so one gap is added to the room before dividing.
    // With 12-pixel lines and a gap of 2, a room of 40 gives 42 / 14 = 3 lines, which fill exactly
    // 40; without the added gap it would be 2.
    const int columns = (room.cx + kTextGap.cx) / (cell.cx + kTextGap.cx);
    const int lines = (room.cy + kTextGap.cy) / (cell.cy + kTextGap.cy);
    // When not even one cell fits, the formula can go below zero (0 lines give -2). The inner max
    // keeps the upper limit from falling under the lower one, which std::clamp does not allow.
    return {std::clamp(size.cx, 0, std::max(columns * (cell.cx + kTextGap.cx) - kTextGap.cx, 0)),
            std::clamp(size.cy, 0, std::max(lines * (cell.cy + kTextGap.cy) - kTextGap.cy, 0))};
}

void LayOut(CSurfaceBase* surface, const char* text, ColorRef color, const SRect& box,
            SSize cell = kTextCell) {
    CSurfaceTextArea area(surface);
    area.SetTextColor(color);
    // Cell and spacing must be the ones MeasureWithin was given, or the text no longer fits the
    // box measured for it.
    area.SetFontSize(cell);
    area.SetSpacing({kTextGap.cx, kTextGap.cy});
    area.SetRect(box);
    area.LayoutText(text);
}

// A balloon's own surface, made anew at its size; 1 when made.
int MakeSurface(std::unique_ptr<CSurface>& surface, SSize size) {
    // The object exists even when Create fails, so the show functions test IsCreated as well as
    // the pointer.
    surface = std::make_unique<CSurface>();
    return surface->Create(size);
}

// Moves the rectangle's top-left into bounds; the left and top edges win when it is larger.
SRect ClampInto(SPoint topLeft, SSize size, const SRect& bounds) {
    // The order matters: with bounds 0..640, a width of 700 and x = 10, min gives -60 and max then
    // brings it to 0. std::clamp would not do, as its limits would cross here.
    const int x = std::max(std::min(topLeft.x, bounds.right - size.cx), bounds.left);
    const int y = std::max(std::min(topLeft.y, bounds.bottom - size.cy), bounds.top);
    return {x, y, x + size.cx, y + size.cy};
}

bool Overlaps(const SRect& a, const SRect& b) {
    SRect common;
    return IntersectRects(a, b, &common) != 0;
}

// Where the balloon of the size stands beside the speaker on a side.
SPoint Beside(const SRect& speaker, int side, SSize size) {
    const int centreX = speaker.left + (speaker.Width() - size.cx) / 2;
    const int centreY = speaker.top + (speaker.Height() - size.cy) / 2;
    // Side 0 is left of the speaker, 1 above, 2 right and 3 below. Opposite sides differ by 2,
    // which ShowSpeech uses to flip.
    switch (side) {
        case 0:
            return {speaker.left - size.cx, centreY};
        case 1:
            return {centreX, speaker.top - size.cy};
        case 2:
            return {speaker.right, centreY};
        default:
            return {centreX, speaker.bottom};
    }
}

}  // namespace

SRect PlaceBalloon(SPoint anchor, int placement, SSize size, const SRect& bounds) {
    // Placement 0 puts the balloon above and to the right of the anchor, 1 above left, 3 below
    // left and other values below right. With the anchor at (100, 50) and a size of 40 x 20,
    // placement 1 gives the top-left corner (60, 30) before clamping.
    const bool left = placement == 1 || placement == 3;
    const bool above = placement == 0 || placement == 1;
    return ClampInto({left ? anchor.x - size.cx : anchor.x, above ? anchor.y - size.cy : anchor.y},
                     size, bounds);
}

SSize DrawTextLabel(CSurface& surface, const char* text, ColorRef color) {
    // The room leaves out the margins, so label and margins together stay within the surface.
    const SSize textSize = MeasureWithin(
        text, {surface.GetWidth() - 2 * kLabelMargin, surface.GetHeight() - 2 * kLabelMargin});
    const SSize size{textSize.cx + 2 * kLabelMargin, textSize.cy + 2 * kLabelMargin};
    const SRect label{0, 0, size.cx, size.cy};
    // Only the label's own area is painted. Remains of a longer earlier label may lie beyond it,
    // so the caller must show no more than the returned size.
    surface.FillRect(&label, surface.ColorToPixel(kWhite));
    surface.FrameRect(&label, surface.ColorToPixel(kBlack), 1);
    LayOut(&surface, text, color,
           {kLabelMargin, kLabelMargin, kLabelMargin + textSize.cx, kLabelMargin + textSize.cy});
    return size;
}

int CBalloon::CreateSurface() {
    return MakeSurface(surface_, kSurfaceSize);
}

void CBalloon::ReleaseSurface() {
    Hide();
    surface_.reset();
}

int CBalloon::EnterScreen() {
    Hide();
    // Returns the count before entering, while LeaveScreen returns the count after leaving, so a
    // matching pair gives the same number, 0 for the outermost.
    return nesting_++;
}

int CBalloon::LeaveScreen() {
    Hide();
    return --nesting_;
}

void CBalloon::ShowTip(const char* text, SPoint anchor, int placement, ColorRef color,
                       std::uint32_t layer, const SRect* clip) {
    if (!surface_ || !surface_->IsCreated()) return;
    // The old tip is taken away before its surface is drawn over.
    Hide();
    anchor_ = anchor;
    const SSize size = DrawTextLabel(*surface_, text, color);
    const SRect label{0, 0, size.cx, size.cy};
    Show(PlaceBalloon(anchor, placement, size, Bounds(clip)), layer, &label);
    SetVisible(1);
}

int CMesBalloon::CreateSurfaces() {
    pieces_ = std::make_unique<CSurface>();
    // A missing picture does not fail the creation: the balloon then goes without frame and tail,
    // and the result depends on the text surface alone.
    if (pieces_->LoadPackImage("ScEffect.nv7", 2, false))
        pieces_->SetColorKey(pieces_->MatchColor({0, 0}, -1));
    else
        pieces_.reset();
    return MakeSurface(surface_, kSurfaceSize);
}

void CMesBalloon::ReleaseSurfaces() {
    Hide();
    surface_.reset();
    pieces_.reset();
}

void CMesBalloon::DrawBody(const SRect& body) {
    const SRect inside{body.left + kPiece, body.top + kPiece, body.right - kPiece,
                       body.bottom - kPiece};
    surface_->FillRect(&inside, surface_->ColorToPixel(kWhite));
    // Without the pieces picture the frame stays empty; the white inside still carries the text.
    if (!pieces_) return;
    auto copy = [this](SPoint piece, const SRect& dest) {
        const SRect source = Cell(piece);
        // With text of no width or height the edge strips are empty and only the corners are
        // copied.
        if (!dest.IsEmpty()) surface_->CopySurface(pieces_.get(), &dest, &source);
    };
    copy(kCornerTopLeft, {body.left, body.top, body.left + kPiece, body.top + kPiece});
    copy(kCornerTopRight, {body.right - kPiece, body.top, body.right, body.top + kPiece});
    copy(kCornerBottomLeft, {body.left, body.bottom - kPiece, body.left + kPiece, body.bottom});
    copy(kCornerBottomRight, {body.right - kPiece, body.bottom - kPiece, body.right, body.bottom});
    // Each edge is a single 8-pixel cell copied to a strip as long as the inside.
    copy(kEdgeTop, {inside.left, body.top, inside.right, inside.top});
    copy(kEdgeBottom, {inside.left, inside.bottom, inside.right, body.bottom});
    copy(kEdgeLeft, {body.left, inside.top, inside.left, inside.bottom});
    copy(kEdgeRight, {inside.right, inside.top, body.right, inside.bottom});
}

void CMesBalloon::ShowSpeech(const char* text, const SRect& speaker, int side, ColorRef color,
                             const SRect* clip, std::uint32_t layer) {
    if (!text || !*text || !surface_ || !surface_->IsCreated()) return;
    Hide();
    surface_->FillRect(nullptr, surface_->ColorToPixel(kMagenta));
    // Matched at the top-left pixel, so the fill has to come first.
    surface_->SetColorKey(surface_->MatchColor({0, 0}, -1));
    const SRect bounds = Bounds(clip);
    // Keeps the side within 0..3, so 4 counts as 0.
    side &= 3;
    // The tail takes 8 pixels beside the body (sides 0 and 2) or under or over it (1 and 3);
    // a flip keeps the side's axis, so the room measured here holds after it too.
    const bool sideways = side == 0 || side == 2;
    const int tail = kPiece;
    const SSize textSize = MeasureWithin(text,
                                         {kSurfaceSize.cx - 2 * kPiece - (sideways ? tail : 0),
                                          kSurfaceSize.cy - 2 * kPiece - (sideways ? 0 : tail)},
                                         charSize_);
    const int bw = textSize.cx + 2 * kPiece;
    const int bh = textSize.cy + 2 * kPiece;
    const SSize size{bw + (sideways ? tail : 0), bh + (sideways ? 0 : tail)};

    SPoint ideal = Beside(speaker, side, size);
    SRect placed = ClampInto(ideal, size, bounds);
    // Clamping can push the balloon over the speaker, so the opposite side is tried once; that
    // place is kept even if it overlaps too.
    if (Overlaps(placed, speaker)) {
        side ^= 2;
        ideal = Beside(speaker, side, size);
        placed = ClampInto(ideal, size, bounds);
    }
    shownSide_ = side;

    // Right of or below the speaker the tail comes first on the surface, so the body starts 8
    // pixels in to leave it room.
    const SPoint origin{side == 2 ? tail : 0, side == 3 ? tail : 0};
    const SRect body{origin.x, origin.y, origin.x + bw, origin.y + bh};
    // The tail keeps pointing at the speaker: moved along its edge by what the clamping moved
    // the balloon, but never off the body.
    const int dx = ideal.x - placed.left;
    const int dy = ideal.y - placed.top;
    const int alongY = std::clamp(bh / 2 - kPiece / 2 + dy, 0, bh - kPiece);
    // With bw = 60 the tail starts in the middle at 26. If the balloon wanted x = -10 and was
    // clamped to 0, dx is -10 and the tail moves to 16, the same place on the screen as before.
    // The limits here are 0 and 52.
    const int alongX = std::clamp(bw / 2 - kPiece / 2 + dx, 0, bw - kPiece);
    SPoint tailPiece;
    // The tail stands on the edge that faces the speaker: a balloon on the speaker's left has it
    // just past its right edge, at x = bw, pointing right.
    switch (side) {
        case 0:
            tailCell_ = {bw, alongY};
            tailPiece = kTailRight;
            break;
        case 1:
            tailCell_ = {alongX, bh};
            tailPiece = kTailDown;
            break;
        case 2:
            tailCell_ = {0, alongY};
            tailPiece = kTailLeft;
            break;
        default:
            tailCell_ = {alongX, 0};
            tailPiece = kTailUp;
            break;
    }
    DrawBody(body);
    if (pieces_) {
        const SRect source = Cell(tailPiece);
        const SRect dest = Cell(tailCell_);
        surface_->CopySurface(pieces_.get(), &dest, &source);
    }
    LayOut(surface_.get(), text, color,
           {origin.x + kPiece, origin.y + kPiece, origin.x + kPiece + textSize.cx,
            origin.y + kPiece + textSize.cy},
           charSize_);
    // The size includes the tail, and the rest of the surface is not shown.
    const SRect source{0, 0, size.cx, size.cy};
    Show(placed, layer, &source);
    SetVisible(1);
}

void ShowTipBalloon(const char* text, SPoint anchor, int placement, ColorRef color,
                    std::uint32_t layer, const SRect* clip) {
    ScreenEffect().GetTipBalloon().ShowTip(text, anchor, placement, color, layer, clip);
}

void ShowNameTipBalloon(const CObject& object, SPoint anchor, int placement, ColorRef color,
                        std::uint32_t layer, const SRect* clip) {
    // The name is held in a local so that the pointer from c_str() stays valid during the call.
    const std::string name = object.GetName();
    ShowTipBalloon(name.c_str(), anchor, placement, color, layer, clip);
}

void HideTipBalloon() {
    ScreenEffect().GetTipBalloon().Hide();
}

void ShowSpeechBalloon(const char* text, const SRect& speaker, int side, ColorRef color,
                       const SRect* clip, std::uint32_t layer) {
    // Here `clip` comes before `layer`, the other way round from the tip functions.
    ScreenEffect().GetSpeechBalloon().ShowSpeech(text, speaker, side, color, clip, layer);
}

void HideSpeechBalloon() {
    ScreenEffect().GetSpeechBalloon().Hide();
}

}  // namespace nv7
