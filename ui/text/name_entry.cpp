/*
 * Lets the player enter names on the text pad: his own in three parts, his force's, or a ship's.
 * For the first two a sprite view shows the name on a picture beside the pad, and the pad works on
 * copies, so the caller's strings change only when the entry is accepted. Renaming a fleet ship
 * first asks a chooser, installed from elsewhere, which ship is meant. The views own their
 * pictures and lend them to the base class as background, which fixes the order of their release.
 */
#include "ui/text/name_entry.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "edition/edition.h"
#include "ui/figures/person_portrait.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/text/message_window.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/text_pad.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The views' pictures in infobox2.nv7, numbered otherwise in the base edition.
struct SNamePictures {
    int player;
    int force;
};

constexpr SNamePictures NamePictures() {
    if constexpr (edition::kIsBase)
        return {13, 19};
    else
        return {39, 46};
}

// Messages of the rename-ship talk.
struct SRenameMessages {
    int choose;
    int enter;
    int confirm;
};

constexpr SRenameMessages RenameMessages() {
    if constexpr (edition::kIsBase)
        return {1247, 1248, 219};
    else
        return {1486, 1487, 310};
}

constexpr const char* kFirstGroupPack = "FirstGrp.nv7";
constexpr int kFirstPortraitEntry = 6;
constexpr SRect kPortraitRect{16, 16, 96, 112};
constexpr SPoint kDefaultViewAt{16, 16};
constexpr ColorRef kMarkColor = 0x00FF00;
constexpr int kConfirmNames = 125;
constexpr SPoint kForceNamePen{20, 42};
// The views' sizes with a plain plate for a picture that cannot be read: round the portrait and
// the three parts, and round the force's name.
constexpr SSize kPlayerNameSize{240, 128};
constexpr SSize kForceNameSize{192, 64};

// Null until SetFleetShipChooser is called; RenameFleetShip then gets no ship and ends without
// renaming.
FleetShipChooser& Chooser() {
    static FleetShipChooser chooser = nullptr;
    return chooser;
}

void WriteText(CSurface& surface, SPoint pen, const char* text) {
    CSurfaceTextArea area(&surface);
    area.BeginDraw();
    area.SetPen(pen);
    area.LayoutText(text);
    area.EndDraw();
}

// A working copy of a name part: capacity + 1 bytes.
template <int Capacity>
struct SNameBuffer {
    std::array<char, Capacity + 1> text{};
    // strncpy adds no terminator when the source fills the whole capacity, so the last byte is set
    // by hand. A null source gives an empty text.
    void Take(const char* from) {
        std::strncpy(text.data(), from != nullptr ? from : "", Capacity);
        text[Capacity] = 0;
    }
    bool Empty() const { return text[0] == 0; }
};

}  // namespace

// --- CPlayerNameView -------------------------------------------------------------------------

CPlayerNameView::~CPlayerNameView() {
    // The dialogues have usually released the view already, so Release has to bear a second call.
    CPlayerNameView::Release();
}

// The parts lie 32 pixels apart and are 16 high: part 0 spans y 32 to 48, part 1 y 64 to 80, part
// 2 y 96 to 112.
SRect CPlayerNameView::PartRect(int part) {
    return {112, 32 * (part + 1), 224, 32 * part + 48};
}

int CPlayerNameView::Create(std::uint32_t layer, int hero, const SPoint* position) {
    picture_ = LoadBoxPictureOrPlate(kInfoBox2Pack, NamePictures().player, 0, kPlayerNameSize);
    if (!picture_) return 0;
    if constexpr (edition::kIsBase) {
        // The hero's own portrait at its size; the hero is also the person.
        if (const CPerson* person = GetPersonTable().GetPersonRecord(hero)) {
            if (const auto portrait = CreatePortrait(*person)) {
                const SRect to{16, 16, 16 + portrait->GetWidth(), 16 + portrait->GetHeight()};
                picture_->CopySurface(portrait.get(), &to, nullptr);
            }
        }
    } else {
        // Hero 0 takes entry 6, hero 3 entry 9. A portrait that cannot be loaded is left out and
        // the view is still made.
        const int entry = kFirstPortraitEntry + hero;
        if (const auto portrait = LoadBoxPicture(kFirstGroupPack, entry, entry))
            picture_->CopySurface(portrait.get(), &kPortraitRect, nullptr);
    }
    const SPoint at = position != nullptr ? *position : kDefaultViewAt;
    // If the base Create below fails, the picture and this marker stay until Release, which the
    // destructor calls.
    marker_ = std::make_unique<CIndicateMarker>();
    if (!CSurfaceSpriteView::Create(
            layer, {at.x, at.y, at.x + picture_->GetWidth(), at.y + picture_->GetHeight()}, -1,
            nullptr))
        return 0;
    // Only a plain pointer is handed over; picture_ must stay alive as long as it is the
    // background.
    SetBackground(picture_.get());
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    DrawParts(player.GetFirstName().c_str(), player.GetMiddleName().c_str(),
              player.GetLastName().c_str());
    return 1;
}

