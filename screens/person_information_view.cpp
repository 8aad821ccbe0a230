/*
 * Shows one person's panel: portrait, names, values, skill bars, equipment and a standing figure,
 * with tips under the pointer. Create builds the child views and markers, SetPerson sets the
 * person and the figure, and DrawContents paints the rest into drawSprite_, so a change of person
 * needs both calls in that order. Clicks arrive in OnChildCommand; an equipment slot leads to
 * RunEquipCommand, which shows the item held or lets the player choose one and then repaints.
 * ShowPersonInformation runs the panel as a modal view and detaches it.
 */
#include "screens/person_information_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <span>

#include "core/ring_string.h"
#include "game/events/event.h"
#include "game/held_items.h"
#include "game/management_screens.h"
#include "screens/screen_colours.h"
#include "ui/display/display_manager.h"
#include "ui/figures/person_portrait.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/text/surface_text_area.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/town/request_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kBackgroundPicture = 2;
constexpr int kBaseBarPicture = 4;
constexpr int kSkillBarPicture = 5;
constexpr int kMarkerPicture = 6;
constexpr int kFirstSexPicture = 7;
constexpr int kClosePicture = 1;
constexpr int kSkillViewWidth = 104;
constexpr int kBarLength = 128;
constexpr int kBarHeight = 16;
// Skills and required values run to 500 along a 128-pixel bar.
constexpr int kSkillScale = 500;
constexpr SPoint kFigureAt{100, 28};
constexpr int kFirstOwnFigure = 39;
constexpr int kFigureAction = 12;
constexpr int kTipAbove = 0;
constexpr int kTipBeside = 3;
constexpr int kNoEquipCandidate = 350;
constexpr int kAskEquip = 351;
// The start tab of the item choice that opens on the first tab with items.
constexpr int kFirstTabWithItems = 7;

CPerson* PersonRecord(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

// Multiplies before dividing, as value / 500 alone would be 0 for nearly the whole range. 250
// gives 64 pixels, 80 gives 20 (20.48 cut off), and anything above 500 stays at 128.
int SkillBarWidth(int value) {
    return std::clamp(value, 0, kSkillScale) * kBarLength / kSkillScale;
}

// Skills 0 to 4 fill the left column and those from 5 on the right one, in rows 24 pixels apart.
// Skill 7 is row 2 on the right: x = 296, y = 144 + 48 = 192.
SRect SkillViewRect(int skill) {
    const int left = skill < 5 ? 24 : 296;
    const int top = 144 + 24 * (skill % 5);
    return {left, top, left + kSkillViewWidth, top + 16};
}

// The item kind a slot takes: weapons, armour, then three treasures.
int SlotItemKind(int slot) {
    return slot == 0 ? 2 : slot == 1 ? 3 : 4;
}

// The key is taken from the loaded picture's own corner, so it can be set only after loading.
// DrawContents checks that the surface exists before it copies from it.
void LoadKeyedPicture(CSurface& surface, int picture) {
    if (surface.LoadIndexedImage(kBoxPack, picture, picture, false))
        surface.SetColorKey(surface.MatchColor({0, 0}, -1));
}

}  // namespace

// ---- the small views ----

void CSkillView::OnHover(int entered) {
    if (!entered) {
        HideTipBalloon();
        return;
    }
    // The views are numbered from kFirstId in skill order, so the id gives the skill. The tip
    // names the two attributes that belong to it.
    const int skill = GetId() - kFirstId;
    const std::string first(GetAttributeName(GetSkillAttribute(skill, 0)));
    const std::string second(GetAttributeName(GetSkillAttribute(skill, 1)));
    const std::string tip = RingStrings().Format("「%s＆%s」", first.c_str(), second.c_str());
    ShowTipBalloon(tip.c_str(), GetScreenPosition(), kTipAbove, kTipColour, kTipLayer, nullptr);
}

