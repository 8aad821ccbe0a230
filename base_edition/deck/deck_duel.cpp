/*
 * Stages a duel between two persons on the deck and returns who won. Run builds the view, walks
 * the figures in, lets FightDuel decide the blows and plays each through a callback, then has the
 * closing line spoken and tears everything down. The view owns the panels and the manager; the
 * manager owns the two figures and the damage number, and carries out a blow as a list of steps on
 * whichever figures are attacker and defender. Index 0 is the first fighter and 1 the second
 * throughout, and Create has to come before the walk-in and the blows.
 */
#include "base_edition/deck/deck_duel.h"

#include <algorithm>
#include <array>

#include "base_edition/deck/deck_combat_rules.h"
#include "core/format.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kStancePose = 18;
constexpr int kWalkPose = 19;
constexpr int kStanceWidth = 56;
constexpr int kMoveDelay = 5;
constexpr int kDuelEffect = 8;
// Persons 0 to 23 are called by their first name, from 24 on by the family name.
constexpr int kLastNamedFirstName = 23;
// Speaks the closing line when the speaker chosen from the fleet is the fallen fighter himself.
constexpr int kSpareSailor = 148;
constexpr ColorRef kMagenta = 0xFF00FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr SRect kDuelWindow{16, 32, 480, 464};
constexpr SSize kPanelSize{120, 56};
constexpr SSize kDamageSize{96, 16};

// The result may be null, so code here that reads the record tests it first.
CPerson* PersonOf(int n) {
    return GetPersonTable().GetPersonRecord(n);
}

// The family name; a person known by one name alone (a pirate captain, a keeper) carries it as
// his first and is called by it.
std::string FamilyName(const CPerson& person) {
    std::string name = person.GetLastName();
    return name.empty() ? person.GetFirstName() : name;
}

// First names for the named persons, the family name for everyone else.
std::string CallName(int person) {
    const CPerson* p = PersonOf(person);
    if (p == nullptr) return {};
    return person <= kLastNamedFirstName ? p->GetFirstName() : FamilyName(*p);
}

// A line that names nobody.
void SpeakPlainLine(int speaker, const DuelLines& table) {
    const int id = PickMessageForSpeaker(PersonOf(speaker), table);
    // A negative id means the table has no line for this speaker, and he stays silent.
    if (id < 0) return;
    GetPresenter().TalkMessage(speaker, id, {});
}

// Picks the line as SpeakPlainLine does and passes the name as the message's single argument.
void SpeakLine(int speaker, const DuelLines& table, std::string_view name) {
    const int id = PickMessageForSpeaker(PersonOf(speaker), table);
    if (id < 0) return;
    const MessageArg args[] = {name};
    GetPresenter().TalkMessage(speaker, id, args);
}

// The walk-in start points of the two figures by deck picture.
constexpr std::array<std::array<int, 2>, 9> kWalkStarts{{{344, 100},
                                                         {260, 16},
                                                         {228, 16},
                                                         {260, 100},
                                                         {228, 16},
                                                         {228, 16},
                                                         {260, 100},
                                                         {260, 16},
                                                         {228, 16}}};
// Both figures walk at one height, so only x changes on the way in.
constexpr int kWalkY = 168;

}  // namespace

// --- CSingleCombatCharacter ---

CSingleCombatCharacter::~CSingleCombatCharacter() = default;

// Shows the sprite with an empty rectangle, which gets its size once a surface is chosen. The
// stance is loaded in both facings here because nearly every blow returns to it; other pictures
// are loaded on demand into other_.
void CSingleCombatCharacter::SetFigure(int person, std::uint32_t layer) {
    figure_ = person;
    CModelFlatSprite::Show({0, 0, 0, 0}, layer, nullptr);
    SetRect({0, 0, 0, 0});
    const int picture = DeckFigurePicture(person, kStancePose);
    stance_ = LoadDeckPicture(kDeckFigurePack, picture, false);
    stanceMirrored_ = LoadDeckPicture(kDeckFigurePack, picture, true);
}

