/*
 * Lets text be put together from picked characters. RunTextPad shows a modal pad, runs it until a
 * command ends it, and copies the edited line back if the result is confirm. A press on a group
 * cell reaches the pad's OnChildCommand, which has the letter box open that group. A press on a
 * letter there fetches the character from the pad's tables and inserts it into the target line.
 * The pad owns the letter box, which keeps a plain pointer back, so the box must go first.
 */
#include "ui/views/text_pad.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "edition/edition.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

namespace {

// The pad and the letter box in infobox2.nv7, numbered otherwise in the base edition.
struct STextPadPictures {
    int pad;
    int letters;
};

constexpr STextPadPictures TextPadPictures() {
    if constexpr (edition::kIsBase)
        return {10, 11};
    else
        return {36, 37};
}

constexpr SSize kPadSize{224, 240};
constexpr SSize kLetterBoxSize{240, 160};
constexpr SSize kSmallFont{6, 12};
constexpr SRect kTargetRect{16, 16, 208, 32};
// These ids double as modal results, and confirm must stay 0 because RunTextPad takes result 0 as
// confirmed. Ids 5 and up belong to the target line and the group cells.
enum : int { kConfirmId = 0, kCancelId = 1, kDeleteId = 2, kLeftId = 3, kRightId = 4 };

struct SPadButton {
    const char* caption;
    int id;
    SRect rect;
};
constexpr std::array<SPadButton, 5> kPadButtons = {{
    {"確定", kConfirmId, {64, 208, 128, 224}},
    {"刪除", kDeleteId, {96, 40, 128, 56}},
    {"←", kLeftId, {16, 40, 48, 56}},
    {"→", kRightId, {56, 40, 88, 56}},
    // Made last, cancel is the default child.
    {"取消", kCancelId, {144, 208, 208, 224}},
}};

// Each text is both the caption drawn on the pad and the name passed to FindGroup, so changing a
// caption also changes which group is looked up.
constexpr std::array<const char*, CTextPadView::kGroupCells> kGroupLabels = {
    "一",   "二",   "三",   "四",   "五",   "六",   "七",   "八",   "九",   "十",   "十一",
    "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "以上", "英語", "記號"};

SRect GroupCellRect(int i) {
    const int x = 24 + 35 * (i % 5);
    const int y = 80 + 20 * (i / 5);
    return {x, y, x + 24, y + 12};
}

// The letter box's page and cells.
constexpr SRect kPageRect{16, 16, 192, 144};
// The text has to land in the cells. The box is 176 pixels wide for 11 columns of 16: a 12-pixel
// character plus 4 of spacing. A height of 12 plus 9 gives the row height of 21. Change font,
// spacing and LetterCellRect together.
constexpr SRect kPageTextBox{18, 20, 194, 148};
constexpr SPoint kLetterSpacing{4, 9};
constexpr SRect kLetterBarRect{208, 16, 224, 144};
constexpr std::uint32_t kPageRightBit = 0x200;
constexpr std::uint32_t kPageLeftBit = 0x100;

SRect LetterCellRect(int i) {
    const int x = 16 + 16 * (i % CLetterSelectView::kColumns);
    const int y = 16 + 21 * (i / CLetterSelectView::kColumns);
    return {x, y, x + 16, y + 21};
}

}  // namespace

// --- CLetterSelectView -----------------------------------------------------------------------

CLetterSelectView::~CLetterSelectView() {
    CLetterSelectView::Release();
}

int CLetterSelectView::Create(CTextPadView* pad, std::uint32_t layer, SPoint position) {
    pad_ = pad;
    if (!CSurfaceSpriteView::Create(layer,
                                    {position.x, position.y, position.x + kLetterBoxSize.cx,
                                     position.y + kLetterBoxSize.cy},
                                    -1, nullptr))
        return 0;
    DrawBoxPicture(*this, kInfoBox2Pack, TextPadPictures().letters, 0);
    for (int i = 0; i < kCells; ++i) {
        auto* cell = new CLetterSelectButton();
        cell->Create(LetterCellRect(i), i, this);
        cell->ActivateView();
    }
    bar_ = std::make_unique<CScrollBarView>();
    return 1;
}

void CLetterSelectView::ReleaseBar() {
    if (!barShown_) return;
    bar_->DeactivateView();
    bar_->Detach();
    // A fresh object for the next group: a bar keeps its parts for its whole life.
    bar_ = std::make_unique<CScrollBarView>();
    barShown_ = false;
}

int CLetterSelectView::GetPageOffset() const {
    // The bar counts rows and the tables count letters: at scroll position 2 the page starts at
    // letter 22.
    return barShown_ ? kColumns * bar_->GetScrollPosition() : 0;
}

void CLetterSelectView::SetGroup(const char* name) {
    group_ = pad_ != nullptr ? pad_->FindGroup(name) : -1;
    // The old bar goes first, as GetPageOffset would otherwise apply the last group's scroll
    // position to the new one.
    ReleaseBar();
    const int n = pad_ != nullptr ? pad_->GetChars(group_, nullptr, 0, -1) : 0;
    // Rounded up: 66 letters make 6 rows and need no bar, 67 make 7 and get one.
    const int rows = (n + kColumns - 1) / kColumns;
    if (rows > kRowsShown && bar_->Create(CScrollBarView::kVertical, rows, kRowsShown, 0,
                                          GetLayer(), kLetterBarRect, kScrollBarId, this)) {
        bar_->ActivateView();
        barShown_ = true;
    }
    ClearPage();
    DrawPage();
    for (int i = 0; i < kCells; ++i) {
        CView* cell = FindChild(i);
        if (cell == nullptr) continue;
        if (i < n)
            cell->ActivateView();
        else
            cell->DeactivateView();
    }
}

void CLetterSelectView::ClearPage() {
    FillRect(&kPageRect, ColorToPixel(0x000000));
}

void CLetterSelectView::DrawPage() {
    std::array<char, 2 * kCells + 1> letters{};
    count_ = pad_ != nullptr ? pad_->GetChars(group_, letters.data(), GetPageOffset(), kCells) : 0;
    CSurfaceTextArea area(this);
    area.SetFontSize(kSmallFont);
    area.SetRect(kPageTextBox);
    area.SetSpacing(kLetterSpacing);
    area.BeginDraw();
    area.HomePen();
    area.LayoutText(letters.data());
    area.EndDraw();
    Invalidate();
}

void CLetterSelectView::ClearLetters() {
    group_ = -1;
    count_ = 0;
    ClearPage();
    Invalidate();
    for (int i = 0; i < kCells; ++i)
        if (CView* cell = FindChild(i)) cell->DeactivateView();
    if (pad_ != nullptr) ViewManager().SetFocus(pad_);
}

CView* CLetterSelectView::GetDefaultChild() {
    // The base search starts at the head of the child list, where the newest child sits, so it
    // would find a late cell or the bar. This puts the focus on the top left letter.
    CView* first = FindChild(0);
    if (first != nullptr && first->IsShown()) return first;
    return CView::GetDefaultChild();
}

void CLetterSelectView::OnShow() {
    CSurfaceSpriteView::OnShow();
    if (barShown_) bar_->OnShow();
}

void CLetterSelectView::OnHide() {
    CSurfaceSpriteView::OnHide();
    if (barShown_) bar_->OnHide();
}

int CLetterSelectView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kScrollBarId) {
        ClearPage();
        DrawPage();
        return 1;
    }
    // A page may hold fewer letters than there are cells shown: 70 letters scrolled by one row
    // leave 59, so ids 59 to 65 do nothing. A group_ of 0 or more also implies pad_, since
    // SetGroup stores -1 without one.
    if (group_ < 0 || id < 0 || id >= count_) return 0;
    std::array<char, 3> letter{};
    pad_->GetChars(group_, letter.data(), GetPageOffset() + id, 1);
    if (CTargetStringView* target = pad_->GetTarget()) target->InsertText(letter.data());
    ClearLetters();
    return 1;
}

