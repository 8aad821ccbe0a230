/*
 * Shows a list of items on six tabs by kind and returns the one the player picks. ChooseItem runs
 * it all: Create sorts the items into the tabs and builds one set of buttons that every tab
 * reuses, and a click ends the modal loop with the button's id. ItemOfResult turns that id back
 * into an item through the tab selected at that moment, so the tab must not change in between.
 * Hovering a button fills the info line and opens a balloon with the holder or a price.
 */
#include "screens/select_item_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "core/unreadable_entry.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/text/message_window.h"
#include "ui/text/surface_text_area.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {

#if NV7_EDITION == NV7_ENHANCED

namespace {

constexpr const char* kPack = "infobox2.nv7";
constexpr int kBackground = 9;
constexpr SPoint kAt{88, 64};
constexpr int kInfoLineTop = 96;
constexpr int kInfoLineHeight = 16;
constexpr int kNoPost = 24;
constexpr int kPriceMode = 2;
constexpr SRect kBalloonClip{96, 128, 576, 480};
constexpr std::uint32_t kBalloonLayer = static_cast<std::uint32_t>(-4);
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);

constexpr const char* kCaptions[CSelectItemView::kTabs] = {"武器",     "防具", "裝備品",
                                                           "航海用具", "其他", "地圖和證"};

bool IsItem(int item) {
    return item >= 0 && item < edition::kItemCount;
}

}  // namespace

// The colour is set to black first, so the caller has a usable one on every path. An empty result
// means that there is nothing to say, and ShowItemTip then shows no balloon.
std::string ItemBalloonText(const CItem& item, int tipMode, ColorRef& colour) {
    colour = kBlack;
    char number[16];
    if (tipMode == kPriceMode) {
        // The division comes first and drops the last digit: a value of 1234 gives 123 * 8 = 984,
        // not 987.
        FormatInto(number, sizeof number, "%6d",
                   static_cast<std::int64_t>(item.GetValue() / 10) * 8);
        return number;
    }
    const SItemOwner owner = item.GetOwner();
    switch (owner.kind) {
        case SItemOwner::Person: {
            const CPerson* person = GetPersonTable().GetPersonRecord(owner.index);
            if (person == nullptr) return {};
            // Red marks an item that its present holder cannot use.
            if (!GetItemTable().IsUsableBy(item.GetIndex(), owner.index)) colour = kRed;
            return person->GetFirstName();
        }
        case SItemOwner::Ship: {
            const CShip* ship = GetShipTable().FindShip(owner.index);
            return ship != nullptr ? ship->GetShipName() : std::string();
        }
        case SItemOwner::Town:
            FormatInto(number, sizeof number, "%6d", static_cast<std::int64_t>(item.GetValue()));
            return number;
        default:
            return {};
    }
}

// Several kinds can share a tab. A kind not listed gives -1, and Create leaves such an item out of
// the choice.
int ItemKindTab(int kind) {
    switch (kind) {
        case 2:
            return 0;
        case 3:
            return 1;
        case 4:
            return 2;
        case 1:
        case 5:
            return 3;
        case 0:
        case 7:
            return 4;
        case 6:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            return 5;
        default:
            return -1;
    }
}

// --- CSelectItemButton ---------------------------------------------------------------------

void CSelectItemButton::SetItem(int item) {
    item_ = IsItem(item) ? item : edition::kItemNone;
    picture_.reset();
    if (!IsItem(item)) {
        SetPictures(nullptr, nullptr);
        SetVisible(0);
        return;
    }
    picture_ = LoadSmallPicture(GetItemTable().GetItem(item));
    SetPictures(picture_.get(), nullptr);
    Redraw();
}

void CSelectItemButton::OnHover(int entered) {
    // The cast gives null under a parent of another type, and the button then behaves as a plain
    // one without a tip.
    if (auto* view = dynamic_cast<CSelectItemView*>(GetParent()))
        view->ShowItemTip(this, entered != 0);
    CSurfaceSpritePushButton::OnHover(entered);
}

void CSelectItemButton::Release() {
    // The button base holds only a plain pointer to the picture, so it is cleared before the
    // picture is freed.
    SetPictures(nullptr, nullptr);
    picture_.reset();
    CSurfaceSpritePushButton::Release();
}

// --- CSelectItemView -----------------------------------------------------------------------

CSelectItemView::~CSelectItemView() {
    // Named with its class because a virtual call in a destructor would not reach a derived class
    // anyway. After an earlier Release it stops at the IsCreated test.
    CSelectItemView::Release();
}