// Puts a sheet under the sprite without moving it: the top left corner stays, the width follows
// the pose, and the source goes back to the first cell. The sprite only borrows the surface, so
// one of the three owning members must keep it alive.
void CSingleCombatCharacter::UseSurface(CSurface* surface, int width, int frames) {
    surface_ = surface;
    frameHeight_ = kFigureHeight;
    sheetFrames_ = frames;
    const SRect& at = GetScreenRect();
    SetRect({at.left, at.top, at.left + width, at.top + kFigureHeight});
    SetSourceRect({0, 0, width, kFigureHeight});
}

// Switches between the two loaded pictures and restarts the stance's own animation, which replaces
// whatever frames were playing.
void CSingleCombatCharacter::SetStance(bool mirrored) {
    mirrored_ = mirrored;
    UseSurface(mirrored ? stanceMirrored_.get() : stance_.get(), kStanceWidth,
               GetPoseSheetFrames(kStancePose));
    const SDeckPose& record = GetPoseRecord(kStancePose);
    SetAnimation(record.ticks, record.frames, record.loop);
}

void CSingleCombatCharacter::SetPose(int pose, bool mirrored) {
    mirrored_ = mirrored;
    // Assigning other_ frees the sheet that surface_ may still point at, so UseSurface has to
    // follow before the next frame is drawn.
    other_ = LoadDeckPicture(kDeckFigurePack, DeckFigurePicture(figure_, pose), mirrored);
    UseSurface(other_.get(), GetPoseWidth(pose), GetPoseSheetFrames(pose));
    const SDeckPose& record = GetPoseRecord(pose);
    SetAnimation(record.ticks, record.frames, record.loop);
}

// The cells of a special sheet are square, as wide as kFigureHeight. No animation is started here;
// the caller follows with Play.
void CSingleCombatCharacter::SetSpecialSheet(int picture, int frames, bool mirrored) {
    mirrored_ = mirrored;
    other_ = LoadDeckPicture(kDeckFigurePack, picture, mirrored);
    UseSurface(other_.get(), kFigureHeight, frames);
}

// Runs the listed frames once, without looping, on the sheet now in use, so the sheet must be
// chosen beforehand.
void CSingleCombatCharacter::Play(std::span<const int> frames) {
    SetAnimation(kMoveDelay, frames, false);
}

void CSingleCombatCharacter::Clear() {
    ReleaseAnimation();
    // The borrowed pointer is dropped before the surfaces it may point at are freed.
    surface_ = nullptr;
    stance_.reset();
    stanceMirrored_.reset();
    other_.reset();
}

// --- CDeckDamageSurfaceSprite ---

int CDeckDamageSurfaceSprite::Create(SSize size, std::uint32_t layer) {
    if (!CSurfaceSprite::Create(size)) return 0;
    // The fill must come before the colour key, which is taken from the pixel at (0, 0).
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    CModelFlatSprite::Show({0, 0, size.cx, size.cy}, layer);
    // Stays hidden until the Damage step of a course reveals it.
    SetVisible(0);
    return 1;
}

void CDeckDamageSurfaceSprite::Update() {
    if (!IsShown() || !IsVisible()) return;
    const SRect& at = GetScreenRect();
    // Draws of 0, 1 and 2 give a sideways step of -2, 0 or 2 pixels. Each step starts from the
    // last place, so the number drifts instead of swinging about a fixed point.
    MoveTo({at.left + 2 * Random(3) - 2, at.top - 4});
}

// --- CPersonParamSurfaceSprite ---

int CPersonParamSurfaceSprite::Create(int person, SPoint at, SSize size, std::uint32_t layer) {
    // Set before anything else because Refresh, called at the end, reads the person from here.
    person_ = person;
    if (!CSurfaceSprite::Create(size)) return 0;
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    CModelFlatSprite::Show({at.x, at.y, at.x + size.cx, at.y + size.cy}, layer);
    Refresh();
    return 1;
}