// The picture is loaded before the base Create because the view's rectangle is made from the
// picture's size.
int CSkillValView::Create(std::uint32_t layer, SPoint at, int id, CView* parent,
                          std::string postName, int requiredValue) {
    postName_ = std::move(postName);
    requiredValue_ = requiredValue;
    // The marker keeps its picture's size; without the picture it is an 8 x 8 mark of nothing.
    SSize size{8, 8};
    if (LoadIndexedImage(kBoxPack, kMarkerPicture, kMarkerPicture, false)) {
        SetColorKey(MatchColor({0, 0}, -1));
        size = {GetWidth(), GetHeight()};
    }
    return CModelFlatSpriteView::Create(layer, {at.x, at.y, at.x + size.cx, at.y + size.cy}, id,
                                        parent);
}

void CSkillValView::OnHover(int entered) {
    if (!entered) {
        HideTipBalloon();
        return;
    }
    // Two lines: the post, then the skill value it asks for.
    const std::string tip =
        RingStrings().Format("%s\n%s", postName_.c_str(), FullWidthNumber(requiredValue_));
    ShowTipBalloon(tip.c_str(), GetScreenPosition(), kTipBeside, kTipColour, kTipLayer, nullptr);
}

void CItemButton::OnHover(int entered) {
    CButton::OnHover(entered);
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const int slot = GetId() - kFirstId;
    // If the parent is not this panel, person stays null and the tip falls back to the name of the
    // slot.
    const auto* panel = dynamic_cast<CPersonInformationView*>(GetParent());
    const CPerson* person = panel != nullptr ? PersonRecord(panel->GetPerson()) : nullptr;
    std::string tip = slot == 0 ? "裝備武器" : slot == 1 ? "裝備防具" : "裝備寶物";
    ColorRef colour = kTipColour;
    if (const CItem* item = person != nullptr ? person->GetEquippedItem(slot) : nullptr) {
        tip = item->GetName();
        // panel cannot be null here, since an item is found only through a person and the person
        // only through the panel. Red marks an item this person cannot use.
        if (!GetItemTable().IsUsableBy(item->GetIndex(), panel->GetPerson())) colour = kScreenRed;
    }
    ShowTipBalloon(tip.c_str(), GetScreenPosition(), kTipAbove, colour, kTipLayer, nullptr);
}

// ---- the panel ----

CPersonInformationView::~CPersonInformationView() {
    // After ShowPersonInformation has detached the view this is a second pass, which finds the
    // child pointers and the marker list already empty.
    CPersonInformationView::Detach();
}

// The places are listed because the spacing is uneven: 40 pixels between slots, but 48 between
// slot 1 and slot 2, where the treasures begin. A slot out of range is moved to the nearest valid
// one.
SRect CPersonInformationView::SlotRect(int slot) {
    static constexpr std::array<int, kSlotCount> kLeft = {256, 296, 344, 384, 424};
    const int x = kLeft[static_cast<std::size_t>(std::clamp(slot, 0, kSlotCount - 1))];
    return {x, 96, x + 32, 128};
}

// Pixels added to the figure's x position, negative to the left. SetPerson applies them only to
// figures numbered below kFirstOwnFigure.
int CPersonInformationView::FigureOffset(int person) {
    switch (person) {
        case 1:
        case 14:
        case 15:
        case 17:
        case 22:
            return -8;
        case 7:
        case 21:
            return 8;
        case 11:
        case 12:
        case 20:
            return 4;
        case 19:
        case 24:
            return -16;
        case 23:
            return 16;
        case 30:
            // Item 20 changes how he stands.
            return GetItemTable().GetItem(20).IsInStore() ? 0 : -8;
        case 36:
            return -4;
        default:
            return 0;
    }
}

// The base for what lies over the panel: the figure stands one layer above it, and the item
// screens open two above.
std::uint32_t CPersonInformationView::GetDrawLayer() const {
    return drawSprite_.GetLayer();
}

