/*
 * Stages the crew melee on the flagship's deck without deciding anything in it. Run prepares the
 * screen and calls Create, which makes the ship view and then the figures; Fight hands the
 * manager's line-up to FightCloseCombat, whose callback animates each pair before the next one is
 * rolled. Line-up and figures share one numbering, so an index from the rules picks the right
 * figure. Detach takes figures, ship and base view down in that order, also after a failed Create.
 */
#include "base_edition/deck/deck_close_combat.h"

#include <array>
#include <string>

#include "core/game_state.h"
#include "core/ring_string.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/fleet/player_fleet_data.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kFightingPose = 18;
constexpr std::array<int, 4> kFightingFrames{2, 3, 4, 5};
constexpr std::array<int, 4> kStrikeFrames{2, 3, 4, 4};
constexpr std::array<int, 4> kFallFrames{2, 3, 6, 7};
constexpr int kFigureDelay = 4;
// One pair takes one beat: 12 frames before the effect and 4 after it in Fight make 16.
constexpr int kFightBeat = 16;
constexpr int kDrawEffect = 3;
constexpr int kHitEffect = 25;
constexpr std::uint32_t kResultLayer = 501;
constexpr ColorRef kMagenta = 0xFF00FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr SRect kWholeScreen{0, 0, platform::kClientWidth, platform::kClientHeight};

}  // namespace

void StepCombatFrames(int n) {
    for (int i = 0; i < n && !IsQuitting(); ++i)
        ViewManager().StepFrame();
}

// --- CDeckCombatShipView ---

void CDeckCombatShipView::DrawCabins() {
    CDeckShipSprite* sprite = GetSprite();
    if (sprite == nullptr || GetShip() == nullptr) return;
    // Cabin rectangles count from the top of the sprite's window, so only the vertical edges are
    // shifted: a top edge of 40 with the window at 16 is drawn at 56.
    const int top = sprite->GetWindow().top;
    // Position 8 is part of the officers' quarters on the smallest decks.
    const int from = GetDeckPictureVariant(*GetShip()) != 0 ? 8 : 9;
    for (int n = from; n < kDeckCabinCount; ++n) {
        const int kind = GetCabinKind(n);
        const CDeckCabinView* cabin = GetCabinView(n);
        if (!IsDeckCabinKind(kind) || cabin == nullptr) continue;
        const SRect& r = cabin->GetRect();
        sprite->DrawPlaceTile(kind, {r.left, r.top + top, r.right, r.bottom + top}, nullptr, false);
    }
}

// --- CBaseDeckCombatAnimeView ---

CBaseDeckCombatAnimeView::~CBaseDeckCombatAnimeView() = default;

int CBaseDeckCombatAnimeView::Create(const SRect& rect, std::uint32_t layer) {
    const int created = CDeckAnimeView::Create(layer);
    if (!created) return 0;
    // Kept in a local pointer until it is created and activated, so that ship_ is either null or a
    // working view, which Detach relies on.
    auto ship = std::make_unique<CDeckCombatShipView>();
    // Without a flagship there is no deck to fight on.
    if (!ship->Create(GetHeroFlagshipNumber(), rect, false, layer, -1, this)) {
        ship->Detach();
        return 0;
    }
    ship->ActivateView();
    ship_ = std::move(ship);
    return created;
}

int CBaseDeckCombatAnimeView::Detach() {
    if (ship_ != nullptr) {
        ship_->DeactivateView();
        ship_->Detach();
        ship_.reset();
    }
    return CDeckAnimeView::Detach();
}

// --- CCloseCombatCharacterManager ---

int CCloseCombatCharacterManager::LineUp(int enemyPerson, bool showEnemyCommander,
                                         std::uint32_t layer) {
    Clear();
    lineUp_ = LineUpCloseCombat(enemyPerson, showEnemyCommander);
    for (std::size_t i = 0; i < lineUp_.figures.size(); ++i) {
        const SCloseCombatFigure& f = lineUp_.figures[i];
        CDeckCharacter* figure = Add(f.figure, f.position, layer);
        // Stops rather than skips: a gap would shift the later figures away from their line-up
        // numbers, which PlaceFigures, PlayStrike and PlayFall use as indices.
        if (figure == nullptr) break;
        if (f.figure == kBystanderPerson && static_cast<int>(i) < lineUp_.ownCount) {
            figure->SetPose(kPoseFright, false);
        } else {
            figure->SetPose(kFightingPose, static_cast<int>(i) >= lineUp_.ownCount);
            figure->SetAnimation(kFigureDelay, kFightingFrames, true);
        }
        // Stays hidden through the zoom, until PlaceFigures has a cabin point for it.
        figure->SetVisible(0);
    }
    return lineUp_.ownCount;
}

void CCloseCombatCharacterManager::PlaceFigures(CBaseDeckShipView& ship) {
    for (int i = 0; i < GetCount(); ++i) {
        CDeckCharacter* figure = GetFigureAt(i);
        if (figure == nullptr) continue;
        SPoint at = ship.GetCabinPoint(GetPosition(i));
        // Opponents share one cabin point and are moved 12 to either side of it: at x 200 the own
        // figure stands at 212 and the enemy at 188.
        at.x += i < lineUp_.ownCount ? 12 : -12;
        at.y += 8;
        figure->MoveTo(at);
        figure->SetVisible(1);
    }
}

// A figure meets at most one opponent, so the fighting frames are not set again afterwards.
void CCloseCombatCharacterManager::PlayStrike(int index) {
    if (CDeckCharacter* figure = GetFigureAt(index)) {
        figure->SetAnimation(kFigureDelay, kStrikeFrames, false);
        figure->SetVisible(1);
    }
}

