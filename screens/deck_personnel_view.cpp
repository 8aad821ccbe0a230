/*
 * Runs the screen on which officers are looked up and posted to the flagship's rooms. Run builds
 * everything, lets dissatisfied officers complain, then steps frames until the screen is closed.
 * Button presses and room clicks arrive in OnChildCommand, which changes the posts in the fleet
 * data directly; there is no confirm step. The officer in hand is the pair heldPerson_ and
 * heldSlot_, and AfterPostingCommand brings boxes, buttons and figures in line with it. An officer
 * picked up from a room stays posted there until he is seated elsewhere or dropped.
 */
#include "screens/deck_personnel_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string_view>

#include "core/message_store.h"
#include "core/random.h"
#include "game/management_screens.h"
#include "screens/cabin_best_person_view.h"
#include "screens/deck_posting_rules.h"
#include "screens/posted_remark.h"
#include "screens/screen_colours.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/text/message_codes.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/input_manager.h"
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

namespace nv7 {
namespace {

constexpr std::uint32_t kPopUpLayer = 401;
constexpr int kFaceSide = 48;
constexpr int kModeFaces = 48;
constexpr int kNoPostFaces = 50;
constexpr int kClosePicture = 5;
constexpr int kRatFigure = 53;
constexpr int kRatRemark = 1706;
constexpr int kNoSuchSkill = 94;
constexpr int kCook = 27;
constexpr int kGalley = 15;
constexpr int kCaptainsCabin = 5;
constexpr int kSingleRoom = 12;
constexpr int kRecreationRoom = 16;
// Compared with differences of world ticks: 960 ticks for twenty days makes 48 ticks a day.
constexpr int kTwentyDays = 960;
constexpr int kComplaintFrames = 61;
constexpr int kFirstComplaintLine = 2114;
constexpr int kLastWordLine = 2121;
// Crew list groups.
constexpr int kAllCrew = 15;
constexpr int kUnposted = 10;
constexpr int kWholeCrew = 31;
// Figure actions.
constexpr int kActionStand = 0;
constexpr int kActionComplain = 12;
constexpr int kActionFright = 16;
constexpr int kActionDying = 17;
constexpr int kDyingCondition = 4;
constexpr int kConfusedMood = 5;

constexpr std::array<const char*, 5> kFormationNames{"交易", "戰鬥", "探險", "自訂", "登錄"};
// These are figure numbers, not person numbers; PickComplainers turns them into persons with
// GetFigurePerson.
constexpr std::array<int, 8> kComplainerFigures{18, 17, 25, 14, 23, 9, 34, 37};

CPlayerFleetData& FleetData() {
    return GetFleetTable().GetPlayerFleetData();
}

const CPerson* Record(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

// Null is accepted because callers pass the raw pointer of buttons that may not have been made.
void ShowView(CView* view, bool on) {
    if (view == nullptr) return;
    if (on)
        view->ActivateView();
    else
        view->DeactivateView();
}

// Without a flagship each position reads as having no room, so callers need no check of their own.
int FlagshipKind(int position) {
    const CShip* ship = GetHeroFlagship();
    return ship != nullptr ? ship->GetCabinKind(position) : kNoCabinKind;
}

void Say(int speaker, int id) {
    GetPresenter().TalkMessage(speaker, id, {});
}

// The hero's line for hero 0-6 from a block of seven.
void HeroSays(int first) {
    const int hero = GetGameContext().CurrentHero();
    Say(hero, first + std::clamp(hero, 0, edition::kHeroCount - 1));
}

}  // namespace

// Several kinds share one action: 5, 6, 19 and 20 all give 6, while 12 and 16 give 12, the number
// also used for complaining. Kinds without a case, such as 9 to 11, leave the figure standing with
// action 0.
int ActionForCabinKind(int kind) {
    switch (kind) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 5;
        case 5:
        case 6:
        case 19:
        case 20:
            return 6;
        case 7:
            return 7;
        case 8:
            return 8;
        case 12:
        case 16:
            return 12;
        case 13:
            return 9;
        case 14:
            return 10;
        case 15:
            return 11;
        case 17:
            return 13;
        case 18:
            return 14;
        default:
            return 0;
    }
}

std::vector<int> PlaceDeckRats(const CShipBase& ship) {
    // Each rat is drawn among the rooms of its range; a range without a room gets no rat.
    struct SRange {
        int first, count;
    };
    // First position and count: 4 to 16, 18 to 23 and 25 to 30.
    constexpr std::array<SRange, 3> kRanges{{{4, 13}, {18, 6}, {25, 6}}};
    const int size = std::clamp(ship.GetSizeClass(), 0, 2);
    std::vector<int> rats;
    // The size class is the index of the last range used, so class 0 draws from the first range
    // only and class 2 from all three. A ship therefore gets at most three rats.
    for (int r = 0; r <= size; ++r) {
        const SRange range = kRanges[static_cast<std::size_t>(r)];
        std::vector<int> rooms;
        for (int n = range.first; n < range.first + range.count; ++n)
            if (ship.GetCabinKind(n) != kNoCabinKind) rooms.push_back(n);
        if (rooms.empty()) continue;
        rats.push_back(rooms[static_cast<std::size_t>(Random(static_cast<int>(rooms.size())))]);
    }
    return rats;
}

// ---- the face buttons ----

int CDeckFaceButton::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent,
                            int firstPicture, const char* tip) {
    tip_ = tip;
    // The first picture is the attention face and the next one the plain face, as SetAttention
    // picks them. The mode button thus uses pictures 48 and 49, the button for the unposted 50 and
    // 51.
    faces_[0] = LoadDeckScreenPicture(firstPicture);
    faces_[1] = LoadDeckScreenPicture(firstPicture + 1);
    SetPictures(faces_[0].get(), nullptr);
    return CSurfaceSpriteModelButton::Create(layer, rect, id, parent, true);
}

