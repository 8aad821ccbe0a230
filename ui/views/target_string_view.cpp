/*
 * Edits one line of mixed one-byte and two-byte text and shows it with a blinking caret. The text
 * lies in a zero-terminated buffer, and the caret is a byte index that is kept at the start of a
 * character or at the end. An edit changes the buffer, then sets the caret, which measures the new
 * text, then redraws the line. Each byte takes one cell of width, so byte indexes turn directly
 * into pixel positions.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "core/big5.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/text_pad.h"

namespace nv7 {

namespace {

constexpr ColorRef kCaretColor = 0x00FFFF;
constexpr SSize kCaretSize{4, 16};
constexpr SSize kLineFont{8, 16};
// The caret is shown and hidden for this many frames + 1.
constexpr int kBlinkFrames = 16;

// Bytes of the character at p (0 at the end of the text).
int CharBytes(const char* p) {
    if (p[0] == 0) return 0;
    // A lead byte that is the last byte of the text counts as one byte, so that no walk steps over
    // the terminator.
    return IsDBCSLeadByte(static_cast<unsigned char>(p[0])) && p[1] != 0 ? 2 : 1;
}

}  // namespace

void CCaretSprite::Update() {
    if (counter_ < kBlinkFrames) {
        ++counter_;
        return;
    }
    counter_ = 0;
    SetVisible(IsVisible() ? 0 : 1);
}

CTargetStringView::~CTargetStringView() {
    CTargetStringView::Release();
}

int CTargetStringView::Create(int capacity, std::uint32_t layer, const SRect& rect, int id,
                              CView* parent) {
    capacity_ = std::max(capacity, 0);
    // One byte more than the capacity, for the terminator.
    if (!Allocate(capacity_ + 1)) return 0;
    if (!CSurfaceSpriteView::Create(layer, rect, id, parent)) return 0;
    ClearTransparent(*this);
    caretSprite_ = std::make_unique<CCaretSprite>();
    if (caretSprite_->Create(kCaretSize)) {
        caretSprite_->FillRect(nullptr, caretSprite_->ColorToPixel(kCaretColor));
        const SPoint at = GetScreenPosition();
        caretSprite_->Show({at.x, at.y, at.x + kCaretSize.cx, at.y + kCaretSize.cy}, layer);
    }
    SetCaret(GetLength());
    return 1;
}

void CTargetStringView::Release() {
    if (caretSprite_) {
        caretSprite_->Hide();
        caretSprite_.reset();
    }
    CSurfaceSpriteView::Release();
}

int CTargetStringView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int CTargetStringView::GetLength() const {
    return static_cast<int>(std::strlen(GetText()));
}

// Walks from the start, because a byte in mid-text does not show by itself whether it begins a
// character. With a one-byte and then a two-byte character the boundaries are 0, 1 and 3, so index
// 2 answers 1.
int CTargetStringView::BoundaryAtOrBefore(int index) const {
    const char* text = GetText();
    int at = 0;
    while (true) {
        const int bytes = CharBytes(text + at);
        if (bytes == 0 || at + bytes > index) return at;
        at += bytes;
    }
}

int CTargetStringView::NextBoundary(int index) const {
    const int at = BoundaryAtOrBefore(index);
    // At the end of the text CharBytes is 0, so the answer stays at the end.
    return at + CharBytes(GetText() + at);
}

void CTargetStringView::SetText(const char* text) {
    char* buffer = GetBuffer();
    if (buffer == nullptr) return;
    int length = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0;) {
        const int bytes = CharBytes(p);
        // Stops at the first character that does not fit whole: a capacity of 5 keeps two two-byte
        // characters, not two and a half.
        if (length + bytes > capacity_) break;
        std::memcpy(buffer + length, p, bytes);
        length += bytes;
        p += bytes;
    }
    // Must come before SetCaret, which finds the length by the terminator.
    buffer[length] = 0;
    SetCaret(length);
    Redraw();
}

void CTargetStringView::SetCaret(int index) {
    caret_ = BoundaryAtOrBefore(std::clamp(index, 0, GetLength()));
    if (!caretSprite_) return;
    const SPoint at = GetScreenPosition();
    caretSprite_->MoveTo({at.x + caret_ * kCharWidth, at.y});
    // Every caret move shows it at once, even if the blink had just hidden it.
    caretSprite_->SetVisible(1);
    caretSprite_->RestartBlink();
}

void CTargetStringView::CaretLeft() {
    // caret_ - 1 lies inside the character before the caret, and the boundary search goes back to
    // its start.
    SetCaret(caret_ > 0 ? BoundaryAtOrBefore(caret_ - 1) : 0);
}

void CTargetStringView::CaretRight() {
    SetCaret(NextBoundary(caret_));
}

int CTargetStringView::OnButtonDown(SPoint point) {
    // The caret goes before the character whose cell holds the point.
    const char* text = GetText();
    int at = 0;
    int x = 0;
    // point.x is measured from the view's left edge. A point beyond the last character runs the
    // loop out and puts the caret at the end.
    while (const int bytes = CharBytes(text + at)) {
        const int width = bytes * kCharWidth;
        if (point.x < x + width) break;
        x += width;
        at += bytes;
    }
    SetCaret(at);
    return 1;
}

void CTargetStringView::DeleteChar() {
    char* buffer = GetBuffer();
    if (buffer == nullptr) return;
    const int length = GetLength();
    int from = 0;
    // Removes the character before the caret; with the caret at 0 it removes the first character
    // instead.
    if (caret_ > 0) from = BoundaryAtOrBefore(caret_ - 1);
    const int to = caret_ > 0 ? caret_ : NextBoundary(0);
    // The + 1 moves the terminator along: with length 5 and to 3, three bytes move. In an empty
    // text from and to are both 0 and nothing moves.
    if (to > from) std::memmove(buffer + from, buffer + to, length - to + 1);
    SetCaret(from);
    Redraw();
}

int CTargetStringView::InsertText(const char* text) {
    char* buffer = GetBuffer();
    if (buffer == nullptr || text == nullptr) return 0;
    const int length = GetLength();
    // Only whole characters of the text are taken.
    std::string insert;
    for (const char* p = text; *p != 0; p += CharBytes(p))
        insert.append(p, CharBytes(p));
    int count = static_cast<int>(insert.size());
    if (caret_ < length) {
        // Inside the text an insertion is all or nothing, while at the end it is cut to fit. With
        // capacity 10 and length 8, three one-byte characters are refused in the middle, but two
        // of them are taken at the end.
        if (length + count > capacity_) return 0;
    } else {
        // At the end, as many whole characters as fit.
        int fit = 0;
        while (fit < count) {
            const int bytes = CharBytes(insert.c_str() + fit);
            if (length + fit + bytes > capacity_) break;
            fit += bytes;
        }
        count = fit;
        if (count == 0) return 0;
    }
    // Opens the gap first, carrying the tail and its terminator, before the new bytes are written
    // over the old place.
    std::memmove(buffer + caret_ + count, buffer + caret_, length - caret_ + 1);
    std::memcpy(buffer + caret_, insert.data(), count);
    SetCaret(caret_ + count);
    Redraw();
    return 1;
}

void CTargetStringView::Redraw() {
    if (!IsCreated()) return;
    // The line is drawn anew as a whole, so the letters of the previous text must be cleared
    // first.
    ClearTransparent(*this);
    CSurfaceTextArea area(this);
    area.SetFontSize(kLineFont);
    area.BeginDraw();
    area.HomePen();
    area.LayoutText(GetText());
    area.EndDraw();
    Invalidate();
}

}  // namespace nv7
