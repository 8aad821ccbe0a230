/*
 * Shows an item's card, pages through a list of items and carries out commands on the one shown.
 * Create makes the buttons and selects the start item; a change of selection goes through
 * SelectItem to Refresh, which redraws the card and decides which arrows and which command button
 * are active. The commands change the world through the item functions, and Refresh then reads the
 * item's owner anew, so the button offered follows the new state. DrawItemCard needs only a
 * surface and can be used without the view. The view refers to the caller's list and does not copy
 * it.
 */
#include "screens/item_information_view.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/bitmap.h"
#include "core/format.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "game/held_items.h"
#include "platform/window.h"
#include "screens/item_use.h"
#include "ui/figures/record_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr bool kBase = edition::kIsBase;
constexpr const char* kCardPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kCardPicture = kBase ? 2 : 29;
constexpr int kFirstDescription = kBase ? 2722 : 3514;
constexpr int kFirstStory = kBase ? 2896 : 3722;
constexpr int kTreasureLetterText = 3705;
constexpr int kTreasureLetter = 191;
constexpr int kStoryTellers[2] = {kBase ? 72 : 87, kBase ? 73 : 88};
constexpr int kStoryFlag = 4;
constexpr int kNoPost = 24;
constexpr int kSavedShips = 100;
constexpr SRect kPictureRect{192, 48, 248, 104};
constexpr SRect kDescriptionBox{18, 76, 176, 208};
constexpr SRect kCommandRect{144, 224, 192, 240};
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr const char* kDash = "—";

bool IsItem(int item) {
    return item >= 0 && item < edition::kItemCount;
}

// A text centred on a field of `field` bytes from x with cells of 6 pixels.
int CentredX(int x, int field, const std::string& text) {
    // The length counts bytes. In a field of 8 from x 200, a text of 2 bytes starts at 218 and one
    // of 3 at 212, as 5 / 2 is 2; a text of 10 bytes starts left of the field, at 194.
    return x + 6 * ((field - static_cast<int>(text.size())) / 2);
}

std::string Description(const CItem& item) {
    if (!kBase && item.GetIndex() == kTreasureLetter) {
        // The letter's text names the item the player is being led to; with no valid target a
        // general word for treasure fills the gap.
        const int target = GetPersonTable().GetPlayerPerson().GetTreasureMapTarget();
        const std::string named =
            IsItem(target) ? GetItemTable().GetItem(target).GetName() : std::string("寶物");
        char text[512];
        FormatInto(text, sizeof text, GetMessageText(kTreasureLetterText), named);
        return text;
    }
    // Descriptions lie in item order from the edition's first number, so item 10 reads message
    // 2732 in the base edition and 3524 in the enhanced one. A null text becomes an empty string,
    // since a std::string must not be built from null.
    const char* text = GetMessageText(kFirstDescription + item.GetIndex());
    return text != nullptr ? text : "";
}

// The one command the owner and kind allow, or none.
int OfferedCommand(const CItem& item) {
    // The owner decides first and the kind second: an item in the store can be used or equipped,
    // while one held by a person or a ship can only be taken off.
    const SItemOwner owner = item.GetOwner();
    const int kind = item.GetKind();
    switch (owner.kind) {
        case SItemOwner::Store:
            if (kind == 1 || kind == 9 || (!kBase && item.GetIndex() == kTreasureLetter))
                return CItemInformationView::kUseId;
            if (kind >= 2 && kind <= 5) return CItemInformationView::kEquipId;
            return -1;
        case SItemOwner::Person: {
            // Only members of the player's force give their items back.
            const CPerson* person = GetPersonTable().GetPersonRecord(owner.index);
            return person != nullptr && person->IsInPlayerForce() ? CItemInformationView::kTakeOffId
                                                                  : -1;
        }
        case SItemOwner::Ship:
            return owner.index >= 0 && owner.index < kSavedShips ? CItemInformationView::kTakeOffId
                                                                 : -1;
        default:
            return -1;
    }
}

}  // namespace

