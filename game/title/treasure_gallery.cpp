/*
 * Pages through a list of item numbers on a grid of panels, with a heading that counts them
 * against the total. RunTreasureGallery pushes a sprite screen, shows the heading, runs
 * CItemViewer modally and then undoes this in reverse. Within the viewer, ShowPage is the one
 * place that changes the page: it fills the panels, hides the unused ones and rewrites the page
 * label. A panel's id is its place on the page, which OnChildCommand combines with the current
 * page to find the item pressed. The viewer keeps only a span, so the caller's list must last as
 * long as the viewer does.
 */
#include "game/title/treasure_gallery.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/play_menus.h"
#include "game/title/scenario_select_view.h"
#include "ui/display/display_manager.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kClosePicture = 1;
constexpr ColorRef kDarkSquare = 0x080808;
constexpr ColorRef kLightSquare = 0x181818;
constexpr SPoint kPicturePlace{52, 4};
constexpr int kNameLine = 64;
constexpr SSize kLabelSize{84, 12};
constexpr std::uint32_t kHeadingLayer = 1;
constexpr SSize kHeadingCell{6, 12};
constexpr int kHeadingLeft = 16;
constexpr int kHeadingAboveBottom = 28;

SSize ScreenSize() {
    CDisplayManager& display = GetDisplay();
    return {display.GetWidth(), display.GetHeight()};
}

template <class... Args>
std::string Formatted(const char* format, const Args&... args) {
    std::array<char, 256> out{};
    FormatInto(out.data(), out.size(), format, args...);
    return out.data();
}

}  // namespace

int TreasureTotal() {
    return edition::kItemCount;
}

std::string TreasureHeading(std::string_view title, int count) {
    // The formatter needs a terminated string, which a string_view does not promise.
    const std::string name(title);
    const int total = TreasureTotal();
    // Past this test the remainder is at least 1. With a total of 100, a count of 30 gives the
    // numbers 30 and 70.
    if (count >= total) {
        const char* format = edition::kIsBase ? "%s  全部%s  寶物" : "%s  全部%s個寶物";
        return Formatted(format, name.c_str(), FullWidthNumber(count));
    }
    const char* format =
        edition::kIsBase ? "%s  現在%s寶物  剩餘%s寶物" : "%s  現在%s個寶物  剩餘%s個寶物";
    return Formatted(format, name.c_str(), FullWidthNumber(count), FullWidthNumber(total - count));
}

// --- CItemPanel ----------------------------------------------------------------------------------

void CItemPanel::ShowItem(int item) {
    const int row = GetId() / CItemViewer::kPerRow;
    const int column = GetId() % CItemViewer::kPerRow;
    // Neighbours differ by one in row or column, so the parity of the sum makes a chequerboard:
    // row 1, column 2 gives 3, a light square.
    FillRect(nullptr, ColorToPixel((row + column) % 2 != 0 ? kLightSquare : kDarkSquare));
    // A number outside the table leaves just the plain square.
    if (item >= 0 && item < edition::kItemCount) {
        const CItem& record = GetItemTable().GetItem(item);
        if (const auto picture = LoadLargePicture(record)) {
            const SRect place{kPicturePlace.x, kPicturePlace.y,
                              kPicturePlace.x + picture->GetWidth(),
                              kPicturePlace.y + picture->GetHeight()};
            CopySurface(picture.get(), &place, nullptr);
        }
        const std::string name = record.GetName();
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetPen({0, kNameLine});
        text.DrawCenteredLine(name.c_str());
        text.EndDraw();
    }
    Invalidate();
}

// --- CItemViewer ---------------------------------------------------------------------------------

CItemViewer::~CItemViewer() {
    CItemViewer::Detach();
}

int CItemViewer::Create(std::span<const int> items, std::uint32_t layer) {
    items_ = items;
    // No page is -1, so the ShowPage(0) below is not taken for the page already shown.
    page_ = -1;
    if (!CView::Create(-1, nullptr)) return 0;
    for (int i = 0; i < kCards; ++i) {
        const int x = (i % kPerRow) * CItemPanel::kWidth;
        const int y = (i / kPerRow) * CItemPanel::kHeight;
        auto* panel = new CItemPanel();
        if (!panel->Create(layer, {x, y, x + CItemPanel::kWidth, y + CItemPanel::kHeight}, i,
                           this) ||
            panel->GetParent() != this) {
            delete panel;
            continue;
        }
        panels_[i] = panel;
    }
    const SSize screen = ScreenSize();
    const int w = screen.cx;
    const int h = screen.cy;
    // The buttons and the label are placed from the lower right corner, so they follow the
    // display's size. At 640 x 480 this one spans 504 to 528 across and 456 to 472 down.
    AddPackButton(this, layer, {w - 136, h - 24, w - 112, h - 8}, kPreviousId, kInfoBoxPack,
                  kPreviousPicture, 0);
    AddPackButton(this, layer, {w - 104, h - 24, w - 80, h - 8}, kNextId, kInfoBoxPack,
                  kNextPicture, 0);
    AddPackButton(this, layer, {w - 64, h - 24, w - 16, h - 8}, kCloseId, kInfoBoxPack,
                  kClosePicture, 0);
    // The label is optional: if its surface cannot be made, the pages still work without a number.
    if (label_.Create(kLabelSize)) {
        label_.FillRect(nullptr, 0);
        label_.Show({w - 252, h - 24, w - 252 + kLabelSize.cx, h - 24 + kLabelSize.cy}, layer);
    }
    ShowPage(0);
    return 1;
}