void CPlayerNameView::DrawParts(const char* first, const char* middle, const char* last) {
    if (!IsCreated()) return;
    // The old letters have to go first, or the new ones would be drawn over them. The picture is
    // not harmed, being the background and not part of this surface.
    ClearTransparent(*this);
    const char* parts[3] = {first, middle, last};
    for (int i = 0; i < 3; ++i) {
        const SRect rect = PartRect(i);
        WriteText(*this, {rect.left + 4, rect.top + 2}, parts[i]);
    }
    Invalidate();
}

void CPlayerNameView::MarkPart(int part) {
    // There is no marker before Create or after Release, and the call then does nothing.
    if (!marker_) return;
    if (part < 0 || part > 2) {
        marker_->Hide();
        return;
    }
    const SRect rect = PartRect(part);
    // Part rectangles are relative to the view, the marker needs screen positions. With the view
    // at 16, 16, part 1 is marked from 128, 80 to 240, 96.
    const SPoint at = GetScreenPosition();
    marker_->Show({at.x + rect.left, at.y + rect.top, at.x + rect.right, at.y + rect.bottom},
                  kMarkColor, this, kIndicateFrameLayer);
}

void CPlayerNameView::Release() {
    if (marker_) {
        // The marker was shown with this view passed to it, so it goes before the view is taken
        // apart.
        marker_->Hide();
        marker_.reset();
    }
    DestroyChildren();
    // The background pointer is cleared before picture_ is reset, so the base class is never left
    // with a deleted picture.
    SetBackground(nullptr);
    CSurfaceSpriteView::Release();
    picture_.reset();
}

int CPlayerNameView::Detach() {
    // The base result is kept, because Release follows and the caller is to get the answer of the
    // detaching itself.
    const int result = CView::Detach();
    Release();
    return result;
}

// --- CForceNameView --------------------------------------------------------------------------

CForceNameView::~CForceNameView() {
    CForceNameView::Release();
}

int CForceNameView::Create(const char* name, SPoint position, std::uint32_t layer) {
    picture_ = LoadBoxPictureOrPlate(kInfoBox2Pack, NamePictures().force, 0, kForceNameSize);
    if (!picture_) return 0;
    if (!CSurfaceSpriteView::Create(layer,
                                    {position.x, position.y, position.x + picture_->GetWidth(),
                                     position.y + picture_->GetHeight()},
                                    -1, nullptr))
        return 0;
    SetBackground(picture_.get());
    DrawName(name);
    return 1;
}

void CForceNameView::DrawName(const char* name) {
    if (!IsCreated()) return;
    ClearTransparent(*this);
    // DrawName is called by Create and again after each confirmed entry, so the name in question
    // is visible while the player is asked about it.
    WriteText(*this, kForceNamePen, name);
    Invalidate();
}

void CForceNameView::Release() {
    DestroyChildren();
    // The same order as in the player's view: background first, picture last.
    SetBackground(nullptr);
    CSurfaceSpriteView::Release();
    picture_.reset();
}

int CForceNameView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

// --- The dialogues ---------------------------------------------------------------------------