void CDeckFaceButton::SetAttention(bool on) {
    attention_ = on;
    SetPictures(faces_[on ? 0 : 1].get(), nullptr);
    Redraw();
}

void CDeckFaceButton::OnHover(int entered) {
    CSurfaceSpriteButton::OnHover(entered);
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const SPoint at = GetScreenPosition();
    // The tip hangs from the button's lower edge: a button at y 16 with a side of 48 has it at y
    // 64.
    ShowTipBalloon(tip_, {at.x, at.y + kFaceSide}, 2, kTipColour, kTipLayer, nullptr);
}

void CDeckFaceButton::Release() {
    CSurfaceSpriteModelButton::Release();
    // The button drops its pointers to the faces before the faces are destroyed.
    SetPictures(nullptr, nullptr);
    for (auto& face : faces_)
        face.reset();
}

// ---- the screen ----

CDeckPersonnelView::CDeckPersonnelView() : heldPerson_(edition::kPersonNone) {}

CDeckPersonnelView::~CDeckPersonnelView() {
    ReleaseAll();
}

// Layers rise from the deck at `layer`: boxes, title and buttons one above it, figures and rats
// two, the officer in hand three. On failure it returns 0 and may leave parts behind, which Run
// clears with ReleaseAll.
int CDeckPersonnelView::Create(std::uint32_t layer) {
    layer_ = layer;
    CShip* flagship = GetHeroFlagship();
    if (flagship == nullptr) return 0;
    if (!CView::Create(0, nullptr)) return 0;
    shipView_ = std::make_unique<CDeckShipView>();
    if (!shipView_->Create(*flagship, kDeckPostingMode, layer, this)) {
        shipView_.reset();
        CView::Detach();
        return 0;
    }
    shipView_->SetCellTalk(this);
    for (int n = 0; n < kDeckCellCount; ++n) {
        // Positions without a cabin button keep a null box, so users of GetBox must test for it.
        if (shipView_->GetCabinButton(n) == nullptr) continue;
        auto box = std::make_unique<CCabinBoxSprite>();
        // Boxes start invisible; UpdateCellBoxes shows them once somebody is in hand.
        if (box->Create(DeckCellPoint(n), layer + 1)) box->SetVisible(0);
        boxes_[static_cast<std::size_t>(n)] = std::move(box);
    }
    if (title_.CSurface::Create({96, 32})) {
        title_.FillRect(nullptr, title_.ColorToPixel(kScreenMagenta));
        // The key is taken from a pixel just filled with magenta, so the ground around the letters
        // is transparent. DrawModeTitle must clear with the same colour for this to hold.
        title_.SetColorKey(title_.MatchColor({0, 0}, -1));
        title_.Show({256, 0, 352, 32}, layer + 1);
        DrawModeTitle();
    }
    const std::uint32_t buttons = layer + 1;
    CView* parent = shipView_.get();
    modeButton_ = std::make_unique<CDeckModeButton>();
    if (modeButton_->Create(buttons, {96, 16, 144, 64}, kModeId, parent, kModeFaces, "切換模式"))
        modeButton_->ActivateView();
    listButton_ = std::make_unique<CSurfaceSpriteStringButton>();
    listButton_->Create(buttons, {32, 432, 96, 448}, kListId, parent, "一覽", true);
    for (int i = 0; i < 5; ++i) {
        auto& button = formationButtons_[static_cast<std::size_t>(i)];
        button = std::make_unique<CSurfaceSpriteStringButton>();
        button->Create(buttons, {32 + 80 * i, 432, 96 + 80 * i, 448}, kFirstFormationId + i, parent,
                       kFormationNames[static_cast<std::size_t>(i)], true);
        // A highlight marks one of the first three formations with nothing registered; pressing it
        // posts the crew automatically instead of applying a stored formation.
        if (i < 3 && !FleetData().HasFormation(i)) button->SetHighlight(true);
    }
    noPostButton_ = std::make_unique<CDeckNoPostButton>();
    if (noPostButton_->Create(buttons, {528, 16, 576, 64}, kNoPostId, parent, kNoPostFaces,
                              "未配置"))
        noPostButton_->ActivateView();
    closeButton_ = std::make_unique<CStandardGraphicalButton>();
    if (closeButton_->Create(buttons, {560, 448, 624, 464}, kCloseId, parent, "infobox.nv7",
                             kClosePicture, -1, 0, true))
        closeButton_->ActivateView();
    noPostButton_->SetAttention(HasUnpostedPersons());
    // The list and formation buttons were created without being activated; this call decides which
    // of them the current mode shows.
    UpdateModeButtons();
    FleetData().ListCrewNumbers(kAllCrew, crew_);
    figures_.Create(static_cast<int>(std::min<std::size_t>(crew_.size(), kFigureCount)));
    // Slot i of figures_ stands for crew_[i] as long as the screen is open. CrewIndex, GetFigureOf
    // and UpdateFigures rely on that, so crew_ must not be reordered afterwards.
    for (int i = 0; i < figures_.GetCount(); ++i)
        figures_.SetSlot(i, GetPersonFigure(crew_[static_cast<std::size_t>(i)]), layer + 2);
    if (FleetData().GetSeaEvent() == kSeaEventRats) PlaceRats(layer + 2);
    shipView_->ActivateView();
    return 1;
}