int CPersonInformationView::Create(int person, std::uint32_t layer) {
    if (!CView::Create(0, nullptr)) return 0;
    if (backgroundSprite_.LoadIndexedImage(kBoxPack, kBackgroundPicture, kBackgroundPicture, false))
        backgroundSprite_.Show({0, 0, 640, kHeight}, layer);
    // Filled with the key colour before the key is read from its corner, so the background shows
    // wherever DrawContents paints nothing.
    if (drawSprite_.Create(SSize{640, kHeight})) {
        drawSprite_.FillRect(nullptr, drawSprite_.ColorToPixel(kScreenMagenta));
        drawSprite_.SetColorKey(drawSprite_.MatchColor({0, 0}, -1));
    }
    // Must come before SetPerson, which places the figure by the layer this sprite is shown on.
    drawSprite_.Show({0, 0, 640, kHeight}, layer);
    hexagon_.ShowSprite(layer);
    LoadKeyedPicture(baseBarPicture_, kBaseBarPicture);
    LoadKeyedPicture(skillBarPicture_, kSkillBarPicture);
    for (int i = 0; i < kSkillCount; ++i) {
        auto view = std::make_unique<CSkillView>();
        view->CRectView::Create(SkillViewRect(i), CSkillView::kFirstId + i, this);
        view->ActivateView();
        skillViews_[static_cast<std::size_t>(i)] = std::move(view);
    }
    const CPerson* record = PersonRecord(person);
    // Markers and equipment buttons are made only for members of the player's force; for others
    // the button pointers stay null.
    if (record != nullptr && record->IsInPlayerForce()) {
        for (int kind = 0; kind <= 22; ++kind) {
            const SCabinKind* cabin = GetCabinKind(kind);
            // Cabins that ask for no skill get no marker.
            if (cabin != nullptr && cabin->skill != kCabinNoSkill)
                AddSkillMarker(cabin->skill, std::string(cabin->name), cabin->requiredValue, layer);
        }
        // Two more posts on skill 1, at 20 and 38 pixels along the bar. They are added last
        // because kCaptainCabinMarker is an index into markers_, and an entry put in front would
        // shift it.
        AddSkillMarker(1, "艦長", 80, layer);
        AddSkillMarker(1, "地方提督", 150, layer);
    }
    // The markers decide what SetPerson shows; the slots come after, as the person needs them.
    SetPerson(person);
    if (record != nullptr && record->IsInPlayerForce()) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            auto button = std::make_unique<CItemButton>();
            button->CRectView::Create(SlotRect(slot), CItemButton::kFirstId + slot, this);
            button->ActivateView();
            equipButtons_[static_cast<std::size_t>(slot)] = std::move(button);
        }
    }
    // A button that fails to be created is dropped, so later code has only to test for null.
    closeButton_ = std::make_unique<CStandardGraphicalButton>();
    if (closeButton_->Create(layer, {560, 240, 608, 256}, kCloseId, this, kButtonPack,
                             kClosePicture, -1, 0, true))
        closeButton_->ActivateView();
    else
        closeButton_.reset();
    DrawContents();
    return 1;
}

// Returns the number of markers after the call. A full list or an unknown skill adds nothing and
// leaves the number as it was.
int CPersonInformationView::AddSkillMarker(int skill, std::string postName, int requiredValue,
                                           std::uint32_t layer) {
    if (markers_.size() >= kMaxMarkers || skill < 0 || skill >= kSkillCount)
        return GetMarkerCount();
    const SRect row = SkillViewRect(skill);
    // For skill 1 and a value of 150 this is x = 24 + 104 + 38 = 166 and y = 168 + 8 = 176. The
    // bar starts at row.left + 112, so the marker's left edge lies 8 pixels before the point it
    // marks.
    const SPoint at{row.left + kSkillViewWidth + SkillBarWidth(requiredValue), row.top + 8};
    auto marker = std::make_unique<CSkillValView>();
    // The id uses the count before the marker is stored, so ids follow the order in markers_.
    marker->Create(layer, at, CSkillValView::kFirstId + GetMarkerCount(), this, std::move(postName),
                   requiredValue);
    marker->ActivateView();
    markers_.push_back(std::move(marker));
    return GetMarkerCount();
}

