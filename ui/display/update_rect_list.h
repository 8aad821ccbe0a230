#pragma once
// The dirty rectangles of the frame being composed.

#include "core/rect.h"
#include "core/simple_list.h"

namespace nv7 {

class CRectLink : public CSimpleLink {
public:
    explicit CRectLink(const SRect& r) : rect(r) {}
    SRect rect;
};

class CUpdateRectList : public CSimpleList {
public:
    CUpdateRectList() = default;
    CUpdateRectList(const CUpdateRectList&) = delete;
    CUpdateRectList& operator=(const CUpdateRectList&) = delete;
    ~CUpdateRectList() override;

    // Whole-screen mode redraws everything every frame and keeps no rectangles.
    virtual int IsWholeScreenMode() { return 0; }

    // 1 when the rectangle changed the dirty area: a rectangle equal to the screen marks it
    // whole; one inside an existing rectangle is absorbed; existing ones inside it are dropped.
    int AddDirtyRect(const SRect& rect);
    void Clear();
    void SetScreenRect(const SRect& rect);
    // The part of the rectangle to redraw this frame: clipped to the screen, and (unless the
    // whole screen is redrawn) the bounding box of its overlaps with the dirty rectangles.
    int GetUpdateRect(const SRect& rect, SRect* out);

    const SRect& GetScreenRect() const { return screen_; }
    bool IsWholeScreenDirty() const { return wholeScreenDirty_; }
    void MarkWholeScreenDirty() {
        wholeScreenDirty_ = true;
        changed_ = true;
    }
    // Whether anything asked for a redraw since the list was last cleared, also in whole-screen
    // mode, which keeps no rectangles.
    bool HasChanges() const { return changed_; }
    int CountRects() const;

private:
    SRect screen_{0, 0, 640, 480};
    bool wholeScreenDirty_ = false;
    bool changed_ = false;
};

}  // namespace nv7
