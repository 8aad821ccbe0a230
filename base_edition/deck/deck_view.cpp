/*
 * Runs the modal screen that seats crew members in the flagship's cabins. The child views report
 * clicks by id to OnChildCommand, which turns them into a chosen person or a chosen cabin, and
 * selectedPerson_ and selectedCabin_ hold that choice between clicks. CanPostAt decides whether a
 * move fits, PostPerson and Unpost write it to the shared posts, RefusePosting tells the player
 * why not, and ClearSelection ends the move and places the figures again. Pointing at a cabin
 * takes a separate path that changes the panel and the remark but no post. Create has to succeed
 * before the drawing step may use the ship view, while Detach also copes with a half-built screen.
 */
#include "base_edition/deck/deck_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "base_edition/deck/deck_crew.h"
#include "base_edition/deck/deck_remarks.h"
#include "core/format.h"
#include "core/game_state.h"
#include "core/message_store.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "game/management_screens.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/smoke.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kPersonNone = edition::kPersonNone;
constexpr int kCrewAll = 15;
constexpr int kCrewCandidates = 12;
constexpr int kCaptainsCabin = 14;
constexpr int kStandInPerson = 24;  // posted only with event flag 2, in single rooms and kitchens
constexpr int kStandInFlag = 2;
constexpr int kSingleRoom = 12;
constexpr int kKitchen = 15;
constexpr int kSeaEventRats = 1;
constexpr std::uint32_t kTopLayer = 0xFFFFFFFD;     // -3: the pointer sprite
constexpr std::uint32_t kRemarkLayer = 0xFFFFFFFC;  // -4: the remark balloon and rising lines
constexpr std::uint32_t kListLayer = 401;
constexpr std::uint32_t kInformationLayer = 410;
constexpr int kPointerPicture = 51;
// The deck window is 464 pixels wide and the deck picture 640, so 176 pixels stay hidden, which is
// 11 scroll steps of 16.
constexpr SRect kDeckWindow{16, 32, 480, 464};
constexpr ColorRef kFrameKey = 0xFF00FF;

// The flagship is looked up on each call, so no ship pointer is held between clicks; without a
// flagship the answer is the no-kind value.
int FlagshipKind(int cabin) {
    const CShip* flagship = GetHeroFlagship();
    return flagship != nullptr ? flagship->GetCabinKind(cabin) : kNoCabinKind;
}

bool StandInAllowed() {
    return TheEvent().GetFlagSet().Test(kStandInFlag);
}

void Talk(int person, int id) {
    GetPresenter().TalkMessage(person, id, {});
}

// A message's text; empty for an id the message file lacks.
const char* Text(int id) {
    const char* text = GetMessageText(id);
    return text != nullptr ? text : "";
}

bool InSeaBattle() {
    return GetGameContext().CurrentSceneDesc().IsBattle();
}

}  // namespace

int ChooseListedPerson(std::span<const int> persons, std::uint32_t layer) {
    const int chosen = GetManagementScreens().ChoosePerson(persons, 0, false, layer);
    // Only a person of the list is taken; a cancel, the none person or anything else is none.
    if (chosen == kPersonNone) return kPersonNone;
    return std::find(persons.begin(), persons.end(), chosen) != persons.end() ? chosen
                                                                              : kPersonNone;
}

CDeckView::CDeckView() : selectedPerson_(kPersonNone), selectedCabin_(kNoDeckCabin) {}

CDeckView::~CDeckView() = default;

int RunDeckView(std::uint32_t layer) {
    CDeckView view;
    return view.Run(layer);
}

// The second callback dereferences ship_, which exists only after Create has returned 1.
int CDeckView::Run(std::uint32_t layer) {
    SSpriteScreenState state;
    state.fullRedraw = 1;
    return RunOnOwnScreen(
        state, [&] { return Create(layer); }, [&] { ship_->DrawCabins(); });
}

