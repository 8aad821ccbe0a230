/*
 * Gathers the screen areas that changed and answers how much of a given rectangle to redraw.
 * AddDirtyRect stores clipped rectangles as links the list owns, and GetUpdateRect joins those
 * that meet the query into one box. Clear ends the round but keeps the screen rectangle.
 */
#include "ui/display/update_rect_list.h"

namespace nv7 {

CUpdateRectList::~CUpdateRectList() {
    Clear();
}

int CUpdateRectList::AddDirtyRect(const SRect& rect) {
    // Set ahead of the early exits, so a rectangle outside the screen counts as a change too.
    changed_ = true;
    if (IsWholeScreenMode() || wholeScreenDirty_) return 0;
    SRect clipped;
    if (!IntersectRects(rect, screen_, &clipped)) return 0;
    if (clipped == screen_) {
        wholeScreenDirty_ = true;
        return 1;
    }
    for (CSimpleLink* link = Head(); link;) {
        auto* r = static_cast<CRectLink*>(link);
        // Fetched now because r may be deleted below.
        link = link->Next();
        SRect common;
        IntersectRects(r->rect, clipped, &common);
        if (common == clipped) return 0;
        if (common == r->rect) {
            Remove(r);
            delete r;
        }
    }
    AddTail(new CRectLink(clipped));
    return 1;
}

void CUpdateRectList::Clear() {
    while (CSimpleLink* link = Head()) {
        Remove(link);
        delete static_cast<CRectLink*>(link);
    }
    wholeScreenDirty_ = false;
    changed_ = false;
}

void CUpdateRectList::SetScreenRect(const SRect& rect) {
    screen_ = rect;
}

int CUpdateRectList::GetUpdateRect(const SRect& rect, SRect* out) {
    SRect clipped;
    const int visible = IntersectRects(rect, screen_, &clipped);
    if (IsWholeScreenMode() || wholeScreenDirty_) {
        if (out) *out = clipped;
        return visible;
    }
    if (!visible) return 0;
    bool any = false;
    SRect bounds;
    for (CSimpleLink* link = Head(); link; link = link->Next()) {
        SRect overlap;
        if (!IntersectRects(static_cast<CRectLink*>(link)->rect, clipped, &overlap)) continue;
        // For a full-screen query, {0,0,10,10} and {5,5,20,20} give {0,0,20,20}. Once the box
        // equals the query it cannot grow, so the search ends.
        bounds = any ? UnionRects(bounds, overlap) : overlap;
        any = true;
        if (bounds == clipped) break;
    }
    if (!any) return 0;
    if (out) *out = bounds;
    return 1;
}

int CUpdateRectList::CountRects() const {
    int count = 0;
    for (CSimpleLink* link = Head(); link; link = link->Next())
        ++count;
    return count;
}

}  // namespace nv7
