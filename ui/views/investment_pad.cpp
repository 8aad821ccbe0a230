#include <algorithm>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "platform/window.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/pads.h"

namespace nv7 {

namespace {

// The pad and its cells in infobox2.nv7, numbered otherwise in the base edition.
struct SInvestmentPictures {
    int pad;
    int cell;
};

constexpr SInvestmentPictures InvestmentPictures() {
    if constexpr (edition::kIsBase)
        return {6, 12};
    else
        return {32, 38};
}

constexpr int kFirstCellId = 2;
// Where the amount is written, from its top-left corner. The part cleared before each drawing
// takes in the digits' shadow one pixel under the strip, so that a shorter amount leaves nothing
// of a longer one.
constexpr SRect kAmountStrip{114, 18, 190, 30};
constexpr SRect kAmountCleared{114, 18, 190, 31};

SRect CellRect(int cell) {
    const int x = 16 + 40 * (cell % 5);
    const int y = 48 + 40 * (cell / 5);
    return {x, y, x + 32, y + 32};
}

}  // namespace

CInvestmentPadView::~CInvestmentPadView() {
    CInvestmentPadView::Release();
}

int CInvestmentPadView::Create(int step, int maximum, std::uint32_t layer) {
    if (step <= 0) return 0;
    step_ = step;
    chosen_ = -1;
    shown_ = false;
    // Signed, so that a maximum below one step leaves no cell to choose (-1).
    const long long cells = static_cast<long long>(std::max(maximum, 0)) / step;
    highest_ = static_cast<int>(std::min<long long>(cells - 1, kCellCount - 1));

    constexpr SInvestmentPictures p = InvestmentPictures();
    const std::unique_ptr<CSurface> picture = LoadBoxPicture(kInfoBox2Pack, p.pad, 0);
    const SSize size = picture ? SSize{picture->GetWidth(), picture->GetHeight()} : SSize{224, 240};
    const int left = (platform::kClientWidth - size.cx) / 2;
    if (!CSurfaceSpriteView::Create(layer, {left, 16, left + size.cx, 16 + size.cy}, -1, nullptr))
        return 0;
    if (picture) CopySurface(picture.get(), nullptr, nullptr);

    cellFace_ = LoadBoxPicture(kInfoBox2Pack, p.cell, 0);
    okFace_ = LoadBoxPicture(kInfoBoxPack, kOkPicture, 0);
    cancelFace_ = LoadBoxPicture(kInfoBoxPack, kCancelPicture, 0);
    for (int k = 0; k < kCellCount; ++k)
        AddPictureButton(this, layer, CellRect(k), kFirstCellId + k, cellFace_.get());
    AddPictureButton(this, layer, {64, 208, 128, 224}, 0, okFace_.get());
    // Made last, cancel is the default child: the cancel key cancels.
    AddPictureButton(this, layer, {144, 208, 208, 224}, 1, cancelFace_.get());
    return 1;
}

void CInvestmentPadView::ChooseCell(int cell) {
    cell = std::min(cell, highest_);
    // The first choice always draws: with a maximum below one step it chooses no cell (-1), the
    // value the pad starts with, and the pad must still show that nothing can be had.
    if (shown_ && cell == chosen_) return;
    shown_ = true;
    chosen_ = cell;
    const std::uint32_t black = ColorToPixel(0x000000);
    FillRect(&kAmountCleared, black);
    CSurfaceTextArea area(this);
    area.BeginDraw();
    area.SetPen({kAmountStrip.left, kAmountStrip.top});
    area.LayoutText(FullWidthNumber((cell + 1) * step_));
    area.EndDraw();
    // The cells up to the chosen one form a bar; the others stay clickable though unseen.
    for (int k = 0; k < kCellCount; ++k) {
        if (auto* button = dynamic_cast<CSprite*>(FindChild(kFirstCellId + k)))
            button->SetVisible(k <= cell ? 1 : 0);
    }
    Invalidate();
}

int CInvestmentPadView::Run() {
    ChooseCell(0);
    ActivateView();
    RunModal(-1);
    DeactivateView();
    return GetModalResult() != 0 || chosen_ < 0 ? 0 : (chosen_ + 1) * step_;
}

int CInvestmentPadView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == 0 || id == 1)
        EndModal(id);
    else if (id >= kFirstCellId && id < kFirstCellId + kCellCount)
        ChooseCell(id - kFirstCellId);
    return id;
}

void CInvestmentPadView::Release() {
    DestroyChildren();
    CSurfaceSpriteView::Release();
    cellFace_.reset();
    okFace_.reset();
    cancelFace_.reset();
}

int CInvestmentPadView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int RunInvestmentPad(int step, int maximum, std::uint32_t layer) {
    CInvestmentPadView pad;
    if (!pad.Create(step, maximum, layer)) return 0;
    const int amount = pad.Run();
    pad.Release();
    return amount;
}

}  // namespace nv7
