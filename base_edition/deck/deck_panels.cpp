/*
 * Builds the views beside the deck picture and turns the person under the pointer, under the focus
 * or on a post into text and bars. Commands from the buttons and list slots climb to the parent,
 * each panel passing itself as the child, while the list handles its own two page arrows. A slot
 * finds its person through the list's current page and reports him to the deck, and the info panel
 * redraws only what has changed since the last call. The list's Refresh must run before its slots
 * mean anything; Create does so last.
 */
#include "base_edition/deck/deck_panels.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base_edition/deck/deck_crew.h"
#include "base_edition/deck/deck_view.h"
#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "ui/figures/person_portrait.h"
#include "ui/sprites/balloon.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr ColorRef kPanelKey = 0xFF00FF;
// The low byte is red here, as in a Windows COLORREF, so 0x0000FF is red and not blue.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr std::uint32_t kListTipLayer = 0xFFFFFFFC;  // -4: above every ordinary layer
constexpr int kLowBarPicture = 47;
constexpr int kHighBarPicture = 48;
constexpr int kCrewUnposted = 10;
// Has to stay equal to CDeckCharacterView::kSlots: GetSlotPerson checks the slot against that one
// but steps from page to page with this one.
constexpr int kPageSlots = 12;
// Serves both as the number of persons on the first page and as the index of its empty slot, since
// entries 0-10 are the persons and entry 11 is the gap.
constexpr int kFirstPageListed = 11;

// An id outside the table gives null instead of reaching GetPersonRecord, so the drawing methods
// test the result and leave their rows blank.
CPerson* PersonRecord(int person) {
    return person >= 0 && person < edition::kPersonCount ? GetPersonTable().GetPersonRecord(person)
                                                         : nullptr;
}

}  // namespace

// Multiplies before dividing, so that the integer division loses less than one column: 50 of 200
// gives 50 * 112 / 200 = 28. A maximum of zero or less gives an empty bar rather than a division
// by zero.
int DeckBarColumns(long long value, long long maximum) {
    if (maximum <= 0) return 0;
    return static_cast<int>(
        std::clamp<long long>(value * kDeckBarColumns / maximum, 0, kDeckBarColumns));
}

// --- CDeckCommandView ---

CDeckCommandView::~CDeckCommandView() = default;

int CDeckCommandView::Create(std::uint32_t layer, int id, CView* parent) {
    if (!CRectView::Create({0, 0, 496, 32}, id, parent)) return 0;
    struct SButton {
        SRect rect;
        int id;
        const char* caption;
    };
    static constexpr std::array<SButton, 2> kButtons{
        {{{16, 8, 96, 24}, kEndId, "甲板結束"}, {{112, 8, 192, 24}, kListId, "人物一覽"}}};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        // A button that fails to be created is still stored but not activated, and the bar as a
        // whole still reports success.
        auto button = std::make_unique<CSurfaceSpriteStringButton>();
        if (button->Create(layer + 5, kButtons[i].rect, kButtons[i].id, this, kButtons[i].caption,
                           true))
            button->ActivateView();
        buttons_[i] = std::move(button);
    }
    return 1;
}

// The deck gets this bar as the child, not the button, so it has to tell the buttons apart by id.
int CDeckCommandView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    return GetParent() != nullptr ? GetParent()->OnChildCommand(this, id, trigger) : 0;
}

// The buttons belong to the unique_ptrs, so they are released and freed here before
// DestroyChildren runs over the children.
int CDeckCommandView::Detach() {
    for (auto& button : buttons_) {
        if (button != nullptr) button->Release();
        button.reset();
    }
    DestroyChildren();
    return CView::Detach();
}

// --- CDeckPersonInfoView ---

CDeckPersonInfoView::~CDeckPersonInfoView() = default;

int CDeckPersonInfoView::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    const int created = CSurfaceSpriteView::Create(layer + 2, rect, id, parent);
    if (!created) return 0;
    // The fill comes before the colour key, because the key is matched at point (0, 0), which by
    // then holds kPanelKey. ClearRows fills with the same colour, so cleared rows turn transparent
    // again.
    FillRect(nullptr, ColorToPixel(kPanelKey));
    SetColorKey(MatchColor({0, 0}, -1));
    // Both buttons are created without being activated here; ShowButtons and HideButtons switch
    // them later.
    info_ = std::make_unique<CSurfaceSpriteStringButton>();
    info_->Create(layer + 1, {16, 248, 64, 272}, kInfoId, this, "資訊", true);
    cancel_ = std::make_unique<CSurfaceSpriteStringButton>();
    cancel_->Create(layer + 1, {72, 248, 136, 272}, kCancelId, this, "取消", true);
    lowBar_ = LoadDeckPicture(kDeckScreenPack, kLowBarPicture);
    highBar_ = LoadDeckPicture(kDeckScreenPack, kHighBarPicture);
    return created;
}