// Returns 0 when the view or the ship view cannot be made. The panel, list, buttons, pointer and
// frame picture are each optional: when one fails to build, the screen still opens without it, so
// later code must not take them for granted.
int CDeckView::Create(std::uint32_t layer) {
    if (!CView::Create(0, nullptr)) return 0;
    figures_ = std::make_unique<CDeckPersonnelCharaMgr>();
    figures_->Create(layer + 4);
    ship_ = std::make_unique<CDeckShipView>();
    // On failure ship_ is detached and dropped here, while figures_ stays behind for Detach to
    // delete.
    if (!ship_->Create(GetHeroFlagshipNumber(), kDeckWindow, layer, kShipId, this)) {
        ship_->Detach();
        ship_.reset();
        return 0;
    }
    ship_->ActivateView();
    // Cabin ids start at 24, so id 25 puts the first focus on cabin position 1.
    ship_->SetFocusById(25, true);
    panel_ = std::make_unique<CDeckPersonInfoView>();
    if (panel_->Create(layer + 3, {496, 0, 640, 280}, kPanelId, this)) panel_->ActivateView();
    list_ = std::make_unique<CDeckCharacterView>();
    if (list_->Create(layer + 3, {496, 280, 640, 480}, kListId, this)) list_->ActivateView();
    commands_ = std::make_unique<CDeckCommandView>();
    if (commands_->Create(layer, kCommandId, this)) {
        commands_->ActivateView();
        commands_->SetFocusById(CDeckCommandView::kEndId, true);
    }
    remark_.CreateSurface();
    pointer_ = std::make_unique<CSurfaceSprite>();
    if (pointer_->LoadPackImage(kDeckScreenPack, kPointerPicture, false)) {
        pointer_->SetColorKey(pointer_->MatchColor({0, 0}, -1));
        pointer_->Show({0, 0, 24, 24}, kTopLayer);
        pointer_->SetVisible(0);
    }
    // The frame picture: the four edges round the transparent deck window.
    if (CSurface::Create({640, 480})) {
        FillRect(nullptr, ColorToPixel(kFrameKey));
        // The key colour is read from pixel (0, 0) while the whole surface still has the fill
        // colour. The first edge covers that pixel, so reading it after the copies would key on a
        // colour of the edge picture.
        SetColorKey(MatchColor({0, 0}, -1));
        // Together the four rectangles cover the 640 by 480 screen except 16-480 across and 32-464
        // down, which is exactly kDeckWindow; a change to one needs the same change to the other.
        static constexpr std::array<SRect, 4> kEdges{
            {{0, 0, 16, 480}, {16, 0, 480, 32}, {480, 0, 640, 480}, {16, 464, 480, 480}}};
        for (int i = 0; i < 4; ++i) {
            if (auto edge = LoadDeckPicture(kDeckScreenPack, i)) {
                // LoadDeckPicture keys a picture on its pixel (0, 0). Without clearing that key,
                // edge pixels of the same colour would be skipped by the copy and leave holes in
                // the frame.
                edge->ClearColorKey();
                CopySurface(edge.get(), &kEdges[static_cast<std::size_t>(i)], nullptr);
            }
        }
        CModelFlatSprite::Show({0, 0, 640, 480}, layer + 3);
    }
    // Figures are placed only now because placing them reads both the ship view and the list,
    // which must exist first.
    OnShipScrolled();
    PlaceListFigures();
    // The crew list is taken once here and not renewed while the screen is open; the pose methods
    // walk this copy, whereas ChooseFromList asks for a fresh one.
    Posts().ListCrewNumbers(kCrewAll, crew_);
    return 1;
}

