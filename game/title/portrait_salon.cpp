/*
 * Shows portraits one at a time with the person's name, and lets the player spend points to open
 * an introduction and then extra photos. RunPortraitSalon opens the introductions that the flags
 * earn, keeps a picture of the title behind, and runs the chapter menu; a chapter is one
 * CShowPortrait over a range of portraits. Stepping, buying and switching change current_, extra_
 * or the system data, and ShowPortrait then works out the picture, the text and the offered button
 * again from these.
 */
#include "game/title/portrait_salon.h"

#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/title/scenario_select_view.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/data/fixed_start_records.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Under the salon and its chapter menu: the title as it was when the salon opened.
constexpr std::uint32_t kBackdropLayer = 0;

constexpr int kPhotoPictures = 70;
constexpr int kClosePicture = 1;
constexpr int kIntroductionMessage = 3930;
// The base edition's numbers 126-132 hold its shipyard's lines.
constexpr int kAskIntroductionMessage = edition::kIsBase ? 1923 : 126;
constexpr int kAskPhotosMessage = edition::kIsBase ? 1924 : 127;
constexpr int kRefusalEffect = 2;
constexpr int kEffectMode = 2;
constexpr int kNewChannel = 1;
constexpr int kFirstChapterEnd = 38;

constexpr SRect kWhiteRect{16, 40, 304, 440};
constexpr SRect kTextBox{320, 48, 640, 440};
constexpr SRect kIntroductionBox{332, 72, 640, 440};
constexpr SSize kNameCell{8, 16};
constexpr SSize kIntroductionCell{6, 12};
constexpr SPoint kIntroductionSpacing{2, 4};
constexpr SRect kStringButtonRect{500, 424, 608, 440};

// Portraits 56-69 show these persons; portraits 0-55 show persons 0-55.
constexpr std::array<int, 14> kLaterPersons = {60, 72, 86, 87, 89, 90, 91,
                                               92, 93, 94, 95, 96, 97, 213};

constexpr std::array<SPortraitEntry, kSalonPortraits> MakePortraitTable() {
    std::array<SPortraitEntry, kSalonPortraits> table{};
    for (int a = 0; a < kSalonPortraits; ++a)
        table[static_cast<std::size_t>(a)] = {a < 56 ? a : kLaterPersons[a - 56], 0, 0};
    // {portrait, photos, first photo}
    constexpr int kPhotos[][3] = {{0, 1, 0},   {1, 1, 1},   {2, 2, 2},   {3, 2, 4},
                                  {4, 1, 6},   {5, 1, 7},   {10, 1, 8},  {18, 1, 9},
                                  {24, 1, 10}, {39, 1, 11}, {57, 1, 12}, {63, 1, 13}};
    // Each first photo is the sum of the photos in the rows above it. Row {3, 2, 4} gives portrait
    // 3 the photos 4 and 5, which are pictures 74 and 75 of the pack.
    for (const auto& row : kPhotos) {
        table[static_cast<std::size_t>(row[0])].photos = row[1];
        table[static_cast<std::size_t>(row[0])].firstPhoto = row[2];
    }
    return table;
}
constexpr std::array<SPortraitEntry, kSalonPortraits> kPortraits = MakePortraitTable();

constexpr std::array<int, 4> kLaterHeroIntroductions = {37, 48, 55, 69};
constexpr int kEarlierHeroIntroduction = 62;

void RefusalSound() {
    GetPresenter().PlayEffect(kRefusalEffect, kEffectMode, kNewChannel);
}

// A number outside the edition's persons gives an empty name without a lookup.
std::string PersonName(int person) {
    if (person < 0 || person >= edition::kPersonCount) return {};
    const SFixedPersonName name = GetFixedPersonName(person);
    return JoinNameParts(name.first, name.middle, name.last);
}

}  // namespace

// An index out of range falls back to portrait 0, so the reference points into the table whatever
// is passed.
const SPortraitEntry& PortraitEntry(int a) {
    if (a < 0 || a >= kSalonPortraits) a = 0;
    return kPortraits[static_cast<std::size_t>(a)];
}

std::unique_ptr<CSurface> LoadPortraitPicture(int n) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(kPortraitPack, n, false)) return nullptr;
    return surface;
}

// Any one of the first four flags opens introduction 62, and any one of the last three opens 37,
// 48, 55 and 69 together. No points are spent.
void OpenClearedIntroductions(const std::array<int, 7>& flags) {
    SSystemData& system = GetSystemData();
    if (flags[0] || flags[1] || flags[2] || flags[3]) system.SetPortrait(kEarlierHeroIntroduction);
    if (flags[4] || flags[5] || flags[6]) {
        for (const int a : kLaterHeroIntroductions)
            system.SetPortrait(a);
    }
}