CDeckView* CDeckPersonInfoView::GetDeckView() {
    return dynamic_cast<CDeckView*>(GetParent());
}

// The panel can be selected only while the deck has a person selected; without a deck as parent it
// never can.
int CDeckPersonInfoView::IsSelectable() {
    CDeckView* deck = GetDeckView();
    return deck != nullptr && deck->GetSelectedPerson() != edition::kPersonNone;
}

int CDeckPersonInfoView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    return GetParent() != nullptr ? GetParent()->OnChildCommand(this, id, trigger) : 0;
}

// Frees the bars and every cached portrait as well, so a panel created again starts by building
// its portraits anew.
int CDeckPersonInfoView::Detach() {
    lowBar_.reset();
    highBar_.reset();
    for (auto& face : faces_)
        face.reset();
    for (auto* button : {info_.get(), cancel_.get()})
        if (button != nullptr) button->Release();
    info_.reset();
    cancel_.reset();
    DestroyChildren();
    return CSurfaceSpriteView::Detach();
}

void CDeckPersonInfoView::ClearRows(int top, int bottom) {
    const SRect rows{0, top, GetWidth(), bottom};
    FillRect(&rows, ColorToPixel(kPanelKey));
    Invalidate();
}

void CDeckPersonInfoView::DrawText(SPoint pen, const char* text) {
    CSurfaceTextArea area(this);
    area.SetFontSize({6, 12});
    area.BeginDraw();
    area.SetTextColor(0xFFFFFF);
    area.DrawString(pen, text);
    area.EndDraw();
    Invalidate();
}

// Shows the left part of the bar picture at its own size instead of stretching it. A request wider
// than the picture is cut to its width, and a missing picture or zero columns draws nothing.
void CDeckPersonInfoView::DrawBar(CSurface* bar, int columns, SPoint at) {
    if (bar == nullptr || columns <= 0) return;
    const SRect source{0, 0, std::min(columns, bar->GetWidth()), bar->GetHeight()};
    const SRect dest{at.x, at.y, at.x + source.right, at.y + source.bottom};
    CopySurface(bar, &dest, &source);
    Invalidate();
}

void CDeckPersonInfoView::ShowPerson(int person) {
    if (person == edition::kPersonNone) {
        Clear();
        return;
    }
    kind_ = kNoCabinKind;
    // The pointer may report the same person many times, so only a change of person is drawn.
    if (person == person_) return;
    person_ = person;
    DrawHeader();
    DrawLevel();
}

// Header and requirement are tracked apart: a new person redraws the header and forgets the kind,
// which makes his requirement count as changed. Moving the same person between two cabins of one
// kind draws nothing new.
void CDeckPersonInfoView::ShowPersonAndPost(int person, int cabin) {
    if (person == edition::kPersonNone) {
        Clear();
        return;
    }
    if (person != person_) {
        person_ = person;
        kind_ = kNoCabinKind;
        DrawHeader();
    }
    if (cabin == kNoDeckCabin) return;
    const CShip* flagship = GetHeroFlagship();
    const int kind = flagship != nullptr ? flagship->GetCabinKind(cabin) : kNoCabinKind;
    if (kind == kind_) return;
    kind_ = kind;
    DrawRequirement();
}

void CDeckPersonInfoView::Clear() {
    // An empty panel is left alone, so repeated clearing costs no fill.
    if (person_ == edition::kPersonNone) return;
    person_ = edition::kPersonNone;
    kind_ = kNoCabinKind;
    lowerBar_ = 0;
    requirementColumn_ = -1;
    ClearRows(0, GetHeight());
}

void CDeckPersonInfoView::ShowButtons() {
    if (cancel_ != nullptr) cancel_->ActivateView();
    if (info_ != nullptr) {
        info_->ActivateView();
        // Focus goes to the info button only after it has been activated, so pressing at once
        // opens the information rather than cancelling.
        SetFocus(info_.get());
    }
}