// Needs a flagship, which Create has already checked. The rooms are drawn at random, so the rats
// may sit elsewhere the next time the screen opens.
void CDeckPersonnelView::PlaceRats(std::uint32_t layer) {
    const std::vector<int> rats = PlaceDeckRats(*GetHeroFlagship());
    ratCount_ = static_cast<int>(std::min<std::size_t>(rats.size(), kMaxRats));
    for (int i = 0; i < ratCount_; ++i) {
        const int position = rats[static_cast<std::size_t>(i)];
        ratPositions_[static_cast<std::size_t>(i)] = position;
        auto rat = std::make_unique<CCharacter>();
        rat->SetFigure(kRatFigure, layer);
        const SPoint at = DeckCellPoint(position);
        rat->ShowAt({at.x, at.y + 24});
        ratFigures_[static_cast<std::size_t>(i)] = std::move(rat);
    }
}

int CDeckPersonnelView::Run(std::uint32_t layer) {
    if (!Create(layer)) {
        ReleaseAll();
        return 0;
    }
    UpdateFigures();
    ActivateView();
    ReviewPostings();
    // The review may have put complaining actions on some figures; this second pass returns them
    // to the action of their room.
    UpdateFigures();
    CViewManager& manager = ViewManager();
    // The loop also ends when the game leaves the playing state, so an outside change of state
    // cannot leave the screen waiting for its close button.
    while (!closed_ && GetGameContext().GetGameState() == GameState::Playing) {
        manager.StepFrame();
        if (IsQuitting()) break;
        const SPoint pointer{InputManager().x, InputManager().y};
        // The figure follows the pointer only when it has moved. Otherwise a resting mouse would
        // pull it back each frame from the spot where NavigateFocus or TakeHeldFigure put it.
        if (heldFigure_ && !(pointer == lastPointer_))
            heldFigure_->ShowAt({pointer.x - 32, pointer.y - 32});
        lastPointer_ = pointer;
    }
    DeactivateView();
    Detach();
    return 1;
}

// ---- answers for the ship view ----

bool CDeckPersonnelView::HasUnpostedPersons() const {
    std::vector<int> persons;
    return FleetData().ListCrewNumbers(kUnposted, persons) > 0;
}

// In the normal talk mode nobody counts as a complainer, whatever the list holds, so talkMode_ has
// to be set before this is asked.
bool CDeckPersonnelView::IsComplainer(int person) const {
    return talkMode_ != kTalkNormal &&
           std::find(complainers_.begin(), complainers_.end(), person) != complainers_.end();
}

bool CDeckPersonnelView::HasRat(int position) const {
    for (int i = 0; i < ratCount_; ++i)
        if (ratPositions_[static_cast<std::size_t>(i)] == position) return true;
    return false;
}

std::string CDeckPersonnelView::CellRemark(int position, int person) {
    // Once the complaints have been shown, only the complainers keep that tone; the others go back
    // to their normal remarks. While they are being shown the mode applies unchanged to everyone.
    const int mode =
        talkMode_ == kTalkAfterComplaints && !IsComplainer(person) ? kTalkNormal : talkMode_;
    // A rat in the room takes precedence over anything the officer would say.
    const char* text = HasRat(position) ? GetMessageText(kRatRemark) : PostedRemark(person, mode);
    if (text == nullptr || *text == '\0') return {};
    char expanded[1024];
    ExpandMessageCodes(expanded, sizeof expanded, text, Record(person));
    return expanded;
}