void CCloseCombatCharacterManager::PlayFall(int index) {
    if (CDeckCharacter* figure = GetFigureAt(index)) {
        figure->SetAnimation(kFigureDelay, kFallFrames, false);
        figure->SetVisible(1);
    }
}

// --- CDeckCloseCombatView ---

CDeckCloseCombatView::~CDeckCloseCombatView() = default;

int CDeckCloseCombatView::Create(std::uint32_t layer) {
    if (!CBaseDeckCombatAnimeView::Create(kWholeScreen, layer)) return 0;
    manager_ = std::make_unique<CCloseCombatCharacterManager>();
    manager_->LineUp(enemyPerson_, showEnemyCommander_, layer + 4);
    GetFrameSprite()->count = 0;
    return 1;
}

SCloseCombatTally CDeckCloseCombatView::Fight() {
    CDeckAnimeFrameSprite* frames = GetFrameSprite();
    // Starts the first pair on a full beat: a count of 20 waits 12 frames for 32, a count of 0
    // does not wait.
    while (!IsQuitting() && frames != nullptr && frames->count % kFightBeat != 0)
        ViewManager().StepFrame();
    // FightCloseCombat does not look at quitting, so after a quit the remaining pairs are still
    // decided while the frame steps return at once, and the tally stays complete.
    return FightCloseCombat(manager_->GetLineUp(), enemyPerson_,
                            [this](int own, int enemy, MeleeOutcome outcome) {
                                if (outcome == MeleeOutcome::Draw) {
                                    manager_->PlayStrike(own);
                                    manager_->PlayStrike(enemy);
                                } else if (outcome == MeleeOutcome::Won) {
                                    manager_->PlayStrike(own);
                                    manager_->PlayFall(enemy);
                                } else {
                                    manager_->PlayStrike(enemy);
                                    manager_->PlayFall(own);
                                }
                                StepCombatFrames(12);
                                GetPresenter().PlayEffect(
                                    outcome == MeleeOutcome::Draw ? kDrawEffect : kHitEffect, 2, 1);
                                StepCombatFrames(4);
                            });
}

void CDeckCloseCombatView::Run(int enemyPerson, bool showEnemyCommander, int& wins, int& losses) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    // Both must be set before Create, which lines the figures up from them.
    enemyPerson_ = enemyPerson;
    showEnemyCommander_ = showEnemyCommander;
    if (Create(kLayer)) {
        CDeckCombatShipView* ship = GetShipView();
        ship->DrawCabins();
        ship->ZoomIn(kWholeScreen);
        ActivateView();
        manager_->PlaceFigures(*ship);
        const SCloseCombatTally tally = Fight();
        wins = tally.wins;
        losses = tally.losses;
        ShowCloseCombatResult(wins, losses);
        DeactivateView();
    } else {
        // No deck to show: the boarders fight all the same, unseen.
        const SCloseCombatTally tally =
            FightCloseCombat(LineUpCloseCombat(enemyPerson, showEnemyCommander), enemyPerson);
        wins = tally.wins;
        losses = tally.losses;
    }
    // Runs after both branches, since a failed Create may have left the base view's part behind;
    // the sprite screen pushed above is popped on either path too.
    Detach();
    display.PopSpriteScreen();
}

int CDeckCloseCombatView::Detach() {
    if (manager_ != nullptr) manager_->DeleteAll();
    manager_.reset();
    return CBaseDeckCombatAnimeView::Detach();
}

void RunDeckCloseCombat(int enemyPerson, bool showEnemyCommander, int& wins, int& losses) {
    wins = 0;
    losses = 0;
    CDeckCloseCombatView view;
    view.Run(enemyPerson, showEnemyCommander, wins, losses);
}

// Draws are not told: 3 wins, 1 loss and 2 draws read 3勝1敗, in the digits of FullWidthNumber.
std::string CloseCombatResultText(int wins, int losses) {
    std::string text(FullWidthNumber(wins));
    text += "勝";
    text += FullWidthNumber(losses);
    text += "敗";
    return text;
}

void ShowCloseCombatResult(int wins, int losses) {
    CSurfaceSprite strip;
    if (!strip.Create({192, 48})) return;
    strip.FillRect(nullptr, strip.ColorToPixel(kMagenta));
    // The key is taken at the corner pixel, so this has to follow the fill and come before the
    // text.
    strip.SetColorKey(strip.MatchColor({0, 0}, -1));
    {
        CSurfaceTextArea text(&strip);
        text.SetFontSize({16, 32});
        text.SetTextColor(kWhite);
        text.BeginDraw();
        text.DrawString({0, 0}, CloseCombatResultText(wins, losses));
        text.EndDraw();
    }
    strip.CModelFlatSprite::Show({224, 0, 416, 48}, kResultLayer);
    // Both ends are drawn: step 0 is at y 0, step 5 at 80 and step 15 at 240, 16 lower each frame.
    for (int step = 0; step <= 15 && !IsQuitting(); ++step) {
        strip.MoveTo(LerpPoint({224, 0}, {224, 240}, step, 15));
        ViewManager().StepFrame();
    }
    StepCombatFrames(15);
    // Begins at 240 again, so the strip rests one frame more before it leaves, reaching y 480 at
    // step 15.
    for (int step = 0; step <= 15 && !IsQuitting(); ++step) {
        strip.MoveTo(LerpPoint({224, 240}, {224, 480}, step, 15));
        ViewManager().StepFrame();
    }
    strip.Release();
    strip.Hide();
}

}  // namespace nv7::base