// Changes the person, the figure and the captain's cabin marker. The painted text, bars and items
// stay those of the last DrawContents.
void CPersonInformationView::SetPerson(int person) {
    person_ = person;
    const CPerson* record = PersonRecord(person);
    if (markers_.size() > kCaptainCabinMarker) {
        CSkillValView& marker = *markers_[kCaptainCabinMarker];
        // This one marker applies to the player's own character alone. The list is shorter, or
        // empty, for people outside the force, hence the size check above.
        if (record != nullptr && record->IsPlayer())
            marker.ActivateView();
        else
            marker.DeactivateView();
    }
    // The old figure is cleared before the assignment below destroys it.
    if (figure_) figure_->ClearFigure();
    figure_ = std::make_unique<CCharacter>();
    const int figure = person == 66 ? 52 : GetPersonFigure(person);
    figure_->SetFigure(figure, GetDrawLayer() + 1);
    SPoint at = kFigureAt;
    // Figures from 39 up keep the plain position and are given no action.
    if (figure < kFirstOwnFigure) {
        at.x += FigureOffset(person);
        figure_->SetAction(kFigureAction);
    }
    figure_->ShowAt(at);
}

void CPersonInformationView::DrawContents() {
    if (!drawSprite_.IsCreated()) return;
    // Wipes everything painted before, so an item taken off or a shorter name leaves nothing
    // behind. Without a person the panel stays blank.
    drawSprite_.FillRect(nullptr, drawSprite_.ColorToPixel(kScreenMagenta));
    const CPerson* person = PersonRecord(person_);
    if (person == nullptr) {
        drawSprite_.Invalidate();
        return;
    }
    if (auto portrait = CreateFramedPortrait(*person)) {
        const SRect to{24, 24, 104, 120};
        drawSprite_.CopySurface(portrait.get(), &to, nullptr);
    }
    {
        CSurfaceTextArea text(&drawSprite_);
        text.BeginDraw();
        text.SetFontSize({6, 12});
        text.FitToSurface();
        text.SetTextColor(kScreenWhite);
        const std::string first = person->GetFirstAndMiddleName();
        const std::string last = person->GetLastName();
        text.SetPen({132, 18});
        // People without a last name get no separating dot.
        if (last.empty())
            text.Format("%s", first.c_str());
        else
            text.Format("%s‧%s", first.c_str(), last.c_str());
        text.DrawString({156, 42}, person->GetTitle(true));
        const auto number = [&text](SPoint pen, int value) {
            text.SetPen(pen);
            text.Format("%6s", FullWidthNumber(value));
        };
        number({206, 66}, person->GetLife());
        number({256, 66}, person->GetBaseSkill(0, false));
        text.DrawString({364, 42}, person->GetConditionName());
        text.DrawString({364, 66}, person->GetMoodName());
        number({180, 106}, person->GetLevel());
        for (int i = 0; i < kSkillCount; ++i) {
            const SRect row = SkillViewRect(i);
            number({row.left + 52, row.top + 2}, person->GetSkill(i));
        }
        text.EndDraw();
    }
    for (int i = 0; i < kSkillCount; ++i) {
        const SRect row = SkillViewRect(i);
        const int x0 = row.left + 112;
        const auto bar = [&](CSurface& picture, int width) {
            if (width <= 0 || !picture.IsCreated()) return;
            // The source is cut to the same width as the target, so the bar picture is cropped
            // rather than squeezed.
            const SRect source{0, 0, width, kBarHeight};
            const SRect to{x0, row.top, x0 + width, row.top + kBarHeight};
            drawSprite_.CopySurface(&picture, &to, &source);
        };
        // The order matters: the base bar covers the start of the skill bar, and what still shows
        // is the part above the base value. With a skill of 250 and a base of 200 the widths are
        // 64 and 51, which leaves 13 pixels visible.
        bar(skillBarPicture_, SkillBarWidth(person->GetSkill(i)));
        bar(baseBarPicture_, SkillBarWidth(person->GetBaseSkill(i, true)));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CItem* item = person->GetEquippedItem(slot);
        if (item == nullptr) continue;
        if (auto picture = LoadSmallPicture(*item)) {
            const SRect to = SlotRect(slot);
            drawSprite_.CopySurface(picture.get(), &to, nullptr);
        }
    }
    if (auto zodiac = CreateZodiacIcon(person->GetZodiacSign())) {
        const SRect to{456, 40, 471, 55};
        drawSprite_.CopySurface(zodiac.get(), &to, nullptr);
    }
    // Reduced to 0 or 1, because it is added to kFirstSexPicture to choose the icon.
    int sex = person->GetSex() != 0 ? 1 : 0;
    // Person 11 keeps her secret until the event that tells it.
    if (person_ == 11 && !TheEvent().GetFlagSet().Test(9)) sex = 0;
    CSurface sexIcon;
    if (sexIcon.LoadIndexedImage(kBoxPack, kFirstSexPicture + sex, kFirstSexPicture + sex, false)) {
        const SRect to{456, 64, 471, 79};
        drawSprite_.CopySurface(&sexIcon, &to, nullptr);
    }
    drawSprite_.Invalidate();
    // Built from the person as they are now, so it follows a change of equipment through the same
    // repaint. The flag passes on whether the 3D device is ready.
    hexagon_.Build(*person, GetDisplay().CD3DManager::IsInitialized() != 0);
}