// ---- buttons and figures ----

CSurfaceSpriteStringButton* CDeckPersonnelView::GetFormationButton(int n) const {
    if (n < 0 || n >= static_cast<int>(formationButtons_.size())) return nullptr;
    return formationButtons_[static_cast<std::size_t>(n)].get();
}

CCabinBoxSprite* CDeckPersonnelView::GetBox(int position) const {
    if (position < 0 || position >= kDeckCellCount) return nullptr;
    return boxes_[static_cast<std::size_t>(position)].get();
}

// The result is also the figure slot of that person; -1 means he was not in the crew when the
// screen opened.
int CDeckPersonnelView::CrewIndex(int person) const {
    const auto at = std::find(crew_.begin(), crew_.end(), person);
    return at != crew_.end() ? static_cast<int>(at - crew_.begin()) : -1;
}

CCharacter* CDeckPersonnelView::GetFigureOf(int person) {
    const int i = CrewIndex(person);
    return i >= 0 ? figures_.GetSlot(i) : nullptr;
}

SPoint CDeckPersonnelView::FigurePoint(int position) const {
    const SPoint at = DeckCellPoint(position);
    return {at.x, at.y + 8};
}

// The first three buttons stay in view even with nothing registered, because automatic posting
// stands in for them. The fourth has no such substitute and appears only when its formation
// exists; the fifth registers one.
void CDeckPersonnelView::ShowFormationButtons() {
    for (int i = 0; i < 5; ++i)
        ShowView(GetFormationButton(i), i != 3 || FleetData().HasFormation(3));
}

void CDeckPersonnelView::UpdateModeButtons() {
    if (postingMode_) {
        // With an officer in hand the formation buttons go away, and OnChildCommand ignores them
        // while they are not shown. A formation can thus not rearrange the posts under an officer
        // who is being moved.
        if (heldPerson_ == edition::kPersonNone)
            ShowFormationButtons();
        else
            for (auto& button : formationButtons_)
                ShowView(button.get(), false);
        ShowView(listButton_.get(), false);
        ShowView(noPostButton_.get(), true);
    } else {
        for (auto& button : formationButtons_)
            ShowView(button.get(), false);
        ShowView(listButton_.get(), true);
        ShowView(noPostButton_.get(), false);
    }
}

void CDeckPersonnelView::DrawModeTitle() {
    if (!title_.IsCreated()) return;
    title_.FillRect(nullptr, title_.ColorToPixel(kScreenMagenta));
    CSurfaceTextArea text(&title_);
    text.BeginDraw();
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({8, 10}, postingMode_ ? "人事配置模式" : "人物情報模式");
    text.EndDraw();
    title_.Invalidate();
}

// Marks the rooms that would take the officer in hand. The tests include the two that a click
// applies, CanBePostedTo and CanSeat, so a change to the rules of seating has to be made in both
// places.
void CDeckPersonnelView::UpdateCellBoxes() {
    for (auto& box : boxes_)
        if (box) box->SetVisible(0);
    const CPerson* held = Record(heldPerson_);
    if (held == nullptr) return;
    for (int n = 0; n < kDeckCellCount; ++n) {
        CCabinBoxSprite* box = GetBox(n);
        const int kind = FlagshipKind(n);
        if (box != nullptr && IsStaffedCabinKind(kind) && CanBePostedTo(*held, kind) &&
            FleetData().CanSeat(n, heldPerson_))
            box->SetVisible(1);
    }
}

void CDeckPersonnelView::UpdateFigures() {
    const CPlayerFleetData& data = FleetData();
    for (std::size_t i = 0; i < crew_.size() && static_cast<int>(i) < figures_.GetCount(); ++i) {
        const int person = crew_[i];
        CCharacter* figure = figures_.GetSlot(static_cast<int>(i));
        // The officer in hand is drawn by heldFigure_; showing his own figure as well would put
        // him on the deck twice.
        if (figure == nullptr || person == heldPerson_) continue;
        const int slot = data.FindPersonSlot(person);
        const CPerson* record = Record(person);
        if (slot == kNoPostSlot || record == nullptr) {
            // Made invisible, never taken off the sprite screen: ShowAt brings it back once
            // he is seated again.
            figure->SetVisible(0);
            continue;
        }
        figure->ShowAt(FigurePoint(slot));
        int action = ActionForCabinKind(FlagshipKind(slot));
        // A dying officer lies so wherever he is posted; next comes fright, from confusion or a
        // rat in his room, and only then the action of the room.
        if (record->GetCondition() == kDyingCondition)
            action = kActionDying;
        else if (record->GetMood() == kConfusedMood || HasRat(slot))
            action = kActionFright;
        if (figure->GetAction() != action) figure->SetAction(action);
    }
}