// Returns 0 before any tab or button exists when the background cannot be loaded or the view
// cannot be created. Otherwise the items are distributed first, since the tabs' enabled state and
// the first selection depend on the counts.
int CSelectItemView::Create(std::span<const int> items, std::uint32_t layer) {
    CBitmap picture;
    if (!picture.LoadIndexedBitmap(kPack, kBackground, kBackground)) return 0;
    const SBitmapSize size = picture.GetSize();
    const int w = size.width;
    const int h = size.height;
    if (!CSurfaceSpriteView::Create(layer, {kAt.x, kAt.y, kAt.x + w, kAt.y + h}, 0, nullptr))
        return 0;
    DrawBitmap(&picture, nullptr, nullptr);
    SetColorKey(MatchColor({0, 0}, -1));

    for (auto& tab : tabItems_)
        tab.fill(edition::kItemNone);
    tabCounts_.fill(0);
    for (const int item : items) {
        if (!IsItem(item)) continue;
        const int tab = ItemKindTab(GetItemTable().GetItem(item).GetKind());
        if (tab < 0) continue;
        int& count = tabCounts_[static_cast<std::size_t>(tab)];
        // A tab shows 48 items; later ones are not offered.
        if (count >= kPerTab) continue;
        tabItems_[static_cast<std::size_t>(tab)][static_cast<std::size_t>(count++)] = item;
    }

    if (infoLine_.Create({w, kInfoLineHeight})) {
        // The fill must come before the key is taken at {0, 0}, so that magenta becomes the
        // transparent colour and the empty line shows nothing.
        infoLine_.FillRect(nullptr, infoLine_.ColorToPixel(kMagenta));
        infoLine_.SetColorKey(infoLine_.MatchColor({0, 0}, -1));
        infoLine_.Show({kAt.x, kInfoLineTop, kAt.x + w, kInfoLineTop + kInfoLineHeight}, layer);
    }

    for (int i = 0; i < kPerTab; ++i) {
        // Eight columns and six rows at steps of 48, with 16 free between the 32-pixel buttons:
        // button 10 is in column 2 of row 1, at 152, 112.
        const int x = 56 + 48 * (i % 8);
        const int y = 64 + 48 * (i / 8);
        auto* button = new CSelectItemButton();
        // A button that cannot be created is deleted and not stored, which is why the loops over
        // itemButtons_ skip null places.
        if (!button->Create(layer, {x, y, x + 32, y + 32}, kFirstItemId + i, this, true)) {
            delete button;
            continue;
        }
        button->SetVisible(0);
        itemButtons_[static_cast<std::size_t>(i)] = button;
    }

    tabs_.Create(kTabs, kCaptions, 1, layer, {0, 1, 80, 17}, kFirstTabId, this);
    int first = -1;
    for (int tab = 0; tab < kTabs; ++tab) {
        if (CSurfaceSpriteTagButton* button = tabs_.GetTab(tab))
            button->SetEnabled(TabHasItems(tab) ? 1 : 0);
        if (first < 0 && TabHasItems(tab)) first = tab;
    }
    if (first >= 0) tabs_.Select(first);
    // Without any items first is still -1; GetTabCount gives 0 for it, so no button is filled and
    // the tab arrays are not indexed.
    ShowTabItems(first);

    auto* close = new CPushButton();
    close->Create({w - 64, h - 32, w - 16, h - 16}, kCloseId, this);
    close->ActivateView();
    return 1;
}

void CSelectItemView::Release() {
    // The balloon and the info line are taken down before the IsCreated test, so this happens even
    // when the view itself was not created.
    HideSpeechBalloon();
    infoLine_.Hide();
    infoLine_.CSurface::Release();
    if (!IsCreated()) return;
    // The pointers are dropped before the children are destroyed, so none is left pointing at a
    // deleted button.
    itemButtons_.fill(nullptr);
    DestroyChildren();
    tabs_.ReleaseFaces();
    CSurfaceSpriteView::Release();
}

int CSelectItemView::GetTabCount(int tab) const {
    return tab >= 0 && tab < kTabs ? tabCounts_[static_cast<std::size_t>(tab)] : 0;
}

// Needed before another tab is shown, because ShowTabItems touches only as many buttons as that
// tab has items: going from 20 items to 3 would leave 17 old pictures.
void CSelectItemView::ClearButtons() {
    for (CSelectItemButton* button : itemButtons_) {
        if (button == nullptr) continue;
        button->SetItem(edition::kItemNone);
        button->DeactivateView();
    }
}

