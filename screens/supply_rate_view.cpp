/*
 * Computes the stores figures for a water share and runs the modal view that lets the player
 * change it. RunSupplyRateView builds the view, whose Create copies the player's share into
 * waterShare_ and lays a second, colour-keyed sprite over the picture for the numbers. Button
 * presses arrive in OnChildCommand; the arrows go through Adjust, which changes the copy and
 * redraws, and confirm writes the copy back before the modal loop ends.
 */
#include "screens/supply_rate_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <cstdint>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "core/unreadable_entry.h"
#include "ui/text/message_window.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kPack = "infobox2.nv7";
constexpr int kBackground = 22;
constexpr SPoint kAt{160, 160};
constexpr int kMostDays = 999;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

}  // namespace

SSupplyFigures GetSupplyFigures(int waterShare) {
    SSupplyFigures figures;
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return figures;
    const std::int64_t capacity = fleet->GetSupplyCapacity();
    // Both products are 64-bit and each division drops its own remainder, so the two rooms can add
    // up to one less than the capacity: 333 at share 50 gives 166 and 166.
    figures.water = static_cast<int>(capacity * waterShare / 100);
    figures.food = static_cast<int>((100 - waterShare) * capacity / 100);
    int water = 0;
    int food = 0;
    fleet->GetSupplies(water, food);
    // Fewer than two sailors count as one, so an empty fleet never divides by zero.
    const std::int64_t sailors = std::max(fleet->GetSailorCount(), 1);
    // The scarcer supply decides. With 120 water, 90 food and 40 sailors this is 90 * 10 / 40 = 22
    // days. It counts what is aboard, so moving the share leaves it unchanged.
    const std::int64_t days = std::int64_t{std::min(water, food)} * 10 / sailors;
    figures.days = static_cast<int>(std::clamp<std::int64_t>(days, 0, kMostDays));
    return figures;
}

// The base destructor can no longer reach this class's Release, so the children and the number
// sprite are let go here.
CSupplyRateView::~CSupplyRateView() {
    CSupplyRateView::Release();
}

int CSupplyRateView::Create(std::uint32_t layer) {
    CBitmap picture;
    if (!picture.LoadIndexedBitmap(kPack, kBackground, kBackground)) return 0;
    const SBitmapSize size = picture.GetSize();
    const SRect rect{kAt.x, kAt.y, kAt.x + size.width, kAt.y + size.height};
    if (!CSurfaceSpriteView::Create(layer, rect, 0, nullptr)) return 0;
    DrawBitmap(&picture, nullptr, nullptr);
    waterShare_ = GetPersonTable().GetPlayerPerson().GetWaterShare();
    // A failed sprite does not fail the view: it opens without numbers, and DrawNumbers returns at
    // once.
    if (drawSprite_.Create({size.width, size.height})) {
        drawSprite_.FillRect(nullptr, drawSprite_.ColorToPixel(kMagenta));
        drawSprite_.SetColorKey(drawSprite_.MatchColor({0, 0}, -1));
        drawSprite_.Show(rect, layer);
        DrawNumbers();
    }
    // No pointer to a button is kept; Release ends them through DestroyChildren.
    const auto add = [this](CButton* button, const SRect& r, int id) {
        button->Create(r, id, this);
        button->ActivateView();
    };
    add(new CRepeatButton(), {32, 88, 56, 104}, kUpId);
    add(new CRepeatButton(), {216, 88, 240, 104}, kDownId);
    add(new CPushButton(), {112, 224, 176, 240}, kConfirmId);
    add(new CPushButton(), {192, 224, 256, 240}, kCancelId);
    return 1;
}

// The number sprite is released before the IsCreated test, since that test speaks only for the
// view itself.
void CSupplyRateView::Release() {
    drawSprite_.Hide();
    drawSprite_.CSurface::Release();
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

void CSupplyRateView::DrawNumbers() {
    if (!drawSprite_.IsCreated()) return;
    // Filling with the key colour wipes the old digits and leaves the picture below visible.
    drawSprite_.FillRect(nullptr, drawSprite_.ColorToPixel(kMagenta));
    const SSupplyFigures figures = GetSupplyFigures(waterShare_);
    CSurfaceTextArea text(&drawSprite_);
    text.BeginDraw();
    const struct {
        SPoint pen;
        const char* format;
        int value;
    } lines[] = {
        {{84, 90}, "%4s", waterShare_},     {{168, 90}, "%4s", 100 - waterShare_},
        {{200, 130}, "%8s", figures.water}, {{200, 162}, "%8s", figures.food},
        {{166, 194}, "%6s", figures.days},
    };
    for (const auto& line : lines) {
        text.SetPen(line.pen);
        text.Format(line.format, FullWidthNumber(line.value));
    }
    text.EndDraw();
    drawSprite_.Invalidate();
}

void CSupplyRateView::Adjust(bool up) {
    // The step is taken first and then clamped, so pressing up at 60 gives 61 and falls back to
    // 60.
    const int moved = waterShare_ + (up ? 1 : -1);
    waterShare_ = std::clamp(moved, CPlayerPerson::kMinWaterShare, CPlayerPerson::kMaxWaterShare);
    DrawNumbers();
}

int CSupplyRateView::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kUpId:
            Adjust(true);
            break;
        case kDownId:
            Adjust(false);
            break;
        case kConfirmId:
            GetPersonTable().GetPlayerPerson().SetWaterShare(waterShare_);
            EndModal(kConfirmId);
            break;
        case kCancelId:
            EndModal(kCancelId);
            break;
        default:
            break;
    }
    return 1;
}

void RunSupplyRateView(std::uint32_t layer) {
    CSupplyRateView view;
    // Its buttons are parts of its picture: without the picture the player is told which file
    // is damaged instead.
    const CUnreadableFilesWatch unreadable;
    if (!view.Create(layer)) {
        TellUnreadableFiles(unreadable);
        return;
    }
    view.ActivateView();
    view.RunModal(-1);
    view.DeactivateView();
}

}  // namespace nv7

#endif