void CDeckPersonInfoView::HideButtons() {
    if (info_ != nullptr) info_->DeactivateView();
    if (cancel_ != nullptr) cancel_->DeactivateView();
}

// One button answers for both, because ShowButtons and HideButtons switch the two together.
bool CDeckPersonInfoView::AreButtonsShown() const {
    return cancel_ != nullptr && cancel_->IsShown();
}

// Clears and draws rows 0-207 only. The rows from 208 down belong to DrawLevel and
// DrawRequirement, which replace each other there.
void CDeckPersonInfoView::DrawHeader() {
    ClearRows(0, 208);
    const CPerson* record = PersonRecord(person_);
    if (record == nullptr) return;
    DrawText({28, 122}, record->GetFirstName().c_str());
    DrawText({54, 171}, std::string(record->GetConditionName()).c_str());
    DrawText({54, 187}, std::string(record->GetMoodName()).c_str());
    DrawPortrait();
    DrawLifeBar();
}

void CDeckPersonInfoView::DrawPortrait() {
    CDeckView* deck = GetDeckView();
    if (deck == nullptr) return;
    // Portraits are kept for the crew list's entries only, one per entry.
    const int i = deck->FindCrewIndex(person_);
    if (i < 0 || i >= static_cast<int>(faces_.size())) return;
    auto& face = faces_[static_cast<std::size_t>(i)];
    // The portrait is made when its entry is first shown and then kept until Detach, so going back
    // and forth over the list only copies it. If it can't be made, the next showing tries again.
    if (face == nullptr) {
        const CPerson* record = PersonRecord(person_);
        if (record == nullptr) return;
        face = CreateFramedPortrait(*record);
        if (face == nullptr) return;
    }
    const SRect dest{32, 16, 112, 112};
    CopySurface(face.get(), &dest, nullptr);
    Invalidate();
}

void CDeckPersonInfoView::DrawLifeBar() {
    const CPerson* record = PersonRecord(person_);
    if (record == nullptr) return;
    // The maximum is at least 1 and life is cut to it, so the bar never passes its end. Life 45
    // against a base of 90 gives 45 * 112 / 90 = 56 columns, half the bar.
    const int maximum = std::max(1, record->GetBaseSkill(0, false));
    DrawBar(lowBar_.get(), DeckBarColumns(std::min(maximum, record->GetLife()), maximum),
            {16, 144});
}

void CDeckPersonInfoView::DrawLevel() {
    ClearRows(208, 256);
    // The level view has no requirement line, and -1 says so to GetRequirementColumn.
    requirementColumn_ = -1;
    const CPerson* record = PersonRecord(person_);
    if (record == nullptr) return;
    DrawText({20, 209}, "等級");
    DrawText({96, 210}, FullWidthNumber(record->GetLevel()));
    // Levels are measured against 200, so level 50 fills 28 columns and anything from 200 up fills
    // the bar.
    lowerBar_ = DeckBarColumns(record->GetLevel(), 200);
    DrawBar(highBar_.get(), lowerBar_, {16, 224});
}

// Clears the rows and resets the state before the checks, so a cabin kind that asks for no skill
// leaves the lower part empty and not showing the previous cabin's numbers.
void CDeckPersonInfoView::DrawRequirement() {
    ClearRows(208, 256);
    lowerBar_ = 0;
    requirementColumn_ = -1;
    const SCabinKind* kind = GetCabinKind(kind_);
    const CPerson* record = PersonRecord(person_);
    if (kind == nullptr || record == nullptr || kind->skill == kCabinNoSkill) return;
    const int value = record->GetSkillInCabin(kind->skill, kind_);
    const int required = kind->requiredValue;
    // Having exactly the required value counts as met. The result picks both the bar picture and
    // the colour of the line.
    requirementMet_ = value >= required;
    lowerBar_ = DeckBarColumns(value, kSkillCap);
    DrawBar(requirementMet_ ? highBar_.get() : lowBar_.get(), lowerBar_, {16, 224});
    requirementColumn_ = DeckBarColumns(required, kSkillCap);
    // A mark two pixels wide at the required value, on the same scale as the bar and starting at
    // the same x of 16: column 56 puts it at x 72-73. It is drawn after the bar, which would
    // otherwise cover it.
    const SRect line{16 + requirementColumn_, 225, 18 + requirementColumn_, 239};
    FillRect(&line, ColorToPixel(requirementMet_ ? kGreen : kRed));
    DrawText({20, 209}, std::string(GetSkillName(kind->skill)).c_str());
    const std::string have = FullWidthNumber(value);
    const std::string need = FullWidthNumber(required);
    std::array<char, 64> pair{};
    FormatInto(pair, "%s／%s", have.c_str(), need.c_str());
    std::array<char, 64> aligned{};
    // The width of 14 pads a shorter pair on the left, which keeps the right end of the numbers in
    // place as they grow.
    FormatInto(aligned, "%14s", pair.data());
    DrawText({48, 227}, aligned.data());
}