// Redraws the whole panel from the person's present record; the fill wipes the old digits. A
// person without a record leaves the background with no text.
void CPersonParamSurfaceSprite::Refresh() {
    const CPerson* p = PersonOf(person_);
    FillRect(nullptr, ColorToPixel(kMagenta));
    FillMesh(nullptr, 0);
    if (p != nullptr) {
        CSurfaceTextArea text(this);
        text.SetFontSize({6, 12});
        text.SetTextColor(kWhite);
        text.BeginDraw();
        std::array<char, 64> line{};
        text.DrawString({8, 8}, CallName(person_));
        FormatInto(line, "%6s", FullWidthNumber(p->GetLife()));
        text.DrawString({8, 24}, line.data());
        FormatInto(line, "／%6s", FullWidthNumber(p->GetMaxLife()));
        // Six columns of the 6-pixel font starting at 8 end at 8 + 36 = 44, where the slash and
        // the maximum begin.
        text.DrawString({44, 24}, line.data());
        FormatInto(line, "劍術：%s", FullWidthNumber(Swordsmanship(p)));
        text.DrawString({8, 40}, line.data());
        text.EndDraw();
    }
    Invalidate();
}

void CPersonParamSurfaceSprite::Release() {
    CSurfaceSprite::Release();
    Hide();
}

// --- The two figures ---

CSingleCombatCharaManager::~CSingleCombatCharaManager() = default;

// Null for an index other than 0 or 1, and also for a figure not yet created or already destroyed.
CSingleCombatCharacter* CSingleCombatCharaManager::GetFigure(int i) const {
    return i == 0 || i == 1 ? figures_[static_cast<std::size_t>(i)].get() : nullptr;
}

// With kLayer 401 the figures go on layer 405 and the damage number on 412, the layer the panels
// use as well. The result tells only whether the damage sprite could be made.
int CSingleCombatAnimeManager::Create(int first, int second, std::uint32_t layer) {
    const std::array<int, 2> persons{first, second};
    for (std::size_t i = 0; i < 2; ++i) {
        figures_[i] = std::make_unique<CSingleCombatCharacter>();
        figures_[i]->SetFigure(persons[i], layer + 4);
    }
    damage_ = std::make_unique<CDeckDamageSurfaceSprite>();
    return damage_->Create(kDamageSize, layer + 11);
}

// Each pointer is tested, so a call before Create or a second call does nothing.
void CSingleCombatAnimeManager::Destroy() {
    for (auto& figure : figures_) {
        if (figure != nullptr) figure->Clear();
        figure.reset();
    }
    if (damage_ != nullptr) {
        damage_->Release();
        damage_->Hide();
    }
    damage_.reset();
}

// Walks both figures towards each other until their left edges are 24 pixels apart. For picture 0
// the starts are 344 and 100, so g is 122 and the figures end at 344 + 12 - 122 = 234 and 100 +
// 122 - 12 = 210.
void CSingleCombatAnimeManager::WalkIn(int variant) {
    // A picture number outside the table takes the nearest entry instead of reading past it.
    const auto& starts = kWalkStarts[static_cast<std::size_t>(std::clamp(variant, 0, 8))];
    const int g = (starts[0] - starts[1]) / 2;
    const std::array<SPoint, 2> from{SPoint{starts[0], kWalkY}, SPoint{starts[1], kWalkY}};
    const std::array<SPoint, 2> to{SPoint{starts[0] + 12 - g, kWalkY},
                                   SPoint{starts[1] + g - 12, kWalkY}};
    for (std::size_t i = 0; i < 2; ++i) {
        figures_[i]->MoveTo(from[i]);
        figures_[i]->SetPose(kWalkPose, i == 1);
    }
    // 55 frames with a move on every sixth give the tenths 0 to 9 of the way; in picture 0 the
    // first figure goes 11 pixels at a time from 344 to 245.
    for (int frame = 0; frame <= 54 && !IsQuitting(); ++frame) {
        if (frame % 6 == 0)
            for (std::size_t i = 0; i < 2; ++i)
                figures_[i]->MoveTo(LerpPoint(from[i], to[i], frame / 6, 10));
        ViewManager().StepFrame();
    }
    // Makes the last tenth of the way, and also puts the figures in place when quitting cut the
    // walk short.
    for (std::size_t i = 0; i < 2; ++i)
        figures_[i]->MoveTo(to[i]);
}

