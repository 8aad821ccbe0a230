/*
 * Runs a modal grid of person figures and returns the person chosen, if there is one.
 * CSelectPersonView makes the person panel first and then has the grid build its buttons as
 * children of the view, so clicks arrive in OnChildCommand, which updates grid and panel or ends
 * the modal run. The grid keeps a span over the caller's array, which must outlive it. Sorting
 * reorders that array while the buttons stay put and the figures move to them, so the selected
 * index has to be looked up again afterwards.
 */
#include "screens/select_person_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string>

#include "core/ring_string.h"
#include "screens/person_sort.h"
#include "screens/screen_colours.h"
#include "ui/sprites/balloon.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kGridPicture = 3;
constexpr int kTakePicture = 5;
constexpr SRect kGridSource{0, 0, 304, 208};
constexpr int kGridLeft = 168;
// The two tops differ by 136, the length of the slide: 17 frames of 8 pixels. Change one of these
// alone and the grid no longer stops at the other mode's place.
constexpr int kChooseTop = 136;
constexpr int kInformationTop = 272;
constexpr SPoint kFigureFromButton{17, 8};
constexpr int kTipAbove = 0;
// Equal to kTakeId, so a click on the take button and a click on a figure in choose mode end with
// the same result; cancel ends with 3.
constexpr int kChosen = 2;

// Entries are 24 x 40 in cells of 32 x 48, nine to a row. Index 10 with top 136 is column 1, row
// 1: left 184 + 32 = 216, y 136 + 16 + 48 = 200.
SRect EntryRect(int index, int top) {
    const int left = 184 + 32 * (index % 9);
    const int y = top + 16 + 48 * (index / 9);
    return {left, y, left + 24, y + 40};
}

void MoveViewBy(CRectView* view, int dy) {
    if (view == nullptr) return;
    const SRect& r = view->CRectView::GetRect();
    view->CRectView::MoveTo({r.left, r.top + dy});
}

void ShowView(CView* view, bool on) {
    if (view == nullptr) return;
    if (on)
        view->ActivateView();
    else
        view->DeactivateView();
}

}  // namespace

// ---- the entry button ----

void CPersonInfoButton::OnHover(int entered) {
    CButton::OnHover(entered);
    if (owner_ == nullptr || !owner_->IsChooseMode()) return;
    if (!entered) {
        HideTipBalloon();
        return;
    }
    // The id gives the position, not the person: id 8 is entry 2, whoever the last sort put there.
    const std::string tip = owner_->TipText(GetId() - kFirstId);
    ShowTipBalloon(tip.c_str(), GetScreenPosition(), kTipAbove, kTipColour, kTipLayer, nullptr);
}

// ---- the grid ----

CSelectCharaSprite::~CSelectCharaSprite() {
    CSelectCharaSprite::Release();
}

void CSelectCharaSprite::Build(std::span<int> persons, int sortKey, bool chooseMode, int top,
                               CView* parent, std::uint32_t layer) {
    // Build expects at most 27 persons, the size of buttons_; the view's Create cuts the list
    // before calling.
    persons_ = persons;
    sortKey_ = sortKey;
    chooseMode_ = chooseMode;
    selectedIndex_ = 0;
    figures_.Create(GetCount());
    // Slots follow the order before sorting and are not refilled; PlaceFigures finds a figure by
    // its person instead.
    for (int i = 0; i < GetCount(); ++i)
        figures_.SetSlot(i, GetPersonFigure(GetPerson(i)), layer + 1);
    if (LoadIndexedImage(kBoxPack, kGridPicture, kGridPicture, false))
        Show({kGridLeft, top, kGridLeft + kGridSource.right, top + kGridSource.bottom}, layer,
             &kGridSource);
    for (int i = 0; i < GetCount(); ++i) {
        auto button = std::make_unique<CPersonInfoButton>();
        button->SetOwner(this);
        button->CRectView::Create(EntryRect(i, top), CPersonInfoButton::kFirstId + i, parent);
        button->ActivateView();
        buttons_[static_cast<std::size_t>(i)] = std::move(button);
    }
    selectionFrame_.Create(EntryRect(0, top), layer);
    selectionFrame_.SetVisible(chooseMode ? 0 : 1);
    const int y = top + 184;
    const auto caption = [&](std::unique_ptr<CSurfaceSpriteStringButton>& button, int id, int left,
                             const char* text) {
        button = std::make_unique<CSurfaceSpriteStringButton>();
        if (button->Create(layer, {left, y, left + 64, y + 16}, id, parent, text, true))
            button->ActivateView();
        else
            button.reset();
    };
    caption(modeButton_, kModeId, 176, chooseMode ? "資訊" : "選擇");
    caption(sortButton_, kSortId, 256, "種類");
    caption(cancelButton_, kCancelId, 400, chooseMode ? "取消" : "關閉");
    takeButton_ = std::make_unique<CStandardGraphicalButton>();
    if (!takeButton_->Create(layer, {328, y, 392, y + 16}, kTakeId, parent, kButtonPack,
                             kTakePicture, -1, 0, true))
        takeButton_.reset();
    ShowView(takeButton_.get(), !chooseMode);
}