void CPersonInformationView::SetPanelVisible(bool on) {
    // Accepts null, which covers equipment buttons that were not made for this person.
    const auto show = [on](CView* view) {
        if (view == nullptr) return;
        if (on)
            view->ActivateView();
        else
            view->DeactivateView();
    };
    for (auto& view : skillViews_)
        show(view.get());
    for (auto& button : equipButtons_)
        show(button.get());
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        // The captain's cabin marker stays as SetPerson left it.
        if (i == kCaptainCabinMarker && on) {
            const CPerson* record = PersonRecord(person_);
            // Passing null leaves the marker inactive for anyone but the player. When the panel is
            // hidden, this branch is skipped and the marker closes like the rest.
            show(record != nullptr && record->IsPlayer() ? markers_[i].get() : nullptr);
            continue;
        }
        show(markers_[i].get());
    }
    if (figure_) figure_->SetVisible(on ? 1 : 0);
    backgroundSprite_.SetVisible(on ? 1 : 0);
    drawSprite_.SetVisible(on ? 1 : 0);
    hexagon_.SetVisible(on ? 1 : 0);
}

void CPersonInformationView::ShowPanel() {
    SetPanelVisible(true);
}

void CPersonInformationView::HidePanel() {
    SetPanelVisible(false);
}

// Lists the items that could go into the slot: those of its kind in the store, then those held by
// other people who are free for the player. The person's own items are left out.
std::vector<int> CPersonInformationView::ListCandidates(int person, int slot) {
    const int kind = SlotItemKind(slot);
    std::vector<int> items;
    CItemElement& table = GetItemTable();
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = table.GetItem(i);
        if (item.GetKind() == kind && item.GetOwner().kind == SItemOwner::Store) items.push_back(i);
    }
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = table.GetItem(i);
        const SItemOwner owner = item.GetOwner();
        if (item.GetKind() != kind || owner.kind != SItemOwner::Person || owner.index == person)
            continue;
        const CPerson* holder = PersonRecord(owner.index);
        if (holder != nullptr && holder->IsFreeForPlayer()) items.push_back(i);
    }
    // The call returns how many entries remain, and the list is cut to that length. The clamp
    // keeps resize from adding zeros, which would read as item 0, or from taking a negative size.
    const int count = ExcludeRequestedItem(items, static_cast<int>(items.size()));
    items.resize(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(items.size()))));
    SortItemsByKind(items);
    return items;
}