// --- CDeckPersonView ---

CDeckView* CDeckPersonView::GetDeckView() {
    CView* list = GetParent();
    return list != nullptr ? dynamic_cast<CDeckView*>(list->GetParent()) : nullptr;
}

// The id gives the slot and the list adds the page: id 9 is slot 2, which on the second page means
// entry 14.
int CDeckPersonView::SlotPerson() {
    auto* list = dynamic_cast<CDeckCharacterView*>(GetParent());
    return list != nullptr ? list->GetSlotPerson(GetId() - CDeckCharacterView::kFirstSlotId)
                           : edition::kPersonNone;
}

void CDeckPersonView::OnHover(int entered) {
    CButton::OnHover(entered);
    const int person = SlotPerson();
    CDeckView* deck = GetDeckView();
    // Leaving is handled before the test for an empty slot, so the tip and the person info are
    // withdrawn even if the slot has lost its person meanwhile.
    if (!entered) {
        HideTipBalloon();
        if (deck != nullptr) deck->ShowPersonInfo(edition::kPersonNone, kNoDeckCabin);
        return;
    }
    if (person == edition::kPersonNone) return;
    const SPoint at = GetScreenPosition();
    ShowTipBalloon(FirstName(person).c_str(), {at.x, at.y + 32}, 2, 0, kListTipLayer, nullptr);
    if (deck != nullptr) deck->ShowPersonInfo(person, kNoDeckCabin);
}

// Focus reports the person to the deck just as the pointer does, but without a tip, so the list
// also works from the keyboard.
int CDeckPersonView::SetFocusMark(int on) {
    CButton::SetFocusMark(on);
    if (CDeckView* deck = GetDeckView())
        deck->ShowPersonInfo(on ? SlotPerson() : edition::kPersonNone, kNoDeckCabin);
    return 1;
}

// --- CDeckCharacterView ---

CDeckCharacterView::~CDeckCharacterView() = default;

int CDeckCharacterView::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    if (!CRectView::Create(rect, id, parent)) return 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // Column by column: slots 0-3 in the first column from the top.
        const int x = 16 + 40 * (slot / 4);
        const int y = 16 + 40 * (slot % 4);
        auto* view = new CDeckPersonView();
        // The qualified name picks the CRectView version of Create. Slot 5 gets x = 16 + 40 * 1 =
        // 56 and y = 16 + 40 * 1 = 56. The slots_ array only borrows the views, which hang on this
        // list as children.
        view->CRectView::Create({x, y, x + 32, y + 32}, kFirstSlotId + slot, this);
        view->ActivateView();
        slots_[static_cast<std::size_t>(slot)] = view;
    }
    previousFace_ = std::make_unique<CSurface>();
    if (!previousFace_->LoadIndexedImage("infobox.nv7", 2, 0, false)) previousFace_.reset();
    nextFace_ = std::make_unique<CSurface>();
    if (!nextFace_->LoadIndexedImage("infobox.nv7", 3, 0, false)) nextFace_.reset();
    previous_ = std::make_unique<CSurfaceSpritePushButton>();
    // The arrows get plain pointers to the face surfaces, so the surfaces must outlive them; a
    // picture that failed to load is passed as null.
    previous_->SetPictures(previousFace_.get(), previousFace_.get());
    previous_->Create(layer + 7, {16, 184, 40, 200}, kPreviousId, this, true);
    next_ = std::make_unique<CSurfaceSpritePushButton>();
    next_->SetPictures(nextFace_.get(), nextFace_.get());
    next_->Create(layer + 7, {104, 184, 128, 200}, kNextId, this, true);
    // Comes last, because ShowPage, which it calls, switches the arrows and may move the focus to
    // the first slot.
    Refresh();
    return 1;
}