// The null checks let this run after a Create that stopped early. Each child is detached before
// its owner pointer is reset, and the view's own surface and sprite go before the base class
// detaches.
int CDeckView::Detach() {
    if (figures_ != nullptr) figures_->DeleteAll();
    figures_.reset();
    remark_.ReleaseSurface();
    if (pointer_ != nullptr) {
        pointer_->Release();
        pointer_->Hide();
    }
    pointer_.reset();
    for (CView* child : {static_cast<CView*>(commands_.get()), static_cast<CView*>(ship_.get()),
                         static_cast<CView*>(panel_.get()), static_cast<CView*>(list_.get())})
        if (child != nullptr) child->Detach();
    commands_.reset();
    ship_.reset();
    panel_.reset();
    list_.reset();
    CSurface::Release();
    Hide();
    return CView::Detach();
}

void CDeckView::OnShipScrolled() {
    if (figures_ != nullptr && ship_ != nullptr) figures_->PlaceAll(*ship_);
}

void CDeckView::PlaceListFigures() {
    if (figures_ != nullptr && list_ != nullptr) figures_->PlaceListFigures(*list_);
}

int CDeckView::GetCrewPerson(int i) const {
    return i >= 0 && i < GetCrewCount() ? crew_[static_cast<std::size_t>(i)] : kPersonNone;
}

int CDeckView::FindCrewIndex(int person) const {
    const auto it = std::find(crew_.begin(), crew_.end(), person);
    return it != crew_.end() ? static_cast<int>(it - crew_.begin()) : -1;
}

void CDeckView::OnCabinPointed(int person, int position, bool remark, SPoint at) {
    ShowPersonInfo(person, position);
    if (remark) ShowRemark(person, at);
}

void CDeckView::OnCabinLeft() {
    ShowPersonInfo(kPersonNone, kNoDeckCabin);
    HideRemark();
}

// A picked person wins over the one pointed at: with somebody picked, pointing at cabin 7 shows
// him against cabin 7. With only a cabin chosen, the pointed person is shown against that chosen
// cabin, not the one under the pointer.
void CDeckView::ShowPersonInfo(int person, int cabin) {
    if (panel_ == nullptr) return;
    if (selectedPerson_ != kPersonNone)
        panel_->ShowPersonAndPost(selectedPerson_, cabin);
    else if (selectedCabin_ != kNoDeckCabin)
        panel_->ShowPersonAndPost(person, selectedCabin_);
    else
        panel_->ShowPerson(person);
}

// The first source with a line wins: a pending complaint, the complainer's own line, the person's
// condition, then his post. A complainer without a line of his own falls through to the ordinary
// ones.
int CDeckView::ChooseRemarkLine(int person) const {
    if (person == kPersonNone) return kNoLine;
    if (figures_ != nullptr && figures_->IsComplainer(person)) {
        if (figures_->IsComplaintPending()) return ComplaintLine(person);
        const int own = ComplainerLine(person);
        if (own != kNoLine) return own;
    }
    const int condition = ConditionLine(person);
    if (condition != kNoLine) return condition;
    return PostLine(person, InSeaBattle());
}

// With no line to say this returns before touching the balloon, so an earlier remark stays until
// HideRemark. For a point at (100, 200) the pointer sprite goes to (110, 199).
void CDeckView::ShowRemark(int person, SPoint at) {
    const int line = ChooseRemarkLine(person);
    if (line == kNoLine) return;
    const std::string text = Text(line);
    remark_.ShowTip(text.c_str(), at, 0, 0, kRemarkLayer, nullptr);
    if (pointer_ != nullptr) {
        pointer_->MoveTo({at.x + 10, at.y - 1});
        pointer_->SetVisible(1);
    }
}

void CDeckView::HideRemark() {
    remark_.Hide();
    if (pointer_ != nullptr) pointer_->SetVisible(0);
}