// A filled slot only shows its item; an empty one offers a choice. The early returns come before
// anything has changed, so they can skip the repaint.
void CPersonInformationView::RunEquipCommand(int slot) {
    const CPerson* person = PersonRecord(person_);
    if (person == nullptr) return;
    const std::uint32_t layer = GetDrawLayer() + 2;
    ManagementScreens& screens = GetManagementScreens();
    const int held = person->GetEquipment(slot);
    if (held != edition::kItemNone && held >= 0 && held < edition::kItemCount) {
        // The span points at the local variable, so it is good only for the duration of this call.
        screens.RunItemInformationView(std::span<const int>(&held, 1), 0, layer);
    } else {
        // A person whom a save keeps only in part can hold nothing: a load would lose it.
        const std::vector<int> items =
            person->KeepsFullState() ? ListCandidates(person_, slot) : std::vector<int>{};
        if (items.empty()) {
            GetPresenter().ShowMessageId(kNoEquipCandidate, {});
            return;
        }
        int tab = kFirstTabWithItems;
        const int chosen = screens.ChooseItem(items, tab, 0, layer);
        // A number outside the table means that nothing was chosen.
        if (chosen < 0 || chosen >= edition::kItemCount) return;
        CItem& item = GetItemTable().GetItem(chosen);
        const SItemOwner owner = item.GetOwner();
        if (owner.kind == SItemOwner::Person) {
            const CPerson* holder = PersonRecord(owner.index);
            const int from = holder != nullptr ? holder->FindEquipment(chosen) : -1;
            // If the item is worn by someone else, that person's slot must allow the change too.
            // This is settled before the player is asked, so a yes is not refused afterwards.
            if (from >= 0 && !CanChangeEquipment(owner.index, from)) return;
        }
        screens.ShowItemInformation(chosen, layer);
        if (!GetPresenter().AskYesNoId(kAskEquip, {})) return;
        // The clicked slot has done its work by limiting the list to one kind of item; the move
        // itself does not name a slot.
        item.MoveToOwner(SItemOwner(SItemOwner::Person, person_), CItem::kAnySlot);
    }
    // The new item may change the skills and the hexagon as well as the slot, so the whole panel
    // is painted again.
    DrawContents();
}

int CPersonInformationView::OnChildCommand(CView* /*child*/, int id,
                                           const STriggerState& /*trigger*/) {
    if (id == kCloseId) {
        EndModal(1);
        return 1;
    }
    if (id >= CItemButton::kFirstId && id < CItemButton::kFirstId + kSlotCount) {
        // Without leave to equip, the click is still counted as handled but does nothing; the
        // slot's tip works either way.
        if (allowEquip_) RunEquipCommand(id - CItemButton::kFirstId);
        return 1;
    }
    return 0;
}

// The child views belong to this object's pointers, so they are detached and freed here before the
// base Detach runs. The tip goes first, as the view under the pointer is about to disappear.
int CPersonInformationView::Detach() {
    HideTipBalloon();
    backgroundSprite_.Hide();
    backgroundSprite_.Release();
    drawSprite_.Hide();
    drawSprite_.Release();
    hexagon_.HideSprite();
    if (figure_) figure_->ClearFigure();
    figure_.reset();
    skillBarPicture_.Release();
    baseBarPicture_.Release();
    for (auto& marker : markers_)
        marker->Release();
    markers_.clear();
    for (auto& view : skillViews_)
        if (view) view->Detach();
    for (auto& button : equipButtons_)
        if (button) button->Detach();
    if (closeButton_) closeButton_->Release();
    closeButton_.reset();
    for (auto& view : skillViews_)
        view.reset();
    for (auto& button : equipButtons_)
        button.reset();
    return CView::Detach();
}

// Returns when the panel is closed. Detach also runs after a failed Create, to release whatever
// had been made by then.
void ShowPersonInformation(int person, bool allowEquip, std::uint32_t layer) {
    CPersonInformationView view(allowEquip);
    if (view.Create(person, layer)) {
        view.ActivateView();
        view.RunModal(-1);
        view.DeactivateView();
    }
    view.Detach();
}

}  // namespace nv7

#endif