int CLetterSelectView::ProcessInput(std::uint32_t buttons) {
    // Tested before the base class, which would take the same two bits as focus moves to the left
    // and right. Without an enabled bar they do move the focus.
    if (barShown_ && bar_->IsEnabled()) {
        if (buttons & kPageRightBit) {
            WaitInputRelease();
            bar_->SetPosition(bar_->GetScrollPosition() + bar_->GetVisible());
            return 1;
        }
        if (buttons & kPageLeftBit) {
            WaitInputRelease();
            bar_->SetPosition(bar_->GetScrollPosition() - bar_->GetVisible());
            return 1;
        }
    }
    return CView::ProcessInput(buttons);
}

int CLetterSelectView::OnCancel() {
    PlayViewEffect(kEffectCancelled);
    ClearLetters();
    WaitInputRelease();
    return 1;
}

void CLetterSelectView::Release() {
    // The bar must leave the child list first: DestroyChildren deletes what it finds there, and
    // bar_ would then delete the bar again. Resetting bar_ lets Release run twice, as happens when
    // Detach is followed by the destructor.
    if (bar_) {
        ReleaseBar();
        bar_.reset();
    }
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

int CLetterSelectView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

// --- CTextPadView ----------------------------------------------------------------------------

CTextPadView::~CTextPadView() {
    CTextPadView::Release();
}

int CTextPadView::Create(const char* text, int capacity, std::uint32_t layer, SPoint position) {
    if (!CSurfaceSpriteView::Create(
            layer, {position.x, position.y, position.x + kPadSize.cx, position.y + kPadSize.cy}, -1,
            nullptr))
        return 0;
    DrawBoxPicture(*this, kInfoBox2Pack, TextPadPictures().pad, 0);

    target_ = new CTargetStringView();
    // If this fails the line is deleted here; otherwise the child list owns it and target_ merely
    // points at it.
    if (!target_->Create(capacity, layer, kTargetRect, kTargetId, this)) {
        delete target_;
        target_ = nullptr;
        return 0;
    }
    target_->SetText(text);
    target_->ActivateView();

    CSurfaceTextArea labels(this);
    labels.SetFontSize(kSmallFont);
    labels.BeginDraw();
    for (int i = 0; i < kGroupCells; ++i) {
        const SRect cell = GroupCellRect(i);
        labels.SetPen({cell.left, cell.top});
        labels.LayoutText(kGroupLabels[i]);
        auto* button = new CPushButton();
        button->Create(cell, kFirstGroupId + i, this);
        button->ActivateView();
    }
    labels.EndDraw();
    for (const SPadButton& b : kPadButtons) {
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, b.rect, b.id, this, b.caption, true))
            button->ActivateView();
        else
            delete button;
    }

    letters_ = std::make_unique<CLetterSelectView>();
    // The box is 240 wide against the pad's 224, so 8 to the left centres it, and 256 down leaves
    // a gap of 16. The default (208, 16) gives (200, 272).
    const SPoint at{std::max(position.x - 8, 0), position.y + 256};
    if (letters_->Create(this, layer, at)) letters_->ActivateView();
    return 1;
}