// Every early return leaves the answer at its default, which Recommend takes as nothing to say.
// That happens with no candidates, an unknown cabin kind or a kind that needs no skill.
SRecommendation CDeckView::MakeRecommendation(int cabin) const {
    SRecommendation said;
    std::vector<int> candidates;
    Posts().ListCrewNumbers(kCrewCandidates, candidates);
    if (candidates.empty()) return said;
    const int kindNumber = FlagshipKind(cabin);
    const SCabinKind* kind = GetCabinKind(kindNumber);
    if (kind == nullptr || kind->skill == kCabinNoSkill) return said;
    // A person without a record counts as skill 0, so he sorts behind anyone with a positive
    // skill.
    auto skill = [&](int person) {
        const CPerson* record = GetPersonTable().GetPersonRecord(person);
        return record != nullptr ? record->GetSkillInCabin(kind->skill, kindNumber) : 0;
    };
    // Highest first by exchanging each entry with any later one of a higher skill; equal skills
    // do not keep their list order, and which three are asked follows from that.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::size_t j = i + 1; j < candidates.size(); ++j)
            if (skill(candidates[j]) > skill(candidates[i]))
                std::swap(candidates[i], candidates[j]);
    // When the strict rules bar him from this cabin, he is moved to the end and the others keep
    // their order: 24, 3, 8, 5 becomes 3, 8, 5, 24. With four or more candidates he then takes
    // none of the three places.
    if (!CanPostAt(cabin, kStandInPerson, false)) {
        const auto it = std::find(candidates.begin(), candidates.end(), kStandInPerson);
        if (it != candidates.end()) std::rotate(it, it + 1, candidates.end());
    }
    std::array<char, 256> question{};
    const std::string kindName(kind->name);
    FormatInto(question, Text(CaptainQuestionLine()), kindName.c_str());
    said.question = question.data();
    // Only the first three are tried, and one who does not fit is not replaced by the fourth, so
    // between none and three names come out.
    for (int i = 0; i < std::min<int>(3, static_cast<int>(candidates.size())); ++i) {
        const int person = candidates[static_cast<std::size_t>(i)];
        if (CanPostAt(cabin, person, true)) said.named.push_back(person);
    }
    said.answer = CaptainAnswerLine(!said.named.empty());
    return said;
}

void CDeckView::Recommend() {
    if (ship_ == nullptr) return;
    const SRecommendation said = MakeRecommendation(selectedCabin_);
    if (said.answer == kNoLine) return;
    // The lines rise from the captain's cabin one after another.
    const SPoint from = ship_->GetCabinPoint(kCaptainsCabin);
    CSmokeManager& smoke = ScreenEffect().GetSmokeManager();
    smoke.QueueLine(said.question.c_str(), from, 64, kRemarkLayer);
    for (const int person : said.named)
        smoke.QueueLine(FirstName(person).c_str(), from, 64, kRemarkLayer);
    smoke.QueueLine(Text(said.answer), from, 64, kRemarkLayer);
}

// The fixed ids are tested before the two ranges. The number within a range is the list slot or
// the cabin position.
int CDeckView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (id == CDeckCommandView::kEndId) {
        EndModal(1);
    } else if (id == CDeckCommandView::kListId) {
        ChooseFromList();
    } else if (id == CDeckPersonInfoView::kInfoId) {
        if (selectedPerson_ != kPersonNone) {
            const int one[] = {selectedPerson_};
            GetManagementScreens().ShowPersonInformation(one, 0, kInformationLayer);
        }
        // The candidate frames are set again once the information screen has closed.
        ShowCandidateFrames();
    } else if (id == CDeckPersonInfoView::kCancelId) {
        ClearSelection();
        if (panel_ != nullptr) panel_->Clear();
        // ClearSelection has just put the focus on the ship view, so this must come after it to
        // leave the focus on the buttons.
        SetFocusById(kCommandId, true);
    } else if (id >= CDeckCharacterView::kFirstSlotId &&
               id < CDeckCharacterView::kFirstSlotId + CDeckCharacterView::kSlots) {
        if (list_ != nullptr)
            OnPersonChosen(list_->GetSlotPerson(id - CDeckCharacterView::kFirstSlotId));
    } else if (id >= 24 && id < 24 + kDeckCabinCount) {
        // Ids 24 to 54 stand for positions 0 to 30; id 38, for example, is the captain's cabin at
        // position 14.
        OnCabinChosen(id - 24);
    }
    return 1;
}