bool DrawItemCard(CSurface& surface, int n) {
    // Refused before anything is drawn, so the surface keeps its old content.
    if (!IsItem(n)) return false;
    const CItem& item = GetItemTable().GetItem(n);
    CBitmap card;
    // A background or picture that cannot be loaded is left out and the text is still drawn.
    if (card.LoadIndexedBitmap(kCardPack, kCardPicture, 0))
        surface.DrawBitmap(&card, nullptr, nullptr);
    if (std::unique_ptr<CSurface> picture = LoadLargePicture(item))
        surface.CopySurface(picture.get(), &kPictureRect, nullptr);

    CSurfaceTextArea text(&surface);
    text.BeginDraw();
    text.SetTextColor(kWhite);
    const std::string name = item.GetName();
    text.SetPen({20, 18});
    text.LayoutText(name.c_str());
    const std::string kind(item.GetKindName());
    text.SetPen({20, 42});
    text.LayoutText(kind.c_str());

    // An item without a post shows a dash; a post whose name is null leaves the field empty.
    const char* postName = item.GetRelatedPost() == kNoPost
                               ? kDash
                               : GetShipPostName(CabinKindToShipPost(item.GetRelatedPost()));
    const std::string post = postName != nullptr ? postName : "";
    text.SetPen({CentredX(200, 8, post), 146});
    text.LayoutText(post.c_str());
    // Zero and negative effects both show as a dash.
    const std::string effect =
        item.GetEffectValue() <= 0 ? std::string(kDash) : FullWidthNumber(item.GetEffectValue());
    text.SetPen({CentredX(212, 4, effect), 194});
    text.LayoutText(effect.c_str());

    text.SetTextColor(kBlack);
    text.SetSpacing({4, 8});
    text.SetRect(kDescriptionBox);
    text.HomePen();
    const std::string description = Description(item);
    text.LayoutText(description.c_str());
    text.EndDraw();
    return true;
}

CItemInformationView::~CItemInformationView() {
    CItemInformationView::Release();
}

int CItemInformationView::Create(std::span<const int> items, int start, std::uint32_t layer,
                                 const SPoint* position, bool withCommands) {
    // An empty list has no item to show.
    if (items.empty()) return 0;
    items_ = items;
    withCommands_ = withCommands;
    const SPoint at = position != nullptr ? *position
                                          : SPoint{(platform::kClientWidth - kSize.cx) / 2,
                                                   (platform::kClientHeight - kSize.cy) / 2};
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kSize.cx, at.y + kSize.cy}, -1,
                                    nullptr))
        return 0;
    // The picture becomes clickable only if the flag is set when the card is made; a flag that
    // changes while the card is up adds or removes nothing.
    if (TheEvent().GetFlagSet().Test(kStoryFlag)) {
        auto* story = new CPushButton();
        story->Create(kPictureRect, kStoryId, this);
        story->ActivateView();
    }
    // A button that cannot be made is dropped and the card goes on without it. Refresh allows for
    // that by skipping any id it does not find.
    const auto graphical = [&](int id, int entry, const SRect& rect, bool activate) {
        auto* button = new CStandardGraphicalButton();
        if (!button->Create(layer, rect, id, this, kButtonPack, entry, -1, 0, true)) {
            delete button;
            return;
        }
        if (activate) button->ActivateView();
    };
    // Both arrows start inactive, because the SelectItem call below activates those that lead
    // somewhere.
    graphical(kPreviousId, 2, {64, 224, 88, 240}, false);
    graphical(kNextId, 3, {104, 224, 128, 240}, false);
    if (withCommands_) {
        // The captions follow the order of the ids from kUseId to kTakeOffId. The three buttons
        // share one rectangle, so no more than one may be active at a time; Refresh sees to that.
        const char* captions[] = {"使用", "裝備", "卸下"};
        for (int id = kUseId; id <= kTakeOffId; ++id) {
            auto* button = new CSurfaceSpriteStringButton();
            if (!button->Create(layer, kCommandRect, id, this, captions[id - kUseId], true))
                delete button;
        }
    }
    graphical(kCloseId, 1, {208, 224, 256, 240}, true);
    // No clamped index equals -1, so the next call always draws. Without the reset, a view made
    // again at the index it last showed would return early and stay blank.
    currentIndex_ = -1;
    SelectItem(start);
    return 1;
}

void CItemInformationView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

// Before the first selection the index is -1 and the answer is the item none.
int CItemInformationView::GetCurrentItem() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(items_.size()))
        return edition::kItemNone;
    return items_[static_cast<std::size_t>(currentIndex_)];
}

void CItemInformationView::SelectItem(int index) {
    const int count = static_cast<int>(items_.size());
    if (count <= 0) return;
    // With three items, index 7 selects 2 and -1 selects 0. Stepping past an end therefore gives
    // the current index again and returns without a redraw.
    const int i = std::clamp(index, 0, count - 1);
    if (i == currentIndex_) return;
    currentIndex_ = i;
    Refresh();
}