// Called after each posting command while somebody is in hand, so it must also cope with an
// officer who is already held. The figure starts where his own figure stood, or at the last
// pointer position if that one is already invisible. A focused cabin overrides both.
void CDeckPersonnelView::TakeHeldFigure() {
    CCharacter* own = GetFigureOf(heldPerson_);
    SPoint at = lastPointer_;
    if (own != nullptr && own->IsShown() && own->IsVisible()) {
        const SRect r = own->GetScreenRect();
        at = {r.left, r.top};
    }
    // His own figure waits invisible for him to be seated again.
    if (own != nullptr) own->SetVisible(0);
    if (!heldFigure_) heldFigure_ = std::make_unique<CCharacter>();
    heldFigure_->SetFigure(GetPersonFigure(heldPerson_), layer_ + 3);
    heldFigure_->SetAction(kActionStand);
    if (CDeckCabinButton* focused = shipView_->GetFocusedCabinButton())
        at = FigurePoint(focused->GetCabinPosition());
    heldFigure_->ShowAt(at);
}

void CDeckPersonnelView::ReleaseHeldFigure() {
    if (!heldFigure_) return;
    heldFigure_->Hide();
    heldFigure_.reset();
}

// Expects heldPerson_ to be settled. The figures come last, since TakeHeldFigure hides the held
// officer's own figure and UpdateFigures then leaves it alone.
void CDeckPersonnelView::AfterPostingCommand() {
    UpdateCellBoxes();
    UpdateModeButtons();
    if (heldPerson_ != edition::kPersonNone)
        TakeHeldFigure();
    else
        ReleaseHeldFigure();
    UpdateFigures();
}

// Draws its own eight frames and returns only when the figure has arrived. Dividing by 7 makes the
// first frame the start and the last exactly the target: from x 100 to 170 it passes 100, 110, 120
// and so on to 170.
void CDeckPersonnelView::MoveFigureSmoothly(CCharacter& figure, SPoint target) {
    const SRect r = figure.GetScreenRect();
    const SPoint from{r.left, r.top};
    for (int i = 0; i < 8; ++i) {
        figure.ShowAt({from.x + (target.x - from.x) * i / 7, from.y + (target.y - from.y) * i / 7});
        GetDisplay().DisplayFrame();
    }
}

// ---- posting ----

void CDeckPersonnelView::RefuseSeat(int person, int kind) {
    if (kind == kCaptainsCabin) {
        const std::string name = GetPersonTable().GetPlayerPerson().GetFirstName();
        const MessageArg args[] = {name};
        GetPresenter().ShowMessage("艦長室只能配置%s。", args);
        return;
    }
    // Persons without a line of their own are refused in silence; the officer stays in hand either
    // way.
    int line = -1;
    switch (person) {
        case 15:
            line = 1717;
            break;
        case 20:
            line = 1715;
            break;
        case kCook:
            line = IsCookAboard() ? 1584 : 1585;
            break;
        case 28:
            line = 1716;
            break;
        case 32:
            line = 1718;
            break;
        case 33:
            line = 1719;
            break;
        case 34:
            line = 1720;
            break;
        case 38:
            line = 1721;
            break;
        default:
            break;
    }
    if (line >= 0) Say(person, line);
}

void CDeckPersonnelView::SeatHeldPerson(int position, int kind) {
    CPlayerFleetData& data = FleetData();
    const int held = heldPerson_;
    // A refusal here names the skill belonging to the room and changes nothing, so the officer
    // remains in hand for another try.
    if (!data.CanSeat(position, held)) {
        const SCabinKind* record = GetCabinKind(kind);
        const MessageArg args[] = {
            std::string(record != nullptr ? GetSkillName(record->skill) : std::string_view())};
        GetPresenter().ShowMessageId(kNoSuchSkill, args);
        return;
    }
    if (held == kCook) Say(kCook, kind == kGalley ? 1582 : 1583);
    // After an exchange heldSlot_ is a room that now belongs to somebody else, hence the check. If
    // A from room 3 replaces B in room 5, B is in hand with slot 5; seating B in room 7 must not
    // clear room 5, where A sits.
    if (heldSlot_ != kNoSlot && data.GetPostPerson(heldSlot_) == held) data.ClearPost(heldSlot_);
    // Read after the old post is cleared and before the new one is written. An officer put back
    // into his own room then finds it empty and leaves the hand; read earlier, he would displace
    // himself and stay in it.
    const int displaced = data.GetPostPerson(position);
    data.SetPostPerson(position, held);
    // An exchange: the officer who sat there is now in hand.
    heldPerson_ = displaced;
    heldSlot_ = position;
    // The old held figure goes so that TakeHeldFigure can start a new one for the displaced
    // officer from the room he was sitting in.
    if (held != displaced && heldFigure_) ReleaseHeldFigure();
}