// While the panel's buttons are shown, cancel only drops the selection, by the same path as the
// panel's cancel button. Otherwise the base class handles it.
int CDeckView::OnCancel() {
    if (panel_ != nullptr && panel_->AreButtonsShown()) {
        WaitInputRelease();
        OnChildCommand(panel_.get(), CDeckPersonInfoView::kCancelId, CancelTrigger());
        return 1;
    }
    return CView::OnCancel();
}

// Accepts the none person too: with a cabin chosen, that means an empty cabin, and the crew
// members who fit it change their pose. Callers set selectedCabin_ beforehand, because the frames
// and poses are worked out from it.
void CDeckView::SelectPerson(int person) {
    selectedPerson_ = person;
    ShowCandidateFrames();
    ResetPoses();
    if (person == kPersonNone && selectedCabin_ != kNoDeckCabin) ShowQualifiedPoses();
    OnShipScrolled();
    PlaceListFigures();
    if (person != kPersonNone) {
        if (panel_ != nullptr) panel_->ShowButtons();
        if (ship_ != nullptr) SetFocus(ship_.get());
    }
}

// Does not write any post, so it serves both a cancelled choice and a finished move. It also
// places the deck and list figures again, which Unpost leaves to its callers.
void CDeckView::ClearSelection() {
    if (ship_ != nullptr) SetFocus(ship_.get());
    ResetPoses();
    for (int n = 0; n < kDeckCabinCount && ship_ != nullptr; ++n)
        ship_->SetCabinFrame(n, 3);
    OnShipScrolled();
    PlaceListFigures();
    selectedPerson_ = kPersonNone;
    selectedCabin_ = kNoDeckCabin;
    if (panel_ != nullptr) panel_->HideButtons();
}

// All frames are hidden first so that none remains from the previous choice. Green then marks
// cabins the picked person could take under the strict rules, and blue marks the chosen cabin,
// which the loop leaves out.
void CDeckView::ShowCandidateFrames() {
    if (ship_ == nullptr) return;
    for (int n = 0; n < kDeckCabinCount; ++n)
        ship_->SetCabinFrame(n, 3);
    if (selectedPerson_ != kPersonNone) {
        for (int n = 0; n < kDeckCabinCount; ++n)
            if (n != selectedCabin_ && IsStaffedCabinKind(FlagshipKind(n)) &&
                CanPostAt(n, selectedPerson_, false))
                ship_->SetCabinFrame(n, 1);
    }
    if (selectedCabin_ != kNoDeckCabin) ship_->SetCabinFrame(selectedCabin_, 0);
}

void CDeckView::ResetPoses() {
    if (figures_ == nullptr) return;
    for (const int person : crew_)
        figures_->UpdatePose(person, kPostPose);
}

void CDeckView::ShowQualifiedPoses() {
    if (figures_ == nullptr) return;
    // The fright pose replaces the cheer only when the sea event is the rats and the chosen cabin
    // itself has a mouse.
    const bool fright =
        Posts().GetSeaEvent() == kSeaEventRats && figures_->HasMouseAt(selectedCabin_);
    for (const int person : crew_) {
        if (person == kStandInPerson && !StandInAllowed()) continue;
        if (CanPostAt(selectedCabin_, person, false))
            figures_->UpdatePose(person, fright ? kPoseFright : kPoseCheer);
    }
}

