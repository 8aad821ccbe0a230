#pragma once
// The steering wheel of the ocean panel (its picture turned by the course, or the anchored
// picture; a click on it sets the course toward the point clicked) and the pause sign over the
// sea view.

#include <cstdint>
#include <memory>

#include "ui/display/surface.h"
#include "ui/display/texture.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/sprite.h"
#include "ui/views/view.h"

namespace nv7 {

class COceanVoyage;

class CWheelSprite : public CSolidSprite {
public:
    ~CWheelSprite() override;
    int Create(const SRect& rect);
    void Release();
    int DrawSolid(CRenderTarget& target) override;
    // Both invalidate only on a change.
    void SetCourse(int course);
    void SetAnchored(bool anchored);
    int GetCourse() const { return course_; }
    bool IsAnchored() const { return anchored_; }

private:
    std::unique_ptr<CTexture> wheel_;
    std::unique_ptr<CTexture> anchoredPicture_;
    std::uint8_t course_ = 0;
    bool anchored_ = false;
};

// The wheel's clickable area; never selected by the keyboard.
class CWheelView : public CRectView {
public:
    int Create(const SRect& rect, int id, CView* parent, COceanVoyage* voyage);
    int IsSelectable() override { return 0; }
    // Ignored while anchored; else the course toward the point.
    int OnButtonDown(SPoint point) override;
    // The course toward a point of the view (view coordinates): set on the voyage, and the
    // flagship turns toward it.
    void SetCourseFromPoint(SPoint point);
    int Detach() override;

private:
    COceanVoyage* voyage_ = nullptr;
};

// "暫停" over the sea view, drawn only while paused.
class CPauseSprite : public CSurfaceSprite {
public:
    ~CPauseSprite() override;
    using CSurfaceSprite::Create;
    int Create(const SRect& rect);
    void ReleaseSprite();
    int IsDrawable() override { return IsShown() && paused_ ? 1 : 0; }
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace nv7