void CDeckPersonnelView::OnCellClicked(int position) {
    const int kind = FlagshipKind(position);
    CPlayerFleetData& data = FleetData();
    if (heldPerson_ == edition::kPersonNone) {
        // Picking up only notes the person and his room. The post itself is left in place, which
        // is what lets OnCancel put him back without writing anything.
        heldPerson_ = data.GetPostPerson(position);
        heldSlot_ = position;
        if (heldPerson_ == edition::kPersonNone) {
            // An empty room offers a choice of persons instead. The one chosen is seated at once
            // without passing through the hand, and his former post is cleared first so that he
            // does not hold two.
            const int chosen = CCabinBestPersonView::Run(kind, HasRat(position), kPopUpLayer);
            if (chosen != edition::kPersonNone) {
                const int own = data.FindPersonSlot(chosen);
                if (own != kNoPostSlot) data.ClearPost(own);
                data.SetPostPerson(position, chosen);
            }
        }
    } else if (const CPerson* held = Record(heldPerson_); held != nullptr) {
        if (CanBePostedTo(*held, kind))
            SeatHeldPerson(position, kind);
        else
            RefuseSeat(heldPerson_, kind);
    }
    // Keeps the pair consistent: with nobody in hand there is no slot either.
    if (heldPerson_ == edition::kPersonNone) heldSlot_ = kNoSlot;
    UpdateFigures();
    noPostButton_->SetAttention(HasUnpostedPersons());
}

void CDeckPersonnelView::PickUnpostedPerson() {
    std::vector<int> persons;
    if (FleetData().ListCrewNumbers(kUnposted, persons) == 0) {
        GetPresenter().ShowMessage("沒有未配置的人物！", {});
        return;
    }
    heldPerson_ = GetManagementScreens().ChoosePerson(persons, 1, true, kPopUpLayer);
    // Any answer that was not on the list offered counts as nobody chosen.
    if (std::find(persons.begin(), persons.end(), heldPerson_) == persons.end())
        heldPerson_ = edition::kPersonNone;
    heldSlot_ = kNoSlot;
}

// Leaves the officer in hand without a post. One picked up from a room loses it here; one
// displaced by an exchange has already lost his, and the newcomer's post is not touched.
void CDeckPersonnelView::DropHeldPerson() {
    CPlayerFleetData& data = FleetData();
    if (heldSlot_ != kNoSlot && data.GetPostPerson(heldSlot_) == heldPerson_)
        data.ClearPost(heldSlot_);
    heldPerson_ = edition::kPersonNone;
    heldSlot_ = kNoSlot;
    noPostButton_->SetAttention(HasUnpostedPersons());
}

void CDeckPersonnelView::RegisterFormation() {
    static constexpr std::array<std::string_view, 5> kMenu{"交易", "戰鬥", "探險", "自訂", "取消"};
    const int n = GetPresenter().RunStringMenu(kMenu);
    // The first four entries are formations 0 to 3; the fifth cancels, as does a negative answer.
    if (n < 0 || n > 3) return;
    CPlayerFleetData& data = FleetData();
    // Read before saving, because saving can also remove a formation. If none is stored
    // afterwards, this tells a removal from an attempt that had nothing to register.
    const bool existed = data.HasFormation(n);
    data.SaveFormation(n);
    const MessageArg args[] = {std::string(kMenu[static_cast<std::size_t>(n)])};
    CSurfaceSpriteStringButton* button = GetFormationButton(n);
    if (data.HasFormation(n)) {
        GetPresenter().ShowMessage("向%s登錄了。", args);
        if (n == 3)
            ShowView(button, true);
        else if (button != nullptr)
            button->SetHighlight(false);
        return;
    }
    if (existed)
        GetPresenter().ShowMessage("解除了%s的登錄。", args);
    else
        GetPresenter().ShowMessage("誰也沒有配置，\n所以無法登錄。", {});
    if (n == 3)
        ShowView(button, false);
    else if (button != nullptr)
        button->SetHighlight(true);
}

// ---- complaints ----

void CDeckPersonnelView::ReviewPostings() {
    CPlayerFleetData& data = FleetData();
    const std::uint32_t now = GetWorld().GetTickCount();
    const std::int32_t departure = data.GetDepartureTick();
    // In port there is no voyage to complain about.
    if (departure >= 0 && now - data.GetPostingReviewTick() >= kTwentyDays &&
        now - static_cast<std::uint32_t>(departure) >= kTwentyDays)
        PickComplainers();
    // The tick moves at each opening, not just when somebody complains, so the waiting time runs
    // from the last visit. A visit at tick 1000 and another at 1900 put the next complaints at
    // 2860 or later.
    data.SetPostingReviewTickNow();
    if (complainers_.empty()) return;
    // The mode must change before ShowComplainers, whose IsComplainer test would otherwise reject
    // everyone. The later mode stays on until the screen closes.
    talkMode_ = kTalkComplaintShow;
    ShowComplainers();
    talkMode_ = kTalkAfterComplaints;
}