// The strict form adds the rules for person 24: flag 2 must be set and the kind must be 12 or 15.
// The lenient form leaves them out, so a click on another staffed cabin that can seat him passes
// here and reaches PostPerson, where he speaks his own refusal.
bool CDeckView::CanPostAt(int cabin, int person, bool lenient) const {
    const int kind = FlagshipKind(cabin);
    if (!IsStaffedCabinKind(kind) || !Posts().CanSeat(cabin, person)) return false;
    if (lenient || person != kStandInPerson) return true;
    return StandInAllowed() && (kind == kSingleRoom || kind == kKitchen);
}

// Expects that CanPostAt has accepted the pair in its lenient form. Only person 24 can still be
// turned away here, and then no post has been changed.
void CDeckView::PostPerson(int person, int cabin) {
    if (person == kStandInPerson) {
        const int kind = FlagshipKind(cabin);
        if (!StandInAllowed()) {
            Talk(person, 1339);
            return;
        }
        if (kind != kSingleRoom && kind != kKitchen) {
            Talk(person, 1338);
            return;
        }
        Talk(person, kind == kSingleRoom ? 1337 : 1336);
    }
    // The old slot has to be read before the new post is written, since afterwards the search
    // could find the new one.
    const int before = Posts().FindPersonSlot(person);
    Posts().SetPostPerson(cabin, person);
    // Moving from cabin 3 to cabin 7 clears 3, provided it still holds this person; a slot that
    // now has someone else is left alone, and so is a repeat posting to the same cabin.
    if (before >= 0 && before != cabin && Posts().GetPostPerson(before) == person)
        Posts().ClearPost(before);
    if (list_ != nullptr) list_->Refresh();
    if (figures_ != nullptr) figures_->UpdatePose(person, kPostPose);
    OnShipScrolled();
}

void CDeckView::Unpost(int person, int cabin) {
    Posts().ClearPost(cabin);
    if (list_ != nullptr) list_->Refresh();
    if (figures_ != nullptr) figures_->UpdatePose(person, kPostPose);
}

// Strict is used for a person the player tried to post and only explains the refusal. Not strict
// is used for the occupant pushed out by a swap, who is also unposted when he cannot take the
// other cabin.
void CDeckView::RefusePosting(int person, int cabin, bool strict) {
    if (figures_ != nullptr) figures_->SetFigureVisible(person, false);
    // This case comes before the strict test, so it answers for both kinds of call; persons of
    // class 0 go on to the messages below.
    if (cabin == kCaptainsCabin && GetPersonClass(person) != 0) {
        const int hero = GetGameContext().CurrentHero();
        GetPresenter().ShowMessage("艦長室只能配備%s。",
                                   std::array<MessageArg, 1>{FirstName(hero)});
        return;
    }
    if (!strict) {
        if (person == kStandInPerson)
            Talk(person, 1338);
        else
            GetPresenter().ShowMessageId(227, std::array<MessageArg, 1>{FirstName(person)});
        Unpost(person, cabin);
        return;
    }
    // For the captain's cabin the checks and the skill name use kind 5 instead of the kind the
    // flagship reports there.
    const int kind = cabin == kCaptainsCabin ? 5 : FlagshipKind(cabin);
    if (!IsStaffedCabinKind(kind)) {
        GetPresenter().ShowMessageId(228, {});
        return;
    }
    if (person == kStandInPerson) {
        Talk(person, StandInAllowed() ? 1338 : 1339);
        return;
    }
    const SCabinKind* record = GetCabinKind(kind);
    const std::string skill =
        record != nullptr ? std::string(GetSkillName(record->skill)) : std::string();
    GetPresenter().ShowMessageId(226, std::array<MessageArg, 1>{skill});
}