CItemPanel* CItemViewer::GetPanel(int i) const {
    return i >= 0 && i < kCards ? panels_[i] : nullptr;
}

void CItemViewer::ShowPage(int page) {
    const int last = LastPage();
    // With no page to show, the panels stay inactive and the label blank.
    if (last < 0) return;
    // Paging wraps round: with last at 3, page 4 becomes 0 and page -1 becomes 3. With a single
    // page both directions lead back to it, and the next test returns without redrawing.
    if (page > last) page = 0;
    if (page < 0) page = last;
    if (page == page_) return;
    page_ = page;
    // Counts the items from this page to the end of the list, so it may exceed kCards on earlier
    // pages. If kCards were 20, 50 items would leave 10 on page 2, and panels 10 to 19 would be
    // hidden.
    const int left = static_cast<int>(items_.size()) - page * kCards;
    for (int i = 0; i < kCards; ++i) {
        CItemPanel* panel = panels_[i];
        if (panel == nullptr) continue;
        if (i < left) {
            panel->ShowItem(items_[static_cast<std::size_t>(page * kCards + i)]);
            panel->ActivateView();
        } else {
            panel->DeactivateView();
        }
    }
    if (label_.IsCreated()) {
        label_.FillRect(nullptr, 0);
        CSurfaceTextArea text(&label_);
        text.BeginDraw();
        text.HomePen();
        text.Format("%6s／%6s", FullWidthNumber(page + 1), FullWidthNumber(last + 1));
        text.EndDraw();
        label_.Invalidate();
    }
    // The whole screen is redrawn, which also covers the places of panels that were just hidden.
    const SSize screen = ScreenSize();
    GetDisplay().InvalidateRect({0, 0, screen.cx, screen.cy});
}

CView* CItemViewer::GetDefaultChild() {
    // Close is the default choice when its button exists; otherwise the base class decides.
    if (CView* close = FindChild(kCloseId)) return close;
    return CView::GetDefaultChild();
}

int CItemViewer::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kPreviousId:
            ShowPage(page_ - 1);
            break;
        case kNextId:
            ShowPage(page_ + 1);
            break;
        case kCloseId:
            EndModal(id);
            break;
        default:
            if (id >= 0 && id < kCards) {
                const std::size_t at = static_cast<std::size_t>(page_ * kCards + id);
                // Guards against a press before a page is set and against a place beyond the end
                // of the list; the index is used only after both tests.
                if (page_ >= 0 && at < items_.size()) {
                    // A local copy gives the one-element span something to point to for the length
                    // of the call.
                    const int item = items_[at];
                    GetManagementScreens().RunItemInformationView({&item, 1}, 0, kMenuScreenLayer);
                }
            }
            break;
    }
    return 1;
}

int CItemViewer::Detach() {
    // The label is a sprite and not a child view, so DestroyChildren would leave it on the screen.
    // The panel pointers are cleared after their panels are destroyed.
    label_.Hide();
    label_.Release();
    DestroyChildren();
    for (CItemPanel*& panel : panels_)
        panel = nullptr;
    return CView::Detach();
}

// --- The gallery -------------------------------------------------------------------------------

void RunTreasureGallery(std::string_view title, std::span<const int> items) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    const std::string heading = TreasureHeading(title, static_cast<int>(items.size()));
    CSurfaceSprite headingSprite;
    // The width is taken from the byte count: 40 bytes give 240 pixels. The minimum of 1 keeps the
    // surface from having no width.
    const int headingWidth = std::max<int>(1, static_cast<int>(heading.size()) * kHeadingCell.cx);
    if (headingSprite.Create({headingWidth, kHeadingCell.cy})) {
        headingSprite.FillRect(nullptr, 0);
        CSurfaceTextArea text(&headingSprite);
        text.BeginDraw();
        text.HomePen();
        text.LayoutText(heading.c_str());
        text.EndDraw();
        const int top = display.GetHeight() - kHeadingAboveBottom;
        headingSprite.Show({kHeadingLeft, top, kHeadingLeft + headingWidth, top + kHeadingCell.cy},
                           kHeadingLayer);
    }
    {
        CItemViewer viewer;
        if (viewer.Create(items, kHeadingLayer)) {
            viewer.ActivateView();
            // Focus is settled after activation and before the modal loop starts.
            viewer.ResetFocus();
            viewer.RunModal(-1);
            viewer.DeactivateView();
        }
        // Called outside the test so that a viewer whose creation failed is taken down as well.
        viewer.Detach();
    }
    // The heading is declared outside the viewer's block and would otherwise still be shown when
    // its screen is popped.
    headingSprite.Hide();
    headingSprite.Release();
    display.PopSpriteScreen();
}

}  // namespace nv7