// --- CShowPortrait -------------------------------------------------------------------------------

CShowPortrait::~CShowPortrait() {
    CShowPortrait::Release();
}

// Both ends of the range are shown. ShowPortrait comes last because it needs the portrait sprite
// and the three string buttons, which are made here without being activated.
int CShowPortrait::Create(int first, int last) {
    first_ = first;
    last_ = last;
    CDisplayManager& display = GetDisplay();
    if (!CSurfaceSpriteView::Create(kLayer, {0, 0, display.GetWidth(), display.GetHeight()}, -1,
                                    nullptr))
        return 0;
    ClearTransparent(*this);
    FillRect(&kWhiteRect, ColorToPixel(0xFFFFFF));
    portrait_ = std::make_unique<CSurfaceSprite>();
    if (portrait_->Create({kWhiteRect.Width(), kWhiteRect.Height()})) {
        ClearTransparent(*portrait_);
        portrait_->Show(kWhiteRect, kLayer);
    }
    AddPackButton(this, kLayer, {360, 448, 384, 464}, kPreviousId, kInfoBoxPack, kPreviousPicture,
                  0);
    AddPackButton(this, kLayer, {400, 448, 424, 464}, kNextId, kInfoBoxPack, kNextPicture, 0);
    constexpr std::array<std::pair<int, const char*>, 3> kStrings = {
        {{kIntroductionId, "顯示人物介紹"}, {kBuyPhotosId, "額外照片"}, {kSwitchId, "切換顯示"}}};
    for (const auto& [id, caption] : kStrings) {
        auto* button = new CSurfaceSpriteStringButton();
        // A button that did not attach is deleted; ShowPortrait and Offers both allow for a
        // missing one.
        if (!button->Create(kLayer, kStringButtonRect, id, this, caption, true) ||
            button->GetParent() != this)
            delete button;
    }
    AddPackButton(this, kLayer, {560, 448, 608, 464}, kCloseId, kInfoBoxPack, kClosePicture, 0);
    current_ = first_;
    // -1 stands for the portrait itself; 0 and up count its photos.
    extra_ = -1;
    ActivateView();
    ShowPortrait();
    return 1;
}

void CShowPortrait::Release() {
    // Already empty on a second call: RunPortraitChapter releases the salon and the destructor
    // does so again.
    if (portrait_) {
        portrait_->Hide();
        portrait_->Release();
        portrait_.reset();
    }
    CSurfaceSpriteView::Release();
}

bool CShowPortrait::Offers(int id) {
    CView* button = FindChild(id);
    return button != nullptr && button->IsShown();
}

void CShowPortrait::ShowPortrait() {
    const SSystemData& system = GetSystemData();
    const SPortraitEntry& entry = PortraitEntry(current_);
    const bool introduced = system.HasPortrait(current_);
    const auto show = [this](int id, bool on) {
        if (CView* button = FindChild(id)) on ? button->ActivateView() : button->DeactivateView();
    };
    // The introduction has to be open before photos are offered, and once the photos are open the
    // switch takes the place of their purchase. The three conditions exclude each other, which
    // matters because the buttons share one rectangle.
    show(kIntroductionId, !introduced);
    const bool photosOpen = system.HasPicture(current_);
    show(kBuyPhotosId, introduced && entry.photos > 0 && !photosOpen);
    show(kSwitchId, introduced && entry.photos > 0 && photosOpen);

    // Stepping past the last photo returns to the portrait: with two photos extra_ goes -1, 0, 1
    // and then 2, which becomes -1. For portrait 3 with extra_ at 1 the picture is 70 + 4 + 1 =
    // 75.
    if (extra_ < 0 || extra_ >= entry.photos) extra_ = -1;
    const int picture = extra_ < 0 ? current_ : kPhotoPictures + entry.firstPhoto + extra_;
    if (portrait_ && portrait_->IsCreated()) {
        // Cleared before loading, so that a picture that fails to load leaves an empty panel and
        // not the previous portrait.
        ClearTransparent(*portrait_);
        if (const auto surface = LoadPortraitPicture(picture))
            portrait_->CopySurface(surface.get(), nullptr, nullptr);
        portrait_->Invalidate();
    }

    FillRect(&kTextBox, ColorToPixel(kTransparentColor));
    const std::string name = PersonName(entry.person);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kNameCell);
    text.SetRect(kTextBox);
    text.HomePen();
    text.LayoutText(name.c_str());
    if (introduced) {
        text.SetFontSize(kIntroductionCell);
        text.SetSpacing(kIntroductionSpacing);
        text.SetRect(kIntroductionBox);
        text.HomePen();
        // Introductions are numbered by portrait, not by person: portrait 57, which shows person
        // 72, has message 3987.
        text.LayoutText(GetMessageText(kIntroductionMessage + current_));
    }
    text.EndDraw();
    Invalidate();
}

