/*
 * Shows the details of one person at a time from a list, on a modal panel with two pages. Create
 * copies the list and builds the surface and its child views; after that entry_ picks the person
 * and a page number shared by the panels picks the page. ShowPage and ShowListEntry change one of
 * these, then redraw the surface, set which children are active and invalidate the sprite. Clicks
 * come back through OnChildCommand, which turns the page, moves through the list, opens an item or
 * ends the modal run started by ShowPersonInformation.
 */
#include "base_edition/screens/person_panel.h"

#include <algorithm>
#include <array>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "game/events/event.h"
#include "game/management_screens.h"
#include "platform/window.h"
#include "screens/screen_colours.h"
#include "ui/figures/person_portrait.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/zodiac.h"

namespace nv7::base {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kFirstPagePicture = 3;
constexpr int kSecondPagePicture = 4;
constexpr int kClosePicture = 1;
// These counts must agree with the child ids in the header: ten skills take ids 9 to 18, just
// below kCloseId at 19, and five equipment slots take 1 to 5.
constexpr int kSkillCount = 10;
constexpr int kSlotCount = 5;
// The six attributes down the first page.
constexpr std::array<int, 6> kAttributeOrder = {0, 1, 3, 4, 2, 5};

// The page every panel opens on: the one last shown.
int& SharedPage() {
    // The static outlives each panel, which is what carries the page over to the next one.
    // ShowPage is the one place that writes it, with 0 or 1.
    static int page = 0;
    return page;
}

// Two columns that end on the same row. Skills 0 to 3 stand at x 64 from y 120 to 192; skills 4 to
// 9 stand at x 184 from y 72 (24 * 3) to 192 (24 * 8).
SRect SkillSlotRect(int n) {
    const SPoint at = n < 4 ? SPoint{64, 120 + 24 * n} : SPoint{184, 24 * (n - 1)};
    return {at.x, at.y, at.x + 56, at.y + 16};
}

// The buttons "前", "次", "翻頁" and close along the foot at the right, where neither page writes:
// the skills' last row reaches down to y 208 left of x 240.
SRect ButtonRect(int place) {
    // Places 0 to 3 start at x 248, 296, 344 and 392. The wider close button ends at 440, 8 short
    // of the panel's width, and the row runs from y 200 to 216.
    constexpr int kLeft = 248;
    constexpr int kStep = 48;
    constexpr int kButtonWidth = 40;
    constexpr int kCloseWidth = 48;
    const int left = kLeft + kStep * place;
    const int width = place == 3 ? kCloseWidth : kButtonWidth;
    return {left, CPersonInformationView::kHeight - 24, left + width,
            CPersonInformationView::kHeight - 8};
}

// The top-left corner is where DrawSecondPage writes the item's name, so the click area and the
// text must move together. Slot 4 ends at y 186, above the button row at 200.
SRect EquipRect(int slot) {
    return {260, 74 + 24 * slot, 420, 90 + 24 * slot};
}

}  // namespace

CPersonInformationView::~CPersonInformationView() {
    CPersonInformationView::Release();
}

int CPersonInformationView::GetPage() {
    return SharedPage();
}

// entry_ is a position in persons_, not a person number; the number stored there is what the table
// is asked for. The range test also covers a panel that has no list yet.
CPerson* CPersonInformationView::GetPersonRecord() const {
    if (entry_ < 0 || entry_ >= GetCount()) return nullptr;
    return GetPersonTable().GetPersonRecord(persons_[static_cast<std::size_t>(entry_)]);
}

// The limit is compared with the string's size in bytes, not with a count of characters, so a
// Chinese name reaches it with far fewer than 44 characters.
std::vector<std::string> CPersonInformationView::NameLines(const CPerson& person) {
    std::string full = person.GetFullName();
    if (full.size() <= kOneLineName) return {std::move(full)};
    return {person.GetFirstAndMiddleName(), person.GetLastName()};
}