void CSingleCombatAnimeManager::TakeStance() {
    figures_[0]->SetStance(false);
    figures_[1]->SetStance(true);
}

// Only draws the digits; the sprite is placed and revealed later by the course's Damage step. That
// is why Fight calls this before PlayAttack.
void CSingleCombatAnimeManager::ShowDamage(int amount, bool critical) {
    if (damage_ == nullptr) return;
    // Twelve characters hold the longest 32-bit number, the sign and ten digits, with the
    // terminator.
    std::array<char, 12> text{};
    FormatInto(text, "%d", amount);
    damage_->FillRect(nullptr, damage_->ColorToPixel(kMagenta));
    ScreenEffect().DrawDigits(damage_.get(), text.data(), critical ? 1 : 0, nullptr);
    damage_->Invalidate();
}

// Starts the number at the top of the figure being hit, and must run anew for each blow because
// Update has carried the sprite away since. Figure 0 gets a shift of 28, half the stance width.
void CSingleCombatAnimeManager::PlaceDamage() {
    if (damage_ == nullptr) return;
    const SRect& at = figures_[static_cast<std::size_t>(defender_)]->GetScreenRect();
    damage_->MoveTo({at.left + (defender_ == 0 ? 28 : 0), at.top});
}

void CSingleCombatAnimeManager::MoveFigureBy(int figure, int dx, int dy) {
    CSingleCombatCharacter* f = GetFigure(figure);
    if (f == nullptr) return;
    const SRect& at = f->GetScreenRect();
    f->MoveTo({at.left + dx, at.top + dy});
}

void CSingleCombatAnimeManager::ShoutMove(int person) {
    const int id = ShoutMessageOf(person);
    if (id >= 0) GetPresenter().TalkMessage(person, id, {});
}

// Whatever is not kDuelAttacker gives the defender, kDuelBoth included, so steps that may concern
// both go through the each helper in RunStep.
CSingleCombatCharacter* CSingleCombatAnimeManager::Who(int who) const {
    return GetFigure(who == kDuelAttacker ? attacker_ : defender_);
}

// Carries out one step of a course. Of the cases here only Wait calls StepCombatFrames;
// animations, moves and sounds listed between two waits are thus started together.
void CSingleCombatAnimeManager::RunStep(const SDuelStep& step, bool direction) {
    const auto each = [&](const auto& act) {
        if (step.who == kDuelAttacker || step.who == kDuelBoth) act(attacker_);
        if (step.who == kDuelDefender || step.who == kDuelBoth) act(defender_);
    };
    switch (step.op) {
        case DuelOp::Play:
            each([&](int figure) {
                // Stance value 2 keeps the sheet and facing as they are. With 1, figure 1 gets
                // true != true, so it is drawn unmirrored, and figure 0 is drawn mirrored.
                CSingleCombatCharacter* f = GetFigure(figure);
                // Figure 1 faces the other way; "turned about" faces the other way again.
                if (step.a != 2) f->SetStance((figure == 1) != (step.a == 1));
                // Must follow SetStance, which starts the stance's own animation; the move's
                // frames then take its place.
                f->Play(step.frames);
            });
            break;
        case DuelOp::Sheet: {
            CSingleCombatCharacter* f = Who(kDuelAttacker);
            f->SetSpecialSheet(step.a, step.b, false);
            f->Play(step.frames);
            break;
        }
        case DuelOp::Wait:
            StepCombatFrames(step.a);
            break;
        case DuelOp::Sound:
            GetPresenter().PlayEffect(step.a, 2, 1);
            break;
        case DuelOp::Shout:
            // The figure's GetFigure gives the person number that ShoutMove needs, not the index 0
            // or 1.
            ShoutMove(Who(kDuelAttacker)->GetFigure());
            break;
        case DuelOp::Move: {
            // The direction is true when the second fighter is hit. A turned step of 4 then goes 4
            // pixels left, from the first fighter's side towards the second, and otherwise 4
            // right; unturned steps keep their sign.
            const int dx = step.turned && direction ? -step.a : step.a;
            each([&](int figure) { MoveFigureBy(figure, dx, step.b); });
            break;
        }
        case DuelOp::Hide:
            Who(kDuelAttacker)->SetVisible(0);
            break;
        case DuelOp::Show:
            Who(kDuelAttacker)->SetVisible(1);
            break;
        case DuelOp::Stance:
            Who(step.who)->SetStance(false);
            break;
        case DuelOp::Damage:
            // Placed before it is shown, so that it does not appear for a moment where the last
            // blow left it.
            PlaceDamage();
            if (damage_ != nullptr) damage_->SetVisible(1);
            break;
    }
}