// An introduction costs one point. Without points the refusal comes before any question, and a No
// leaves the points and the data as they were.
void CShowPortrait::BuyIntroduction() {
    SSystemData& system = GetSystemData();
    const int points = system.GetPortraitPoints();
    if (points <= 0) {
        RefusalSound();
        return;
    }
    const MessageArg args[] = {std::string_view(FullWidthNumber(points))};
    if (!GetPresenter().AskYesNoId(kAskIntroductionMessage, args)) return;
    system.SetPortrait(current_);
    system.SpendPortraitPoints(1);
}

void CShowPortrait::BuyPhotos() {
    SSystemData& system = GetSystemData();
    const SPortraitEntry& entry = PortraitEntry(current_);
    // One point more than the number of photos: two photos cost 3 points.
    const int price = entry.photos + 1;
    const int points = system.GetPortraitPoints();
    if (entry.photos <= 0 || points < price) {
        RefusalSound();
        return;
    }
    const std::string priceText = FullWidthNumber(price);
    const MessageArg args[] = {priceText, std::string_view(FullWidthNumber(points))};
    if (!GetPresenter().AskYesNoId(kAskPhotosMessage, args)) return;
    system.SetPicture(current_);
    system.SpendPortraitPoints(price);
    // Photos are offered for sale while extra_ is -1, so this brings up the first one at once.
    ++extra_;
}

int CShowPortrait::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kPreviousId:
            // Steps run round the chapter: in the first one, back from 0 leads to 38. With extra_
            // reset, the next person starts with the portrait and not with a photo.
            current_ = current_ <= first_ ? last_ : current_ - 1;
            extra_ = -1;
            break;
        case kNextId:
            current_ = current_ >= last_ ? first_ : current_ + 1;
            extra_ = -1;
            break;
        case kCloseId:
            EndModal(id);
            // Leaves without ShowPortrait, as a closing view needs no redraw.
            return 1;
        case kIntroductionId:
            BuyIntroduction();
            break;
        case kBuyPhotosId:
            BuyPhotos();
            break;
        case kSwitchId:
            // May go past the last photo; ShowPortrait brings it back to -1.
            ++extra_;
            break;
        default:
            return 1;
    }
    ShowPortrait();
    return 1;
}

void RunPortraitChapter(int first, int last) {
    CShowPortrait salon;
    if (!salon.Create(first, last)) return;
    salon.RunModal(-1);
    salon.DeactivateView();
    salon.DestroyChildren();
    salon.Release();
}

void RunPortraitSalon(const std::array<int, 7>& flags) {
    OpenClearedIntroductions(flags);
    CDisplayManager& display = GetDisplay();
    // The salon's screen does not clear its background: the title as it is now lies under it,
    // so that where the chapter menu or the salon's buttons leave the screen the title shows
    // again rather than what they drew.
    CSurfaceSprite backdrop;
    const SRect whole{0, 0, display.GetWidth(), display.GetHeight()};
    if (backdrop.Create({whole.Width(), whole.Height()})) {
        // Composed and captured before the new sprite screen is pushed, while the title is still
        // the current screen. When the surface cannot be created, the salon runs without a
        // backdrop.
        display.ComposeFrame();
        display.CaptureScreen(&backdrop, false, nullptr);
    }
    display.PushSpriteScreen(nullptr);
    if (backdrop.IsCreated()) backdrop.Show(whole, kBackdropLayer);
    constexpr std::array<std::string_view, 3> kChapters = {"伙伴篇", "其他篇", "取消"};
    while (!IsQuitting()) {
        const int choice = GetPresenter().RunStringMenu(kChapters);
        // Asked again after the menu, so that an answer given while the program quits opens no
        // chapter.
        if (IsQuitting()) break;
        if (choice == 0) {
            // Portraits 0 to 38; the other chapter takes 39 to the last, so the two share none.
            RunPortraitChapter(0, kFirstChapterEnd);
        } else if (choice == 1) {
            RunPortraitChapter(kFirstChapterEnd + 1, kSalonPortraits - 1);
        } else {
            break;
        }
    }
    backdrop.Hide();
    display.PopSpriteScreen();
}

}  // namespace nv7