void CSelectCharaSprite::Release() {
    figures_.DeleteAll();
    selectionFrame_.Release();
    for (auto& button : buttons_)
        if (button) button->Detach();
    for (auto& button : buttons_)
        button.reset();
    for (auto* button : {modeButton_.get(), sortButton_.get(), cancelButton_.get()})
        if (button != nullptr) button->Release();
    if (takeButton_) takeButton_->Release();
    modeButton_.reset();
    sortButton_.reset();
    cancelButton_.reset();
    takeButton_.reset();
    Hide();
    CSurfaceSprite::Release();
}

void CSelectCharaSprite::Sort() {
    // selectedIndex_ is not touched, so after a later sort the caller must select the person's new
    // place itself.
    SortPersonsByKey(persons_, sortKey_);
    PlaceFigures();
}

void CSelectCharaSprite::PlaceFigures() {
    for (int i = 0; i < GetCount(); ++i) {
        CCharacter* figure = figures_.FindPerson(GetPerson(i));
        CView* button = GetEntryButton(i);
        if (figure == nullptr || button == nullptr) continue;
        // A figure's origin is up and left of its button: a button at (184, 152) puts it at (167,
        // 144).
        const SPoint at = button->GetScreenPosition();
        figure->ShowAt({at.x - kFigureFromButton.x, at.y - kFigureFromButton.y});
    }
}

void CSelectCharaSprite::SelectEntry(int index) {
    // Needs at least one entry: with a count of 0 the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    selectedIndex_ = std::clamp(index, 0, GetCount() - 1);
    CView* button = GetEntryButton(selectedIndex_);
    if (button != nullptr) selectionFrame_.MoveTo(button->GetScreenPosition());
}

void CSelectCharaSprite::MoveBy(int dy) {
    SRect rect = GetScreenRect();
    rect.top += dy;
    rect.bottom += dy;
    // Invalidated before and after the change, so both the area left and the area entered are
    // redrawn.
    Invalidate();
    SetRect(rect);
    Invalidate();
    SRect frame = selectionFrame_.GetScreenRect();
    frame.top += dy;
    frame.bottom += dy;
    selectionFrame_.Invalidate();
    selectionFrame_.SetRect(frame);
    selectionFrame_.Invalidate();
    for (auto& button : buttons_)
        MoveViewBy(button.get(), dy);
    MoveViewBy(modeButton_.get(), dy);
    MoveViewBy(sortButton_.get(), dy);
    MoveViewBy(cancelButton_.get(), dy);
    MoveViewBy(takeButton_.get(), dy);
    // Last, because figures take their places from the buttons just moved.
    PlaceFigures();
}

void CSelectCharaSprite::SetChooseMode(bool on) {
    chooseMode_ = on;
    selectionFrame_.SetVisible(on ? 0 : 1);
    if (modeButton_) modeButton_->SetCaption(on ? "資訊" : "選擇");
    if (cancelButton_) cancelButton_->SetCaption(on ? "取消" : "關閉");
    ShowView(takeButton_.get(), !on);
}

int CSelectCharaSprite::FindEntry(int person) const {
    const auto at = std::find(persons_.begin(), persons_.end(), person);
    return at != persons_.end() ? static_cast<int>(at - persons_.begin()) : 0;
}

std::string CSelectCharaSprite::TipText(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    const CPerson* person = GetPersonTable().GetPersonRecord(GetPerson(index));
    if (person == nullptr) return {};
    const std::string name = person->GetName();
    if (sortKey_ == kSortByPost) {
        const std::string title = person->GetTitle(true);
        return title.empty() ? name : RingStrings().Format("%s\n%s", name.c_str(), title.c_str());
    }
    if (sortKey_ == kSortByLevel)
        return RingStrings().Format("%s\n等級%s", name.c_str(),
                                    FullWidthNumber(person->GetLevel()));
    // Keys other than post and level are a skill number plus 2: a skill key of 5 reads skill 3.
    const int skill = sortKey_ - 2;
    const std::string skillName(GetSkillName(skill));
    return RingStrings().Format("%s\n%s %s", name.c_str(), skillName.c_str(),
                                FullWidthNumber(person->GetSkill(skill)));
}

// ---- the list ----