// Plays one blow from start to end. The two indexes are stored first because Who, PlaceDamage and
// RunStep all work from them.
void CSingleCombatAnimeManager::PlayAttack(int move, int attacker, int defender, bool direction,
                                           bool defenderStands) {
    attacker_ = attacker;
    defender_ = defender;
    const SRect& a = Who(kDuelAttacker)->GetScreenRect();
    // Copied as a point because GetScreenRect returns a reference, and the course is about to move
    // the figure.
    const SPoint attackerAt{a.left, a.top};
    const SRect& d = Who(kDuelDefender)->GetScreenRect();
    const SPoint defenderAt{d.left, d.top};
    // Only the ordinary blow can turn into a clash, on draws 0 to 44 of 100; for other moves no
    // random number is drawn.
    const bool clash = move == 0 && Random(100) < 45;
    for (const SDuelStep& step : GetDuelCourse(move, clash)) {
        // Quitting ends the course early, but the number is still hidden and the figures still
        // restored below.
        if (IsQuitting()) break;
        RunStep(step, direction);
    }
    if (damage_ != nullptr) damage_->SetVisible(0);
    // After a deadly blow both figures, not just the fallen one, stay as the course left them.
    if (!defenderStands) return;
    Who(kDuelAttacker)->MoveTo(attackerAt);
    Who(kDuelDefender)->MoveTo(defenderAt);
    // Needed when quitting broke the course between its Hide and Show steps.
    Who(kDuelAttacker)->SetVisible(1);
    figures_[0]->SetStance(false);
    figures_[1]->SetStance(true);
}

// --- CDeckSingleCombatView ---

CDeckSingleCombatView::~CDeckSingleCombatView() = default;

// Returns 0 before building anything when the base view cannot be created; Run then fights the
// duel unseen.
int CDeckSingleCombatView::Create(int first, int second, std::uint32_t layer) {
    if (!CBaseDeckCombatAnimeView::Create(kDuelWindow, layer)) return 0;
    first_ = first;
    second_ = second;
    const std::array<int, 2> persons{first, second};
    for (std::size_t i = 0; i < 2; ++i) {
        panels_[i] = std::make_unique<CPersonParamSurfaceSprite>();
        // The panels wait hidden at the corner until Introduce knows where the figures have come
        // to stand.
        panels_[i]->Create(persons[i], {0, 0}, kPanelSize, layer + 11);
        panels_[i]->SetVisible(0);
    }
    manager_ = std::make_unique<CSingleCombatAnimeManager>();
    manager_->Create(first, second, layer);
    GetFrameSprite()->count = 0;
    const CShip* flagship = GetHeroFlagship();
    // A flagship of size class 0 shifts the ship picture by 30; a larger one, or no flagship,
    // leaves it at 0.
    GetShipView()->SetPictureOffset(flagship != nullptr && flagship->GetSizeClass() == 0 ? 30 : 0);
    GetShipView()->DrawCabins();
    return 1;
}

CPersonParamSurfaceSprite* CDeckSingleCombatView::GetPanel(int i) const {
    return i == 0 || i == 1 ? panels_[static_cast<std::size_t>(i)].get() : nullptr;
}

