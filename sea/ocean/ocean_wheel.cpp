/*
 * Draws the ocean panel's steering wheel and pause sign, and turns clicks on the wheel into
 * steering. A click goes from the view to the voyage, which takes the course and turns the
 * flagship; the view never touches the wheel's sprite, so the picture changes only when SetCourse
 * or SetAnchored is called on it. Both sprites keep the last value shown and redraw only when it
 * differs. The view works once Create has handed it a voyage and until Detach.
 */
#include "sea/ocean/ocean_wheel.h"

#include "sea/ocean/ocean_panel_sprites.h"
#include "sea/ocean/ocean_voyage.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/geometry.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kWheelLayer = 101;
constexpr std::uint32_t kPauseLayer = 203;
constexpr int kWheelPicture = 1;
constexpr int kAnchoredPicture = 2;
constexpr SRect kWheelSource{0, 0, 64, 64};
constexpr SSize kPauseCell{8, 16};

}  // namespace

// ---- wheel ----

CWheelSprite::~CWheelSprite() {
    // The class-qualified call runs this class's own clean-up without virtual dispatch, which is
    // what a destructor needs.
    CWheelSprite::Release();
}

int CWheelSprite::Create(const SRect& rect) {
    SetRect(rect);
    wheel_ = LoadPanelTexture(kWheelPicture);
    anchoredPicture_ = LoadPanelTexture(kAnchoredPicture);
    // The sprite is shown only once both pictures are loaded, since drawing picks either of them;
    // any failure undoes the whole set-up and answers 0.
    if (!wheel_ || !anchoredPicture_ || !ShowSprite(kWheelLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CWheelSprite::Release() {
    HideSprite();
    wheel_.reset();
    anchoredPicture_.reset();
}

void CWheelSprite::SetCourse(int course) {
    // Courses wrap at a full turn of 256, so 256 is stored as 0 and -1 as 255. Wrapping before the
    // comparison keeps an equal heading from causing a redraw.
    const auto value = static_cast<std::uint8_t>(course);
    if (value == course_) return;
    course_ = value;
    Invalidate();
}

void CWheelSprite::SetAnchored(bool anchored) {
    if (anchored == anchored_) return;
    anchored_ = anchored;
    Invalidate();
}

int CWheelSprite::DrawSolid(CRenderTarget& target) {
    CTexture* texture = anchored_ ? anchoredPicture_.get() : wheel_.get();
    if (texture == nullptr || !target.SetTexture(texture, 1)) return 0;
    const SRect rect = GetRect();
    const SPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The anchored picture is drawn upright whatever course is stored; the course is kept and
    // shows again when the anchor is up.
    const int drew = DrawRotatedPicture(target, centre, anchored_ ? 0 : course_, kWheelSource,
                                        texture->GetWidth());
    target.ClearTexture();
    return drew;
}

int CWheelView::Create(const SRect& rect, int id, CView* parent, COceanVoyage* voyage) {
    voyage_ = voyage;
    return CRectView::Create(rect, id, parent);
}

int CWheelView::OnButtonDown(SPoint point) {
    if (GetFleetTable().GetPlayerFleetData().TestFlag(CPlayerFleetData::kStopped)) return 1;
    SetCourseFromPoint(point);
    return 1;
}

void CWheelView::SetCourseFromPoint(SPoint point) {
    if (voyage_ == nullptr) return;
    // The point is measured from the middle of the view: in a view 64 by 64, a click at (48, 32)
    // gives the vector (16, 0).
    const SDirection course = DirectionOfVector({point.x - Width() / 2, point.y - Height() / 2});
    voyage_->SetCourse(course.value);
    // The course is read back because the voyage ignores a new one while paused or without a bound
    // view; the flagship then steers to the course already held.
    voyage_->SteerTo(voyage_->GetCourseHeading());
}

int CWheelView::Detach() {
    // Clicks arriving after this find no voyage and do nothing.
    voyage_ = nullptr;
    return CRectView::Detach();
}

// ---- pause sign ----

CPauseSprite::~CPauseSprite() {
    CPauseSprite::ReleaseSprite();
}

int CPauseSprite::Create(const SRect& rect) {
    if (!CSurface::Create({rect.right - rect.left, rect.bottom - rect.top})) return 0;
    const std::uint32_t key = ColorToPixel(kPanelKeyColor);
    SetColorKey(key);
    // The whole surface starts in the key colour, so that only the letters drawn next are seen
    // over the sea.
    FillRect(nullptr, key);
    {
        // The block ends the text area's life before the surface is shown.
        CSurfaceTextArea area(this);
        area.SetFontSize(kPauseCell);
        area.SetTextColor(0xFFFFFF);
        area.BeginDraw();
        area.DrawString({0, 0}, "暫停");
        area.EndDraw();
    }
    if (!Show(rect, kPauseLayer)) {
        ReleaseSprite();
        return 0;
    }
    return 1;
}

void CPauseSprite::ReleaseSprite() {
    Hide();
    CSurface::Release();
}

void CPauseSprite::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Invalidate();
}

}  // namespace nv7