CView* CTextPadView::FindNeighbour(CView* from, FocusDirection direction) {
    CStraightViewSeeker seeker;
    return FindViewInDirection(seeker, from, direction);
}

CView* CTextPadView::GetDefaultChild() {
    // CView::GetCancelView takes the default child of a modal view, so a cancel press ends the pad
    // through this button.
    CView* cancel = FindChild(kCancelId);
    if (cancel != nullptr && cancel->IsShown() && cancel->IsSelectable()) return cancel;
    return CView::GetDefaultChild();
}

int CTextPadView::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kConfirmId:
        case kCancelId:
            EndModal(id);
            return id;
        case kDeleteId:
            target_->DeleteChar();
            return id;
        case kLeftId:
            target_->CaretLeft();
            return id;
        case kRightId:
            target_->CaretRight();
            return id;
        default:
            break;
    }
    if (id < kFirstGroupId || id >= kFirstGroupId + kGroupCells || !letters_) return 0;
    // Hidden first because ActivateView returns at once for a view already shown; this way the box
    // gets a new default focus. With a full line it stays hidden: length 11 in a capacity of 12
    // would need 13.
    letters_->DeactivateView();
    // Every group's characters are double-byte: a line without room for one opens none.
    if (target_->GetLength() + 2 > target_->GetTextCapacity()) return id;
    letters_->SetGroup(kGroupLabels[id - kFirstGroupId]);
    letters_->ActivateView();
    return id;
}

void CTextPadView::Release() {
    DestroyChildren();
    target_ = nullptr;
    if (letters_) {
        letters_->DeactivateView();
        letters_->Release();
        letters_.reset();
    }
    CSurfaceSpriteView::Release();
}

int CTextPadView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int RunTextPad(char* text, int capacity, std::uint32_t layer, const SPoint* position) {
    if (text == nullptr || capacity < 0) return 0;
    CTextPadView pad;
    if (!pad.Create(text, capacity, layer,
                    position != nullptr ? *position : CTextPadView::kDefaultPosition))
        return 0;
    pad.ActivateView();
    // The result stays -1 if the program quits during the loop, and the text is then left
    // unchanged.
    pad.RunModal(-1);
    pad.DeactivateView();
    int confirmed = 0;
    if (pad.GetModalResult() == 0 && pad.GetTarget() != nullptr) {
        const char* edited = pad.GetTarget()->GetText();
        // Copied before Release, which deletes the line that edited points into. The terminator
        // may land on text[capacity], hence the extra byte in the caller's buffer.
        const std::size_t length = std::min<std::size_t>(std::strlen(edited), capacity);
        std::memcpy(text, edited, length);
        text[length] = 0;
        confirmed = 1;
    }
    pad.Release();
    return confirmed;
}

}  // namespace nv7