void CDeckSingleCombatView::Introduce() {
    const CShip* flagship = GetHeroFlagship();
    manager_->WalkIn(flagship != nullptr ? GetDeckPictureVariant(*flagship) : 0);
    manager_->TakeStance();
    GetFrameSprite()->count = 0;
    GetPresenter().PlayEffect(kDuelEffect, 2, 1);
    const CPerson* second = PersonOf(second_);
    const bool common = second != nullptr && GetPersonClass(second_) == 0;
    // A second fighter of person class 0 is challenged by his first name, others by the family
    // name; without a record the name is empty.
    const std::string secondName = second == nullptr ? std::string()
                                   : common          ? second->GetFirstName()
                                                     : FamilyName(*second);
    SpeakLine(first_, kDuelChallengeLines, secondName);
    GetPresenter().PlayEffect(kDuelEffect, 2, 1);
    SpeakPlainLine(second_, kDuelAnswerLines);
    // At least 1, since the loop below divides by it.
    const int beat = std::max(1, GetPoseLength(kStancePose));
    CDeckAnimeFrameSprite* frames = GetFrameSprite();
    // Lets the stance finish its cycle before the panels appear. With a beat of 24 and a count of
    // 50, rising by one a frame, that takes 22 steps; the limit on n ends the wait even if the
    // count stands still.
    for (int n = 0; n < beat && !IsQuitting() && frames->count % beat != 0; ++n)
        ViewManager().StepFrame();
    // Both panels are placed from the first figure. At x = 234 they start at 254 and 114, and the
    // second, 120 wide, ends exactly at x.
    const int x = manager_->GetFigure(0)->GetScreenRect().left;
    panels_[0]->MoveTo({x + 20, 80});
    panels_[1]->MoveTo({x - 120, 80});
    panels_[0]->SetVisible(1);
    panels_[1]->SetVisible(1);
}

// FightDuel decides the blows and calls back for each one, so the playing of a blow holds up the
// next.
int CDeckSingleCombatView::Fight() {
    return FightDuel(first_, second_, [this](const SDuelBlow& blow) {
        const int hit = blow.result == 1 ? 1 : 0;
        const CPerson* hitPerson = PersonOf(hit == 1 ? second_ : first_);
        manager_->ShowDamage(blow.damage, blow.critical);
        // The last argument takes the life read here as what remains after the blow: above zero
        // the figures return to their places.
        manager_->PlayAttack(blow.move, blow.attacker, hit, blow.result == 1,
                             hitPerson != nullptr && hitPerson->GetLife() > 0);
        // Refreshed after the course, so the panel's life drops only once the blow has been seen.
        panels_[static_cast<std::size_t>(hit)]->Refresh();
    });
}

// A fallen second fighter speaks for himself; when the first falls, someone else speaks of him by
// his first name.
void CDeckSingleCombatView::Conclude(int result) {
    if (result == 1) {
        SpeakPlainLine(second_, kDuelSecondFellLines);
        return;
    }
    int speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(1);
    if (speaker == first_) speaker = kSpareSailor;
    const CPerson* fallen = PersonOf(first_);
    const std::string name = fallen != nullptr ? fallen->GetFirstName() : std::string();
    // The person class of the fallen selects the wording, class 0 having lines of its own.
    SpeakLine(speaker,
              GetPersonClass(first_) != 0 ? kDuelFirstFellLines : kDuelFirstFellCommonLines, name);
}

int CDeckSingleCombatView::Run(int first, int second) {
    int result = 1;
    if (Create(first, second, kLayer)) {
        ActivateView();
        Introduce();
        result = Fight();
        GetPresenter().PlayEffect(kDuelEffect, 2, 1);
        Conclude(result);
        DeactivateView();
    } else {
        // No deck to show: the duel is fought all the same, unseen.
        result = FightDuel(first, second);
    }
    // Runs on both paths, so whatever a failed Create left behind is released too.
    Detach();
    GetDisplay().RequestFullRedraw();
    return result;
}

// Lets go of the figures, number and panels before the base view they were shown with is detached.
int CDeckSingleCombatView::Detach() {
    if (manager_ != nullptr) manager_->Destroy();
    manager_.reset();
    for (auto& panel : panels_) {
        if (panel != nullptr) panel->Release();
        panel.reset();
    }
    return CBaseDeckCombatAnimeView::Detach();
}

int RunDeckDuel(int first, int second) {
    CDeckSingleCombatView view;
    return view.Run(first, second);
}

}  // namespace nv7::base