CSelectPersonView::~CSelectPersonView() {
    CSelectPersonView::Detach();
}

int CSelectPersonView::Create(std::span<int> persons, int sortKey, bool choose,
                              std::uint32_t layer) {
    if (persons.empty()) return 0;
    persons = persons.first(std::min<std::size_t>(persons.size(), CSelectCharaSprite::kMaxPersons));
    chooseAllowed_ = choose;
    // The panel comes first, with the first unsorted person, since the view is the parent of the
    // grid's buttons; SetPerson below replaces him by the first after sorting.
    if (!CPersonInformationView::Create(persons[0], layer)) return 0;
    if (CStandardGraphicalButton* close = GetCloseButton()) close->DeactivateView();
    grid_.Build(persons, sortKey, choose, choose ? kChooseTop : kInformationTop, this, layer);
    // Build shows the take button outside choose mode; a list that is only browsed must not offer
    // it or the way to choosing.
    if (!choose) {
        ShowView(grid_.GetModeButton(), false);
        ShowView(grid_.GetTakeButton(), false);
    }
    grid_.Sort();
    SetPerson(grid_.GetPerson(0));
    DrawContents();
    if (choose) HidePanel();
    return 1;
}

void CSelectPersonView::SwitchMode() {
    ViewManager().ClearHover();
    HideTipBalloon();
    const bool entering = !grid_.IsChooseMode();
    {
        SuspendDispatch hold;
        const int dy = entering ? -CSelectCharaSprite::kSlideStep : CSelectCharaSprite::kSlideStep;
        for (int frame = 0; frame < CSelectCharaSprite::kSlideFrames; ++frame) {
            grid_.MoveBy(dy);
            ViewManager().StepFrame();
        }
    }
    // The flag flips after the slide, so IsChooseMode still gives the old mode while the frames
    // run.
    grid_.SetChooseMode(entering);
}

int CSelectPersonView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    const int entry = id - CPersonInfoButton::kFirstId;
    if (entry >= 0 && entry < grid_.GetCount()) {
        if (grid_.IsChooseMode()) {
            // Set before the modal run ends, because RunPersonList reads the person from the view
            // afterwards.
            SetPerson(grid_.GetPerson(entry));
            EndModal(kChosen);
        } else if (entry != grid_.GetSelectedIndex()) {
            grid_.SelectEntry(entry);
            SetPerson(grid_.GetPerson(entry));
            DrawContents();
        }
        return 1;
    }
    switch (id) {
        case CSelectCharaSprite::kTakeId:
        case CSelectCharaSprite::kCancelId:
            EndModal(id);
            return 1;
        case CSelectCharaSprite::kSortId: {
            const int key = RunPersonSortMenu();
            if (key < 0) return 1;
            grid_.SetSortKey(key);
            grid_.Sort();
            // Keeps the same person selected: if the sort moved him from 0 to 4, the frame goes to
            // 4 and the panel needs no redraw.
            grid_.SelectEntry(grid_.FindEntry(GetPerson()));
            return 1;
        }
        case CSelectCharaSprite::kModeId:
            if (!chooseAllowed_) return 1;
            // The two tests stand on either side of the switch, so they see opposite modes: the
            // panel goes before the grid slides up and returns after it has slid down.
            if (!grid_.IsChooseMode()) HidePanel();
            SwitchMode();
            if (!grid_.IsChooseMode()) ShowPanel();
            return 1;
        default:
            return CPersonInformationView::OnChildCommand(child, id, trigger);
    }
}

int CSelectPersonView::Detach() {
    // The grid's buttons leave while their parent view still exists.
    grid_.Release();
    return CPersonInformationView::Detach();
}

namespace {

int RunPersonList(std::span<int> persons, int sortKey, bool allowEquip, bool choose,
                  std::uint32_t layer) {
    if (persons.empty()) return edition::kPersonNone;
    CSelectPersonView view(allowEquip);
    int chosen = edition::kPersonNone;
    if (view.Create(persons, sortKey, choose, layer)) {
        view.ActivateView();
        if (view.RunModal(-1) == kChosen) chosen = view.GetPerson();
        view.DeactivateView();
    }
    view.Detach();
    return chosen;
}

}  // namespace

void ShowPersonList(std::span<int> persons, int sortKey, bool allowEquip, std::uint32_t layer) {
    // With choose false the take button is hidden and the mode button does nothing, so there is no
    // choice to pass on.
    RunPersonList(persons, sortKey, allowEquip, false, layer);
}

int ChoosePerson(std::span<int> persons, int sortKey, bool allowEquip, std::uint32_t layer) {
    return RunPersonList(persons, sortKey, allowEquip, true, layer);
}

}  // namespace nv7

#endif