// With nobody picked, the click selects the cabin and whoever holds it. With somebody picked, it
// tries to post him there and then ends the selection, whether or not he was accepted.
void CDeckView::OnCabinChosen(int cabin) {
    selectedCabin_ = cabin;
    // Read before any posting, because PostPerson overwrites this slot and the swap below still
    // needs the former occupant.
    const int there = Posts().GetPostPerson(cabin);
    if (selectedPerson_ == kPersonNone) {
        if (IsStaffedCabinKind(FlagshipKind(cabin))) {
            // Advice is given only for an empty cabin, and only while the current hero holds the
            // captain's cabin.
            if (there == kPersonNone &&
                Posts().GetPostPerson(kCaptainsCabin) == GetGameContext().CurrentHero())
                Recommend();
            SelectPerson(there);
        }
    } else {
        const int person = selectedPerson_;
        const int own = Posts().FindPersonSlot(person);
        // Choosing the cabin the person already holds changes no post and simply ends the
        // selection.
        if (own != cabin) {
            if (!CanPostAt(cabin, person, true)) {
                RefusePosting(person, cabin, true);
            } else if (there == kPersonNone) {
                PostPerson(person, cabin);
            } else {
                PostPerson(person, cabin);
                // If A from cabin 3 takes cabin 7 from B, B is tried in cabin 3. If A had no
                // cabin, there is nothing to exchange and B just loses his post, having been
                // overwritten in slot 7.
                if (own >= 0 && own < kDeckCabinCount) {
                    if (CanPostAt(own, there, true))
                        PostPerson(there, own);
                    else
                        RefusePosting(there, own, false);
                }
            }
        }
        if (ship_ != nullptr) ship_->ClearCabinHover(cabin);
        HideTipBalloon();
        HideRemark();
        ClearSelection();
    }
    // After a posting attempt ClearSelection has emptied selectedPerson_, so the panel gets the
    // none person with the cabin; after a first click it gets the occupant.
    if (panel_ != nullptr) panel_->ShowPersonAndPost(selectedPerson_, cabin);
}

// The none person stands for an empty list slot. Choosing one while a person and his cabin are
// selected sends him away from that cabin.
void CDeckView::OnPersonChosen(int person) {
    if (selectedPerson_ == kPersonNone) {
        // A cabin chosen earlier without a person is dropped here, so the list pick starts a new
        // selection and is not posted at once.
        selectedCabin_ = kNoDeckCabin;
        if (person != kPersonNone) SelectPerson(person);
    } else if (person != kPersonNone) {
        const int held = Posts().FindPersonSlot(selectedPerson_);
        // The person picked before holds no cabin that could be handed over, so the new choice
        // simply replaces him.
        if (held < 0 || held >= kDeckCabinCount) {
            selectedCabin_ = kNoDeckCabin;
            SelectPerson(person);
        } else {
            // The cabin is vacated before the newcomer is checked, so it stays empty when he is
            // refused.
            Unpost(selectedPerson_, held);
            if (CanPostAt(held, person, true))
                PostPerson(person, held);
            else
                RefusePosting(person, held, true);
            HideTipBalloon();
            HideRemark();
            ClearSelection();
        }
    } else if (selectedCabin_ != kNoDeckCabin) {
        Unpost(selectedPerson_, selectedCabin_);
        ClearSelection();
    }
    if (panel_ != nullptr) panel_->ShowPersonAndPost(selectedPerson_, selectedCabin_);
}

void CDeckView::ChooseFromList() {
    std::vector<int> crew;
    Posts().ListCrewNumbers(kCrewAll, crew);
    if (crew.empty()) {
        GetPresenter().ShowMessage("沒有伙伴！", {});
        return;
    }
    const int person = ChooseListedPerson(crew, kListLayer);
    if (person == kPersonNone) return;
    const int cabin = Posts().FindPersonSlot(person);
    // A person without a deck cabin gets kNoDeckCabin here, since other methods compare with that
    // value and not with a negative slot.
    selectedCabin_ = cabin >= 0 && cabin < kDeckCabinCount ? cabin : kNoDeckCabin;
    SelectPerson(person);
    if (panel_ != nullptr) panel_->ShowPersonAndPost(person, selectedCabin_);
}

}  // namespace nv7::base