// Must run after each change of the index or of the item's owner, since the card and the buttons
// are not updated otherwise.
void CItemInformationView::Refresh() {
    const int count = static_cast<int>(items_.size());
    const auto show = [this](int id, bool on, int other) {
        CView* button = FindChild(id);
        if (button == nullptr) return;
        if (on) {
            button->ActivateView();
            return;
        }
        // The focus moves to the other arrow before this one goes.
        if (button->IsFocused()) SetFocusById(other, true);
        button->DeactivateView();
    };
    // At the first item the left arrow goes, at the last the right one; a list of one item shows
    // neither.
    show(kPreviousId, currentIndex_ > 0, kNextId);
    show(kNextId, currentIndex_ < count - 1, kPreviousId);
    const int item = GetCurrentItem();
    if (withCommands_) {
        // All three go first, then the one that fits comes back. An answer of -1 from
        // OfferedCommand matches none of the button ids, so no command shows.
        for (int id = kUseId; id <= kTakeOffId; ++id)
            if (CView* button = FindChild(id)) button->DeactivateView();
        if (IsItem(item))
            if (CView* offered = FindChild(OfferedCommand(GetItemTable().GetItem(item))))
                offered->ActivateView();
    }
    DrawItemCard(*this, item);
    Invalidate();
}

// Answers 1 for every id. Only the close button, an id without a case and a lost ship command end
// the modal loop.
int CItemInformationView::OnChildCommand(CView*, int id, const STriggerState&) {
    const int item = GetCurrentItem();
    const SPoint at = GetScreenPosition();
    switch (id) {
        case kStoryId: {
            const int hero = GetGameContext().CurrentHero();
            // Hero 0 has one storyteller and every other hero the second; the text is chosen by
            // item number from the edition's first story.
            GetPresenter().TalkMessage(kStoryTellers[hero == 0 ? 0 : 1], kFirstStory + item, {});
            Refresh();
            break;
        }
        case kUseId:
            // Using an item does not move it to another owner, so the card needs no redraw.
            UseItem(item, at);
            break;
        case kEquipId: {
            if (!IsItem(item)) break;
            const int kind = GetItemTable().GetItem(item).GetKind();
            // Kinds 2 to 4 are worn by a person and kind 5 is mounted on a ship, each with its own
            // chooser.
            if (kind >= 2 && kind <= 4) {
                if (EquipItem(item, at, GetLayer())) Refresh();
            } else if (kind == 5) {
                bool lost = false;
                if (MountFigurehead(item, lost, at)) Refresh();
                // Tested apart from the result: the flag can come back set from taking the old
                // figurehead off even when the mounting fails, and it closes the card.
                if (lost) EndModal(kCloseId);
            }
            break;
        }
        case kTakeOffId: {
            if (!IsItem(item)) break;
            // The owner is read at the time of the command, because an earlier command on the same
            // card may have changed it.
            const SItemOwner owner = GetItemTable().GetItem(item).GetOwner();
            if (owner.kind == SItemOwner::Person) {
                const CPerson* person = GetPersonTable().GetPersonRecord(owner.index);
                // The slot the item occupies is looked up first, as permission is asked for a
                // person and a slot together.
                if (person != nullptr &&
                    CanChangeEquipment(owner.index, person->FindEquipment(item))) {
                    ReturnItemToStore(item);
                    Refresh();
                }
            } else if (owner.kind == SItemOwner::Ship) {
                bool lost = false;
                if (ReturnFigureheadItem(owner.index, lost)) Refresh();
                if (lost) EndModal(kCloseId);
            }
            break;
        }
        case kPreviousId:
            SelectItem(currentIndex_ - 1);
            break;
        case kNextId:
            SelectItem(currentIndex_ + 1);
            break;
        default:
            EndModal(id);
            break;
    }
    return 1;
}

int RunItemInformationView(std::span<const int> items, int start, const SPoint* position,
                           std::uint32_t layer) {
    if (items.empty()) return edition::kItemNone;
    CItemInformationView view;
    // If the card cannot be made, the start item is returned, clamped just as SelectItem would do,
    // so start 9 in a list of four gives the last one.
    if (!view.Create(items, start, layer, position, true))
        return items[static_cast<std::size_t>(
            std::clamp(start, 0, static_cast<int>(items.size()) - 1))];
    view.ActivateView();
    view.RunModal(-1);
    view.DeactivateView();
    return view.GetCurrentItem();
}

void ShowItemInformation(int item, const SPoint* position, std::uint32_t layer) {
    if (!IsItem(item)) return;
    // Declared before the view, so the list is still there when the view is destroyed.
    const int items[] = {item};
    CItemInformationView view;
    if (!view.Create(items, 0, layer, position, false)) return;
    view.ActivateView();
    view.RunModal(-1);
    view.DeactivateView();
}

}  // namespace nv7
