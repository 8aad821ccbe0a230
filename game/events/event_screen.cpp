/*
 * Builds the layered screen an event scene is drawn on, and takes it down again. Show puts a modal
 * view in front of the input, copies the current screen into a kept surface and a drawable
 * picture, then pushes its own sprite screen and shows the picture and borders on it.
 * RestoreBackground copies the kept surface back over whatever was drawn on the picture. Hide and
 * Release share ReleasePictures, and the two flags record how far Show got, so that teardown
 * undoes just that much.
 */
#include "game/events/event_screen.h"

#include <array>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/force/force_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kFramePack = "EvFrame.nv7";
// The gold box is the money box of the town header.
constexpr int kGoldBoxPicture = MoneyBoxPicture(edition::kIsBase);
constexpr int kGoldBoxPalette = 0;
constexpr SSize kGoldBoxSize{176, 16};
// Where the money is written in the gold box.
constexpr SRect kMoneyRect{64, 2, 160, 14};

// The gold box shares the borders' layer, since it lies over the picture and needs a layer apart
// from it.
constexpr std::uint32_t kPictureLayer = 1;
constexpr std::uint32_t kFrameLayer = 2;

// The four borders around the background: left, right, top, bottom.
constexpr std::array<SRect, CEventScreen::kBorderPictures> kBorderRects = {{
    {0, 0, 16, 480},
    {624, 0, 640, 480},
    {0, 0, 640, 16},
    {0, 464, 640, 480},
}};

// With the present rectangle this is 624 - 16 = 608 by 464 - 16 = 448, used for both the kept copy
// and the picture.
constexpr SSize PictureSize() {
    return {CEventScreen::kPictureRect.right - CEventScreen::kPictureRect.left,
            CEventScreen::kPictureRect.bottom - CEventScreen::kPictureRect.top};
}

// Works back from the picture's lower right corner: 624 - 176 = 448 and 464 - 16 = 448, giving
// {448, 448, 624, 464}.
constexpr SRect GoldBoxRect() {
    const SRect& frame = CEventScreen::kPictureRect;
    return {frame.right - kGoldBoxSize.cx, frame.bottom - kGoldBoxSize.cy, frame.right,
            frame.bottom};
}

// The modal view behind the event screen: it takes the input away from the scene behind and
// does nothing with it.
class CEventBackView : public CView {
public:
    int IsModal() override { return 1; }
};

}  // namespace

// Defined here and not in the header, because the unique_ptr members need the complete surface and
// view types.
CEventScreen::CEventScreen() = default;

CEventScreen::~CEventScreen() {
    Release();
}

void CEventScreen::Show() {
    m_backView = std::make_unique<CEventBackView>();
    m_backView->Create(-1, nullptr);
    m_backView->ActivateView();

    CDisplayManager& display = GetDisplay();
    m_back = std::make_unique<CSurface>();
    m_back->Create(PictureSize());
    m_picture = std::make_unique<CSurfaceSprite>();
    m_picture->Create(PictureSize());
    for (int i = 0; i < kBorderPictures; ++i) {
        auto& border = m_borders[static_cast<std::size_t>(i)];
        border = std::make_unique<CSurfaceSprite>();
        border->LoadPackImage(kFramePack, i, false);
    }
    m_goldBox = std::make_unique<CSurfaceSprite>();
    if (m_goldBox->LoadIndexedImage(kInfoBox2Pack, kGoldBoxPicture, kGoldBoxPalette, false))
        m_goldBox->SetColorKey(m_goldBox->ColorToPixel(0));

    // The background starts as the picture the screen shows now.
    display.ComposeFrame();
    // The capture has to come before PushSpriteScreen, while the old scene is still the one
    // composed.
    display.CaptureScreen(m_back.get(), false, &kPictureRect);
    RestoreBackground();

    SSpriteScreenState state;
    state.clearBackground = 1;
    state.backgroundColor = 0;
    display.PushSpriteScreen(&state);
    // Kept apart from m_shown so that Hide pops exactly the sprite screen pushed here.
    m_pushed = true;
    m_picture->Show(kPictureRect, kPictureLayer);
    for (int i = 0; i < kBorderPictures; ++i)
        m_borders[static_cast<std::size_t>(i)]->Show(kBorderRects[static_cast<std::size_t>(i)],
                                                     kFrameLayer);
    // The gold box is loaded by now but stays hidden until SetGoldBox(0).
    m_shown = true;
}

void CEventScreen::RestoreBackground() {
    if (!m_picture || !m_back || !m_picture->IsCreated() || !m_back->IsCreated()) return;
    m_picture->CopySurface(m_back.get(), nullptr, nullptr);
    m_picture->Invalidate();
}

// Each step checks its own pointer or flag, so a second call finds nothing left to undo.
void CEventScreen::Hide() {
    m_shown = false;
    if (m_goldBox) m_goldBox->Hide();
    for (auto& border : m_borders) {
        if (border) border->Hide();
    }
    if (m_picture) m_picture->Hide();
    if (m_pushed) GetDisplay().PopSpriteScreen();
    m_pushed = false;
    ReleasePictures();
}

void CEventScreen::Release() {
    if (m_shown)
        Hide();
    else
        ReleasePictures();
}

void CEventScreen::ReleasePictures() {
    m_goldBox.reset();
    for (auto& border : m_borders)
        border.reset();
    m_picture.reset();
    m_back.reset();
    // The view is deactivated and detached before it is destroyed, so it leaves the view system
    // while still a live object.
    if (m_backView) {
        m_backView->DeactivateView();
        m_backView->Detach();
        m_backView.reset();
    }
}

void CEventScreen::SetGoldBox(int mode) {
    if (!m_goldBox || !m_shown) return;
    if (mode == 2) {
        m_goldBox->Hide();
        return;
    }
    // Any mode but 0 and 2 just redraws the amount, leaving the box shown or hidden as it was.
    if (mode == 0) m_goldBox->Show(GoldBoxRect(), kFrameLayer);
    DrawMoney();
}

bool CEventScreen::IsGoldBoxShown() const {
    return m_goldBox && m_goldBox->IsShown();
}

// Expects m_goldBox to be set, which SetGoldBox checks first.
void CEventScreen::DrawMoney() {
    if (!m_goldBox->IsCreated()) return;
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    const auto money = static_cast<std::int32_t>(force != nullptr ? force->GetMoney() : 0);
    // Wipes the previous amount with colour 0, the same colour Show makes the key, before the new
    // one is written.
    m_goldBox->FillRect(&kMoneyRect, m_goldBox->ColorToPixel(0));
    CSurfaceTextArea text(m_goldBox.get());
    text.SetPen({kMoneyRect.left, kMoneyRect.top});
    char line[40];
    FormatInto(line, sizeof line, "%16s", FullWidthNumber(money));
    text.LayoutText(line);
    m_goldBox->Invalidate();
}

}  // namespace nv7