// The list is copied, so the caller's span need not outlive this call. The empty test must come
// before the clamp, whose upper bound would otherwise be -1, below its lower bound.
int CPersonInformationView::Create(std::span<const int> persons, int start, const SPoint* position,
                                   std::uint32_t layer) {
    if (persons.empty()) return 0;
    persons_.assign(persons.begin(), persons.end());
    entry_ = std::clamp(start, 0, GetCount() - 1);
    const SPoint at = position != nullptr ? *position
                                          : SPoint{(platform::kClientWidth - kWidth) / 2,
                                                   (platform::kClientHeight - kHeight) / 2};
    // The surface has to exist before the children are attached to the panel and before DrawPage
    // paints on it.
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kWidth, at.y + kHeight}, -1,
                                    nullptr))
        return 0;
    // The equipment areas are left inactive here, since ShowPageButtons decides from the page and
    // the person whether they can be clicked. DestroyChildren later disposes of them.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* button = new CPushButton();
        button->CRectView::Create(EquipRect(slot), kFirstEquipId + slot, this);
    }
    for (int n = 0; n < kSkillCount; ++n) {
        auto* view = new CRectView();
        view->Create(SkillSlotRect(n), kFirstSkillId + n, this);
    }
    // A button that was created stays with the panel as its child; one that failed is deleted
    // here, and the panel opens without it.
    const auto stringButton = [&](int id, int place, const char* caption) {
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, ButtonRect(place), id, this, caption, true))
            button->ActivateView();
        else
            delete button;
    };
    stringButton(kPreviousId, 0, "前");
    stringButton(kNextId, 1, "次");
    stringButton(kPageId, 2, "翻頁");
    auto* close = new CStandardGraphicalButton();
    if (close->Create(layer, ButtonRect(3), kCloseId, this, kButtonPack, kClosePicture, -1, 0,
                      true))
        close->ActivateView();
    else
        delete close;
    // Both calls read the shared page and entry_, so they come after the clamp and after the
    // children exist.
    DrawPage();
    ShowPageButtons();
    return 1;
}

// Repaints the whole panel from the current entry and page. The background goes first because it
// covers what the previous person or page left; if the picture cannot be loaded, a black fill does
// the same job.
void CPersonInformationView::DrawPage() {
    CBitmap background;
    const int picture = SharedPage() == 1 ? kSecondPagePicture : kFirstPagePicture;
    if (background.LoadIndexedBitmap(kBoxPack, picture, 0))
        DrawBitmap(&background, nullptr, nullptr);
    else
        FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    const CPerson* person = GetPersonRecord();
    // A number without a record leaves the bare background, with no name or figures from the
    // person shown before.
    if (person == nullptr) return;
    if (auto portrait = CreateFramedPortrait(*person)) {
        const SRect to{16, 16, 96, 112};
        CopySurface(portrait.get(), &to, nullptr);
    }
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    const std::vector<std::string> lines = NameLines(*person);
    // A second name line falls 24 pixels below the first, at y 42.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.DrawString({116, 18 + 24 * static_cast<int>(i)}, lines[i]);
    // This text area is finished before the page function opens its own on the same surface.
    text.EndDraw();
    if (SharedPage() == 1)
        DrawSecondPage(*person);
    else
        DrawFirstPage(*person);
}

// Writes bare values at fixed positions, apart from the force's name, which gets its suffix here
// and is left out when the person's force has no record.
void CPersonInformationView::DrawFirstPage(const CPerson& person) {
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    if (const CForce* force = GetForceTable().GetForceRecord(person.GetForce())) {
        text.SetPen({132, 74});
        text.Format("%s所屬", force->GetName().c_str());
    }
    text.DrawString({132, 98}, person.GetTitle(false));
    const auto number = [&text](SPoint pen, std::int32_t value) {
        text.SetPen(pen);
        text.Format("%s", FullWidthNumber(value));
    };
    number({68, 122}, person.GetLevel());
    number({180, 122}, person.GetTotalExperience());
    number({60, 146}, person.GetLife());
    number({196, 146}, person.GetMaxLife());
    text.DrawString({52, 170}, person.GetConditionName());
    text.DrawString({180, 170}, person.GetMoodName());
    // i is the row and kAttributeOrder[i] the attribute: row 2, at y 98, shows attribute 3, while
    // attribute 2 waits for row 4, at y 146.
    for (std::size_t i = 0; i < kAttributeOrder.size(); ++i) {
        text.SetPen({388, 50 + 24 * static_cast<int>(i)});
        text.Format("%6s", FullWidthNumber(person.GetAttribute(kAttributeOrder[i])));
    }
    text.EndDraw();
}

void CPersonInformationView::DrawSecondPage(const CPerson& person) {
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    // Person 8 passes for a man until the event that tells otherwise.
    const bool hidden = person.GetNumber() == 8 && !TheEvent().GetFlagSet().Test(9);
    text.DrawString({290, 42}, hidden ? std::string_view("男") : person.GetSexName());
    if (const SZodiacRecord* sign = GetZodiacRecord(person.GetZodiacSign())) {
        const int length = static_cast<int>(sign->name.size());
        // Centres the name in a field six bytes wide at 6 pixels a byte: 4 bytes give (6 - 4) / 2
        // * 6 + 343 = 349, and 6 bytes give 343. The length is an int so that a longer name yields
        // a negative offset instead of wrapping: 8 bytes start at 337.
        text.DrawString({(6 - length) / 2 * 6 + 343, 42}, sign->name);
    }
    // Positions come from SkillSlotRect, so the figures stay inside the areas of the skill views:
    // skill 0 is written at 68, 122 and skill 4 at 188, 74.
    for (int n = 0; n < kSkillCount; ++n) {
        const SRect slot = SkillSlotRect(n);
        text.SetPen({slot.left + 4, slot.top + 2});
        text.Format("%6s", FullWidthNumber(person.GetSkill(n)));
    }
    // An empty slot leaves its row blank, and the items below it do not move up.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (const CItem* item = person.GetEquippedItem(slot))
            text.DrawString({260, 74 + 24 * slot}, item->GetName());
    text.EndDraw();
}