int CDeckCharacterView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    if (id >= kFirstSlotId && id < kFirstSlotId + kSlots)
        return GetParent() != nullptr ? GetParent()->OnChildCommand(this, id, trigger) : 0;
    if (id == kPreviousId || id == kNextId) {
        SetPage(page_ + (id == kNextId ? 1 : -1));
        return 1;
    }
    return 0;
}

void CDeckCharacterView::SetPage(int page) {
    page_ = std::clamp(page, 0, 1);
    // ShowPage goes first, as it may put the page back to 0 for a short list, and the deck then
    // places the figures by the page that really holds.
    ShowPage();
    if (auto* deck = dynamic_cast<CDeckView*>(GetParent())) deck->PlaceListFigures();
}

int CDeckCharacterView::Detach() {
    for (auto* button : {previous_.get(), next_.get()})
        if (button != nullptr) button->Release();
    previous_.reset();
    next_.reset();
    DestroyChildren();
    slots_.fill(nullptr);
    // The face surfaces are freed only after the arrows that point to them are gone.
    const int detached = CView::Detach();
    previousFace_.reset();
    nextFace_.reset();
    return detached;
}

void CDeckCharacterView::Refresh() {
    list_.fill(edition::kPersonNone);
    std::vector<int> persons;
    GetFleetTable().GetPlayerFleetData().ListCrewNumbers(kCrewUnposted, persons);
    // One entry of the array is kept free, because opening the gap below moves persons one place
    // further.
    count_ = std::min(static_cast<int>(persons.size()), static_cast<int>(list_.size()) - 1);
    for (int i = 0; i < count_; ++i)
        list_[static_cast<std::size_t>(i)] = persons[static_cast<std::size_t>(i)];
    // The first page keeps its last slot empty, to take a person off his post.
    if (count_ > kFirstPageListed) {
        // Runs from the back so that no entry is overwritten before it has been moved. With 13
        // persons, entries 12 and 11 move to 13 and 12, then entry 11 is blanked. It stops at 23,
        // the last slot of the second page.
        for (int i = std::min(count_, 2 * kPageSlots - 1); i > kFirstPageListed; --i)
            list_[static_cast<std::size_t>(i)] = list_[static_cast<std::size_t>(i - 1)];
        list_[kFirstPageListed] = edition::kPersonNone;
    }
    ShowPage();
}

void CDeckCharacterView::ShowPage() {
    auto show = [this](CSurfaceSpritePushButton* shown, CSurfaceSpritePushButton* hidden,
                       CView* focusTo) {
        if (hidden != nullptr) {
            // Asked before the button is deactivated, so that focus moves on only if the vanishing
            // arrow really had it.
            const bool focused = hidden->IsFocused();
            hidden->DeactivateView();
            if (focused && focusTo != nullptr) SetFocus(focusTo);
        }
        if (shown != nullptr) shown->ActivateView();
    };
    // Up to 11 persons fit on the first page beside the empty slot, so the second page and its
    // arrow appear from the twelfth on.
    if (count_ < kPageSlots) {
        page_ = 0;
        show(nullptr, previous_.get(), slots_[0]);
        show(nullptr, next_.get(), slots_[0]);
    } else if (page_ == 1) {
        show(previous_.get(), next_.get(), previous_.get());
    } else {
        show(next_.get(), previous_.get(), next_.get());
    }
}

// Slot 3 on the second page reads entry 3 + 12 = 15. A slot out of range, like an empty one, gives
// kPersonNone, so callers need a single test.
int CDeckCharacterView::GetSlotPerson(int slot) const {
    const int i = slot + page_ * kPageSlots;
    return slot >= 0 && slot < kSlots && i < static_cast<int>(list_.size())
               ? list_[static_cast<std::size_t>(i)]
               : edition::kPersonNone;
}

// Gives the point (0, 0) for a bad slot, and for every slot once Detach has cleared the array.
SPoint CDeckCharacterView::GetSlotPoint(int slot) {
    return slot >= 0 && slot < kSlots && slots_[static_cast<std::size_t>(slot)] != nullptr
               ? slots_[static_cast<std::size_t>(slot)]->GetScreenPosition()
               : SPoint{};
}

}  // namespace nv7::base