int EditPlayerName(CString& first, CString& middle, CString& last, bool confirm, int hero,
                   std::uint32_t layer) {
    if (hero == kCurrentHero) hero = GetGameContext().CurrentHero();
    CPlayerNameView view;
    if (!view.Create(layer, hero, &kDefaultViewAt)) return 0;
    view.ActivateView();
    // The view starts at x 16, so the pad begins exactly at its right edge: x 256 for a view 240
    // wide.
    const SPoint padAt{view.Width() + 16, 16};
    std::array<SNameBuffer<kNamePartCapacity>, 3> parts;
    parts[0].Take(first.GetText());
    parts[1].Take(middle.GetText());
    parts[2].Take(last.GetText());
    int result = 0;
    int part = 0;
    while (!IsQuitting()) {
        view.DrawParts(parts[0].text.data(), parts[1].text.data(), parts[2].text.data());
        view.MarkPart(part);
        const int confirmed = RunTextPad(parts[part].text.data(), kNamePartCapacity, layer, &padAt);
        // Tested before the answer is read, so that a pad closed by a quit counts neither as
        // confirmed nor as going back.
        if (IsQuitting()) break;
        // Cancelling steps back one part, and from the first part it ends the dialogue with 0. An
        // empty first name also ends it, an empty last name leads back to the middle one, and the
        // middle name may stay empty.
        if (part == 0) {
            if (!confirmed || parts[0].Empty()) break;
            part = 1;
        } else if (part == 1) {
            part = confirmed ? 2 : 0;
        } else if (!confirmed || parts[2].Empty()) {
            part = 1;
        } else {
            // The view was last drawn before the pad ran, so the last name just typed would be
            // missing from it during the question.
            view.DrawParts(parts[0].text.data(), parts[1].text.data(), parts[2].text.data());
            if (confirm && !AskYesNoId(kConfirmNames)) {
                // A no starts again at the first part with the typed texts kept. A quit also
                // answers no, and the loop condition then ends the dialogue.
                part = 0;
                continue;
            }
            // The one place where the caller's strings are written; on any other way out they keep
            // their old texts.
            first.Assign(parts[0].text.data());
            middle.Assign(parts[1].text.data());
            last.Assign(parts[2].text.data());
            result = 1;
            break;
        }
    }
    view.MarkPart(CPlayerNameView::kNoPart);
    view.DeactivateView();
    view.Release();
    return result;
}

int EditForceName(CString& name, bool confirm, std::uint32_t layer) {
    CForceNameView view;
    if (!view.Create(name.GetText(), {0, 0}, layer)) return 0;
    view.ActivateView();
    // This view starts at x 0, so the pad stands 16 pixels clear of it: x 208 for a view 192 wide.
    const SPoint padAt{view.Width() + 16, 16};
    SNameBuffer<kForceNameCapacity> work;
    work.Take(name.GetText());
    int result = 0;
    while (!IsQuitting()) {
        const int confirmed = RunTextPad(work.text.data(), kForceNameCapacity, layer, &padAt);
        if (IsQuitting() || !confirmed || work.Empty()) break;
        view.DrawName(work.text.data());
        // After a no the pad opens again with the text just typed, not with the old name.
        if (confirm && !AskYesNoId(kConfirmNames)) continue;
        name.Assign(work.text.data());
        result = 1;
        break;
    }
    view.DeactivateView();
    view.Release();
    return result;
}

int EditShipName(char* name, std::uint32_t layer) {
    if (name == nullptr) return 0;
    // The pad edits the caller's buffer directly, which needs room for kShipNameCapacity bytes and
    // a terminator. A confirmed but empty entry gives 0, with the buffer then empty.
    return RunTextPad(name, kShipNameCapacity, layer) && name[0] != 0 ? 1 : 0;
}

// Returns the chooser in use before, so that a caller can put it back.
FleetShipChooser SetFleetShipChooser(FleetShipChooser chooser) {
    return std::exchange(Chooser(), chooser);
}

// Goes on asking for ships until the chooser gives no valid index or the game is no longer being
// played. The result is 1 if at least one ship was renamed, however the loop ended.
int RenameFleetShip(const CPerson* speaker, std::uint32_t layer) {
    constexpr SRenameMessages m = RenameMessages();
    int renamed = 0;
    while (GetGameState() == GameState::Playing) {
        TalkMessage(speaker, m.choose);
        const int index = Chooser() != nullptr ? Chooser()() : -1;
        if (index < 0 || index >= edition::kShipCount) break;
        CShip& ship = GetShipTable().GetShip(index);
        TalkMessage(speaker, m.enter);
        while (GetGameState() == GameState::Playing) {
            // Filled anew from the ship on each round, so a text refused at the question is
            // dropped and the pad opens with the present name.
            SNameBuffer<kShipNameCapacity> edit;
            edit.Take(ship.GetName().c_str());
            // Cancelling or an empty name leaves just this ship; the outer loop then asks for
            // another.
            if (!RunTextPad(edit.text.data(), kShipNameCapacity, layer) || edit.Empty()) break;
            if (AskYesNoId(m.confirm, {edit.text.data()})) {
                ship.SetName(edit.text.data());
                renamed = 1;
                break;
            }
        }
    }
    return renamed;
}

}  // namespace nv7