void CSelectItemView::ShowTabItems(int tab) {
    // A tab number out of range counts as 0 items, which keeps it from being used as an index
    // below.
    const int count = std::min(GetTabCount(tab), kPerTab);
    for (int i = 0; i < count; ++i) {
        CSelectItemButton* button = itemButtons_[static_cast<std::size_t>(i)];
        if (button == nullptr) continue;
        button->SetItem(tabItems_[static_cast<std::size_t>(tab)][static_cast<std::size_t>(i)]);
        button->ActivateView();
    }
}

bool CSelectItemView::SelectTab(int tab) {
    // An empty or unknown tab changes nothing, so the present selection and its buttons stay.
    if (!TabHasItems(tab)) return false;
    tabs_.Select(tab);
    ClearButtons();
    ShowTabItems(tab);
    return true;
}

int CSelectItemView::ItemOfResult(int result) const {
    const int tab = tabs_.GetSelected();
    // The id's distance from kFirstItemId is the place in the tab: kFirstItemId + 5 is the sixth
    // item. A result outside the tab's items gives kItemNone.
    const int i = result - kFirstItemId;
    if (i < 0 || i >= GetTabCount(tab)) return edition::kItemNone;
    return tabItems_[static_cast<std::size_t>(tab)][static_cast<std::size_t>(i)];
}

int CSelectItemView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kCloseId || (id >= kFirstItemId && id < kFirstItemId + kPerTab)) {
        // The id itself becomes the modal result that ChooseItem reads; a click on a tab leaves
        // the loop running.
        EndModal(id);
    } else if (id >= kFirstTabId && id < kFirstTabId + kTabs) {
        // A grey tab holds nothing to show.
        SelectTab(id - kFirstTabId);
    }
    return 1;
}

void CSelectItemView::ShowItemTip(const CSelectItemButton* button, bool on) {
    // Wiped on entering and on leaving alike, so a new name is never written over the old one and
    // the line is empty once the pointer has left.
    if (infoLine_.IsCreated()) {
        infoLine_.FillRect(nullptr, infoLine_.ColorToPixel(kMagenta));
        infoLine_.Invalidate();
    }
    const int number = button != nullptr ? button->GetItem() : edition::kItemNone;
    if (!on || !IsItem(number)) {
        HideSpeechBalloon();
        return;
    }
    const CItem& item = GetItemTable().GetItem(number);
    if (infoLine_.IsCreated()) {
        CSurfaceTextArea text(&infoLine_);
        text.BeginDraw();
        text.SetPen({24, 2});
        const std::string name = item.GetName();
        text.LayoutText(name.c_str());
        if (item.GetRelatedPost() != kNoPost) {
            text.SetPen({240, 2});
            text.Format("相關職務  %-8s",
                        GetShipPostName(CabinKindToShipPost(item.GetRelatedPost())));
        }
        // An effect of 0 or less is not shown, and its place on the line stays blank.
        if (item.GetEffectValue() > 0) {
            text.SetPen({360, 2});
            text.Format("效果值%4s", FullWidthNumber(item.GetEffectValue()));
        }
        text.EndDraw();
        infoLine_.Invalidate();
    }
    ColorRef colour = kBlack;
    const std::string holder = ItemBalloonText(item, tipMode_, colour);
    if (holder.empty()) {
        HideSpeechBalloon();
        return;
    }
    auto* self = const_cast<CSelectItemButton*>(button);
    ShowSpeechBalloon(holder.c_str(), self->GetScreenRect(), 1, colour, &kBalloonClip,
                      kBalloonLayer);
}

// The tab is both input and output: the start tab goes in, and the tab open at the end comes back,
// even when nothing was chosen. When the view cannot be built it is left unchanged.
int ChooseItem(std::span<const int> items, int& tab, int tipMode, std::uint32_t layer) {
    CSelectItemView view;
    view.SetTipMode(tipMode);
    // Its close button is a part of its picture: without the picture the player is told which
    // file is damaged instead.
    const CUnreadableFilesWatch unreadable;
    if (!view.Create(items, layer)) {
        TellUnreadableFiles(unreadable);
        return edition::kItemNone;
    }
    // Any other start tab, or an empty one, keeps the first tab with items.
    view.SelectTab(tab);
    view.ActivateView();
    const int result = view.RunModal(-1);
    view.DeactivateView();
    // The selected tab and the item are both read while the view still exists, as its destructor
    // releases the tabs.
    tab = view.GetSelectedTab();
    return view.ItemOfResult(result);
}

#endif

}  // namespace nv7