void CDeckPersonnelView::PickComplainers() {
    const CPlayerFleetData& data = FleetData();
    complainers_.clear();
    for (const int figure : kComplainerFigures) {
        const int person = GetFigurePerson(figure);
        const CPerson* record = Record(person);
        // A figure that stands for nobody has no complaint.
        if (record == nullptr) continue;
        const int slot = data.FindPersonSlot(person);
        // Each posted candidate has one chance in three, since only a draw of 0 goes on. The
        // unposted are passed over before a number is drawn.
        if (slot == kNoPostSlot || Random(3) != 0) continue;
        const int kind = FlagshipKind(slot);
        // The dying do not complain, nor do officers in a single room or the recreation room.
        if (record->GetCondition() >= kDyingCondition || kind == kSingleRoom ||
            kind == kRecreationRoom || kind == kNoCabinKind)
            continue;
        if (CCharacter* own = GetFigureOf(person)) own->SetAction(kActionComplain);
        complainers_.push_back(person);
    }
}

void CDeckPersonnelView::ShowComplainers() {
    HeroSays(kFirstComplaintLine);
    WaitInputRelease();
    CSelectSurfaceSprite frame;
    // Without the frame the round ends here, before the hero's closing line.
    if (!frame.Create(DeckCellRect(0), 5)) return;
    const CPlayerFleetData& data = FleetData();
    // Goes by room rather than by the list, so the frame moves over the deck in position order.
    for (int n = 0; n < kDeckCellCount; ++n) {
        const int person = data.GetPostPerson(n);
        if (!IsComplainer(person)) continue;
        CDeckCabinButton* cell = shipView_->GetCabinButton(n);
        if (cell == nullptr) continue;
        frame.MoveTo(DeckCellPoint(n));
        // A hover is played on the cell although the pointer is elsewhere; the balloons are taken
        // down again after the wait.
        cell->OnHover(1);
        {
            // Input is held back for 61 frames per complainer, then released before the next cell.
            SuspendDispatch hold;
            for (int f = 0; f < kComplaintFrames; ++f)
                ViewManager().StepFrame();
        }
        HideTipBalloon();
        HideSpeechBalloon();
    }
    frame.Release();
    HeroSays(kLastWordLine);
}

// ---- commands ----

int CDeckPersonnelView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    // Taken once on entry, since the branches below change heldPerson_.
    const bool nobodyHeld = heldPerson_ == edition::kPersonNone;
    if (id == kCloseId) {
        // Ends the loop in Run. The return skips the posting update, and an officer picked up from
        // a room is still posted there.
        closed_ = true;
        EndModal(kCloseId);
        return 1;
    }
    if (id == kNoPostId) {
        if (nobodyHeld) {
            PickUnpostedPerson();
        } else {
            ReleaseHeldFigure();
            DropHeldPerson();
        }
    } else if (id == kModeId) {
        // The mode cannot be switched with an officer in hand, so he is never stranded in the
        // information mode, where rooms do not accept him.
        if (nobodyHeld) {
            postingMode_ = !postingMode_;
            modeButton_->SetAttention(postingMode_);
            DrawModeTitle();
            UpdateModeButtons();
        }
    } else if (id >= kFirstFormationId && id < kRegisterId) {
        CSurfaceSpriteStringButton* button = GetFormationButton(id - kFirstFormationId);
        if (button == nullptr || !button->IsShown()) return 1;
        const int n = id - kFirstFormationId;
        if (n < 3 && !FleetData().HasFormation(n))
            AutoPost(static_cast<DeckFormation>(n));
        else
            FleetData().ApplyFormation(n);
        UpdateFigures();
        noPostButton_->SetAttention(HasUnpostedPersons());
        // The balloons may speak for officers who have just been moved.
        HideTipBalloon();
        HideSpeechBalloon();
    } else if (id == kRegisterId) {
        if (GetFormationButton(4) != nullptr && GetFormationButton(4)->IsShown())
            RegisterFormation();
    } else if (id == kListId) {
        if (listButton_ && listButton_->IsShown()) {
            std::vector<int> persons;
            if (FleetData().ListCrewNumbers(kWholeCrew, persons) > 0)
                GetManagementScreens().ShowPersonList(persons, kPopUpLayer);
        }
    } else if (id >= kFirstCabinButtonId && id < kFirstCabinButtonId + kDeckCellCount) {
        const int position = id - kFirstCabinButtonId;
        if (postingMode_) {
            OnCellClicked(position);
            CDeckCabinButton* cell = shipView_->GetCabinButton(position);
            // The hover is repeated because the click may have changed who sits under the pointer.
            if (cell != nullptr && cell->IsHovered()) cell->OnHover(1);
        } else if (const int person = FleetData().GetPostPerson(position);
                   person != edition::kPersonNone) {
            GetManagementScreens().ShowPersonEquipment(person, kPopUpLayer);
        }
    }
    // Tests the mode after the command, so switching into posting mode is covered too. Switching
    // out needs nothing here: nobody is in hand then, and the boxes are already hidden.
    if (postingMode_) AfterPostingCommand();
    return 1;
}