// Sets the active state of the skill and equipment children for the current page and person.
// Skills need just the second page; equipment also needs a person who is free for the player.
// Other children, such as the paging and close buttons, are passed over. It must run after a
// change of entry as well as of page, since the next person may not be free.
void CPersonInformationView::ShowPageButtons() {
    const bool second = SharedPage() == 1;
    const CPerson* person = GetPersonRecord();
    const bool free = person != nullptr && person->IsFreeForPlayer();
    for (CView* child = HeadChild(); child != nullptr; child = child->NextSibling()) {
        const int id = child->GetId();
        bool on = true;
        if (id >= kFirstSkillId && id < kFirstSkillId + kSkillCount)
            on = second;
        else if (id >= kFirstEquipId && id < kFirstEquipId + kSlotCount)
            on = second && free;
        else
            continue;
        if (on)
            child->ActivateView();
        else
            child->DeactivateView();
    }
}

void CPersonInformationView::ShowPage(int page) {
    if (page == SharedPage()) return;
    // Anything but 1 is stored as 0. OnChildCommand relies on this when it flips the page with 1 -
    // SharedPage().
    SharedPage() = page == 1 ? 1 : 0;
    DrawPage();
    ShowPageButtons();
    CModelFlatSprite::Invalidate();
}

// Wraps by one end, not by remainder: with three persons, -1 gives entry 2 and 3 gives entry 0. In
// a list of one, both arrows wrap back to the entry shown and nothing is redrawn.
void CPersonInformationView::ShowListEntry(int n) {
    // An empty list has no entry to show.
    if (GetCount() < 1) return;
    if (n < 0) n = GetCount() - 1;
    if (n >= GetCount()) n = 0;
    if (n == entry_) return;
    entry_ = n;
    DrawPage();
    ShowPageButtons();
    CModelFlatSprite::Invalidate();
}

// inScreen_ pairs EnterScreen with LeaveScreen: a repeated OnShow does not enter twice, and an
// OnHide without a show does not leave.
void CPersonInformationView::OnShow() {
    CSurfaceSpriteView::OnShow();
    if (!inScreen_) ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
}

void CPersonInformationView::OnHide() {
    CSurfaceSpriteView::OnHide();
    if (inScreen_) {
        HideTipBalloon();
        ScreenEffect().GetTipBalloon().LeaveScreen();
    }
    inScreen_ = false;
}

int CPersonInformationView::OnChildCommand(CView* /*child*/, int id,
                                           const STriggerState& /*trigger*/) {
    // A click on an empty slot, or with no person record, is still taken as handled.
    if (id >= kFirstEquipId && id < kFirstEquipId + kSlotCount) {
        const CPerson* person = GetPersonRecord();
        const CItem* item =
            person != nullptr ? person->GetEquippedItem(id - kFirstEquipId) : nullptr;
        if (item != nullptr)
            GetManagementScreens().ShowItemInformation(item->GetIndex(), GetLayer());
        return 1;
    }
    switch (id) {
        case kPageId:
            ShowPage(1 - SharedPage());
            return 1;
        case kPreviousId:
            ShowListEntry(entry_ - 1);
            return 1;
        case kNextId:
            ShowListEntry(entry_ + 1);
            return 1;
        default:
            // The remaining ids, kCloseId among them, end the modal run and are passed on as its
            // result.
            EndModal(id);
            return 1;
    }
}

int CPersonInformationView::Detach() {
    DestroyChildren();
    return CSurfaceSpriteView::Detach();
}

// Returns at once on a panel that is not created, so the destructor and ShowPersonInformation can
// both call it. The children go before the base class gives up the surface they were built on.
void CPersonInformationView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

void ShowPersonInformation(std::span<const int> persons, int start, const SPoint* position,
                           std::uint32_t layer) {
    // The panel lives on the stack, so RunModal has to return before this function does. Release
    // runs whether or not Create succeeded.
    CPersonInformationView panel;
    if (panel.Create(persons, start, position, layer)) {
        panel.ActivateView();
        panel.RunModal(-1);
        panel.DeactivateView();
    }
    panel.Release();
}

}  // namespace nv7::base