CView* CDeckPersonnelView::GetCancelView() {
    return closeButton_ && closeButton_->IsShown() ? closeButton_.get() : nullptr;
}

// With an officer in hand, cancelling lets go of him instead of closing the screen.
int CDeckPersonnelView::OnCancel() {
    if (heldPerson_ == edition::kPersonNone) return CView::OnCancel();
    CPlayerFleetData& data = FleetData();
    CCharacter* figure = heldFigure_.get();
    if (heldSlot_ != kNoSlot && data.GetPostPerson(heldSlot_) == heldPerson_) {
        // Picked up and let go: he glides back into his room and stays posted.
        if (figure != nullptr) MoveFigureSmoothly(*figure, FigurePoint(heldSlot_));
        heldPerson_ = edition::kPersonNone;
        heldSlot_ = kNoSlot;
    } else {
        // He has no room to return to, either because he was picked from the unposted or because
        // an exchange cost him his. He glides to the button for the unposted and is dropped there.
        if (figure != nullptr && noPostButton_) {
            const SPoint at = noPostButton_->GetScreenPosition();
            MoveFigureSmoothly(*figure, at);
        }
        DropHeldPerson();
    }
    ReleaseHeldFigure();
    AfterPostingCommand();
    WaitInputRelease();
    return 1;
}

int CDeckPersonnelView::OnShortcut(int n) {
    CSurfaceSpriteStringButton* button = GetFormationButton(n);
    // Shortcuts work only for buttons in view, the same condition OnChildCommand sets for a press;
    // otherwise 0 is returned and nothing happens.
    if (n < 0 || n > 4 || button == nullptr || !button->IsShown()) return 0;
    WaitInputRelease();
    OnChildCommand(button, kFirstFormationId + n, ShortcutTrigger());
    return 1;
}

// Lets the officer in hand follow the focus when the screen is steered without the pointer. He
// stands in a focused room or over the mode or unposted button; with any other focus he is made
// invisible until ShowAt brings him back.
int CDeckPersonnelView::NavigateFocus(std::uint32_t buttons) {
    const int moved = NavigateByOrder(buttons);
    if (!heldFigure_ || !shipView_) return moved;
    CView* focus = shipView_->GetFocusChild();
    if (auto* cell = dynamic_cast<CDeckCabinButton*>(focus)) {
        heldFigure_->ShowAt(FigurePoint(cell->GetCabinPosition()));
    } else if (focus != nullptr && (focus == modeButton_.get() || focus == noPostButton_.get())) {
        const SPoint at = focus->GetScreenPosition();
        heldFigure_->ShowAt({at.x - 4, at.y - 4});
    } else {
        heldFigure_->SetVisible(0);
    }
    return moved;
}

// Reached from a failed Create, from Detach and from the destructor, so it runs more than once and
// each step has to accept parts that are already gone or were never made.
void CDeckPersonnelView::ReleaseAll() {
    HideTipBalloon();
    HideSpeechBalloon();
    ReleaseHeldFigure();
    for (auto& rat : ratFigures_) {
        if (rat) rat->Hide();
        rat.reset();
    }
    ratCount_ = 0;
    figures_.DeleteAll();
    for (auto& box : boxes_) {
        if (box) box->Hide();
        box.reset();
    }
    title_.Hide();
    title_.CSurface::Release();
    // The buttons leave the deck before the deck goes.
    for (auto& button : formationButtons_) {
        if (button) button->Release();
        button.reset();
    }
    for (CSurfaceSpriteModelButton* button :
         {static_cast<CSurfaceSpriteModelButton*>(listButton_.get()),
          static_cast<CSurfaceSpriteModelButton*>(noPostButton_.get()),
          static_cast<CSurfaceSpriteModelButton*>(modeButton_.get()),
          static_cast<CSurfaceSpriteModelButton*>(closeButton_.get())})
        if (button != nullptr) button->Release();
    listButton_.reset();
    noPostButton_.reset();
    modeButton_.reset();
    closeButton_.reset();
    if (shipView_) shipView_->Release();
    shipView_.reset();
}

int CDeckPersonnelView::Detach() {
    ReleaseAll();
    return CView::Detach();
}

void RunDeckPersonnelView() {
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    {
        // The block destroys the view, and with it the sprites it still owns, before the sprite
        // screen is popped.
        CDeckPersonnelView view;
        view.Run(1);
    }
    GetDisplay().PopSpriteScreen();
}

}  // namespace nv7

#endif
