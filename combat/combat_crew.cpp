/*
 * Runs a shipboard melee as a row of one-on-one bouts between the hero's crew and a commander's
 * sailors. Setup gathers and shuffles the crew, places the paired figures and hides the
 * commander's place among the sailors. Each bout may open with talk that shifts morale, is then
 * decided from skill and the current morale, and feeds its result back into morale and the winning
 * streak that steers the next talk. Afterwards the score is shown, and a crew member who won at
 * the commander's place may challenge the commander. The tallies and the challenger form the
 * result.
 */
#include "combat/combat_crew.h"

#include <algorithm>

#include "core/message_store.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kSailorFigure = 49;
constexpr SSize kScoreSize{192, 32};

CPerson* PersonRecord(int n) {
    return GetPersonTable().GetPersonRecord(n);
}

int Swordsmanship(int person) {
    const CPerson* record = PersonRecord(person);
    // A person without a record fights with skill 0.
    return record != nullptr ? record->GetSkill(5) : 0;
}

}  // namespace

// --- CCombatCrew ------------------------------------------------------------------------------

CCombatCrew::~CCombatCrew() {
    CCombatCrew::Detach();
}

int CCombatCrew::Detach() {
    // The balloon is hidden while its timer object still exists. The win counts and challenger_
    // are left alone here, which lets Run read them after detaching.
    if (balloonTimer_) {
        balloonTimer_->HideBalloon();
        balloonTimer_.reset();
    }
    for (auto& marker : markers_)
        marker.reset();
    markerCount_ = 0;
    figures_.DeleteAll();
    screen_.reset();
    return CView::Detach();
}

int CCombatCrew::GatherCrew(MeleeCrew& gathered, int commander, bool lineUp) {
    crewCount_ = GatherMeleeCrew(gathered);
    // Too small a crew stops before any view is created, and the caller sees 0.
    if (crewCount_ < kMinMeleeCrew) {
        crewCount_ = 0;
        return 0;
    }
    CreateScreen(commander, lineUp);
    return 1;
}

void CCombatCrew::CreateScreen(int commander, bool lineUp) {
    commanderNumber_ = commander;
    commander_ = PersonRecord(commander);
    challenger_ = NoPerson();
    CView::Create(-1, nullptr);
    screen_ = std::make_unique<CCombatCrewScreen>();
    screen_->Create(commander, lineUp);
    // The first half of the slots holds the player's figures and the second half their opponents:
    // with a crew of 5, bout 2 pairs slots 2 and 7.
    figures_.Create(2 * crewCount_);
    balloonTimer_ = std::make_unique<CCombatCrewSylphid>();
}

int CCombatCrew::GetPerson(int slot) const {
    return slot >= 0 && slot < kMeleeSlotCount ? persons_[static_cast<std::size_t>(slot)]
                                               : NoPerson();
}

CWinMarkerSprite* CCombatCrew::GetMarker(int i) const {
    return i >= 0 && i < markerCount_ ? markers_[static_cast<std::size_t>(i)].get() : nullptr;
}

int CCombatCrew::FightBout(int slot) {
    // Enemy strength is the same for each bout, while both morale values are read at this moment,
    // so talk and earlier results count. The last argument marks the bout at the commander's
    // place.
    return DecideBout(Swordsmanship(GetPerson(slot)), ownMorale_, enemyStrength_, enemyMorale_,
                      slot == commanderSlot_);
}

int CCombatCrew::AddMorale(int side, int change) {
    int& morale = side == kPlayerSide ? ownMorale_ : enemyMorale_;
    // The sum is formed in a wider type so it can't overflow before it is clamped.
    morale = ClampMorale(static_cast<long long>(morale) + change);
    return morale;
}

int CCombatCrew::AddWinMarker(int side, SPoint start) {
    if (markerCount_ >= kMeleeSlotCount) return markerCount_;
    // The marker flies to the tally place numbered by the wins so far, so the first win goes to
    // place 0. This must therefore run before the win is counted, as Win does.
    const int before = side == kPlayerSide ? ownWins_ : enemyWins_;
    auto marker = std::make_unique<CWinMarkerSprite>();
    marker->Create(side == kPlayerSide, start, GetWinTallyPosition(side, before));
    markers_[static_cast<std::size_t>(markerCount_)] = std::move(marker);
    return ++markerCount_;
}

void CCombatCrew::Win(int side, SPoint markerStart) {
    AddWinMarker(side, markerStart);
    if (side == kPlayerSide) {
        ++ownWins_;
    } else {
        ++enemyWins_;
    }
}

void CCombatCrew::ShowScore() {
    // Winning all bouts replaces the score with a banner of its own; a single draw or loss leads
    // to the score below.
    if (ownWins_ == crewCount_) {
        PlayCombatEffect(7);
        ShowDroppingBanner(480, kCombatBannerLayer);
        return;
    }
    CSurfaceSprite banner;
    if (banner.Create(kScoreSize)) {
        const std::uint32_t key = banner.ColorToPixel(0xFF00FF);
        banner.FillRect(nullptr, key);
        banner.SetColorKey(key);
        char* own = FullWidthNumber(ownWins_);
        char* enemy = FullWidthNumber(enemyWins_);
        CSurfaceTextArea area(&banner);
        area.FitToSurface();
        area.SetFontSize({16, 32});
        area.BeginDraw();
        // The second number is the enemy's wins, read as the player's losses. Draws appear in
        // neither: five bouts with one drawn can read 3 and 1.
        area.DrawCenteredLine(RingStrings().Format("%s勝%s敗", own, enemy));
        area.EndDraw();
    }
    PlayGlidingBanner(banner, kScoreSize, {144, -192}, {144, 224}, {144, 480}, kCombatMarkLayer);
}

SCrewMeleeResult CCombatCrew::Result() const {
    return {ownWins_, enemyWins_, challenger_};
}

// --- CCombatCrewBox ---------------------------------------------------------------------------

SCrewMeleeResult CCombatCrewBox::Run(int commander) {
    // When Setup fails, the fight and the challenge are skipped, but Detach and Result still run.
    if (Setup(commander)) {
        ActivateView();
        Fight();
        ShowScore();
        ChallengeCommander();
        DeactivateView();
    }
    Detach();
    return Result();
}

int CCombatCrewBox::Setup(int commander) {
    MeleeCrew gathered{};
    if (!GatherCrew(gathered, commander, true)) return 0;
    // The shuffle fills persons_, which GetPerson reads from here on, so it must come before the
    // figures are chosen.
    ShuffleLineUp(gathered, crewCount_, persons_);
    for (int i = 0; i < crewCount_; ++i) {
        const SPoint at = GetLineUpSlotPosition(i);
        if (CCharacter* own =
                figures_.SetSlot(i, GetPersonFigure(GetPerson(i)), kCombatFigureLayer)) {
            own->ShowAt({at.x + 24, at.y + 12});
            own->SetAction(19);
            own->PauseAnimation();
        }
        // All sailors share one figure, so nothing on screen gives away which place is the
        // commander's.
        if (CCharacter* enemy =
                figures_.SetSlot(crewCount_ + i, kSailorFigure, kCombatFigureLayer)) {
            enemy->SetMirror(1);
            enemy->ShowAt({at.x + 8, at.y + 12});
            enemy->SetAction(19);
            enemy->PauseAnimation();
        }
    }
    // The place is drawn once and decides which bout can produce a challenger. The commander's
    // skill and bonus set the strength of every sailor, not just this one.
    commanderSlot_ = Random(crewCount_);
    enemyStrength_ = Swordsmanship(commander) + GetCommanderBonus(commander);
    return 1;
}

void CCombatCrewBox::Fight() {
    // The check comes before each bout, so stopping the combat leaves the remaining pairs unfought
    // and uncounted.
    for (int i = 0; i < crewCount_ && CombatGoesOn(); ++i) {
        TalkBeforeBout(i);
        ownFigure_ = figures_.GetSlot(i);
        enemyFigure_ = figures_.GetSlot(crewCount_ + i);
        // A pair with a missing figure has no bout and leaves the streak unchanged.
        if (ownFigure_ == nullptr || enemyFigure_ == nullptr) continue;
        ownFigure_->ResumeAnimation();
        enemyFigure_->ResumeAnimation();
        // The outcome is settled first and the animation only plays it out. The rectangles are
        // read before the actions change, so the marker starts from where the figures stood.
        const int r = FightBout(i);
        const SRect own = ownFigure_->GetScreenRect();
        const SPoint markerStart =
            GetBoutMarkerPosition(own.left, enemyFigure_->GetScreenRect().left, own.top);
        if (r == kBoutOwnWin) {
            ownFigure_->SetStopFrame(8);
            enemyFigure_->SetAction(22);
            Win(kPlayerSide, markerStart);
            // Beating a sailor at another place gives no right to challenge.
            if (i == commanderSlot_) challenger_ = GetPerson(i);
        } else if (r == kBoutEnemyWin) {
            ownFigure_->SetAction(22);
            enemyFigure_->SetStopFrame(8);
            Win(kEnemySide, markerStart);
        } else {
            ownFigure_->SetStopFrame(0);
            enemyFigure_->SetStopFrame(0);
        }
        RecordBoutResult(r);
        PassCombatFrames(24);
        PlayCombatEffect(r == kBoutDraw ? 3 : 25);
        PassCombatFrames(9);
        // A bout passes 33 frames, so a 60-frame rally line may still be up and must go before the
        // next pair talks.
        if (balloonTimer_ && balloonTimer_->IsRunning()) balloonTimer_->HideBalloon();
    }
}

void CCombatCrewBox::RecordBoutResult(int result) {
    // The streak counts consecutive wins by one side: win, win, loss gives 1, 2, 1. A draw sets it
    // to 0 and leaves morale and lastWinner_ as they were.
    if (result == kBoutDraw) {
        streak_ = 0;
    } else {
        if (result != lastResult_) streak_ = 0;
        ++streak_;
        const bool ours = result == kBoutOwnWin;
        AddMorale(kPlayerSide, ours ? 5 : -5);
        AddMorale(kEnemySide, ours ? -5 : 5);
        lastWinner_ = ours ? 1 : 0;
    }
    lastResult_ = result;
}

void CCombatCrewBox::Say(int slot, int side, std::span<const int, 9> table, int frames) {
    // Sailors have no persons of their own here, so the enemy side speaks through one shared
    // record.
    const int speaker = side == kPlayerSide ? GetPerson(slot) : kGenericSailor;
    const CPerson* record = PersonRecord(speaker);
    const int message = PickMessageForSpeaker(record, table);
    // A speaker with no fitting line stays silent; the callers still apply their morale changes.
    if (message < 0 || !balloonTimer_) return;
    const SPoint at = GetLineUpSlotPosition(slot);
    const SPoint offset = side == kPlayerSide ? SPoint{44, 16} : SPoint{8, 16};
    const SRect rect{at.x + offset.x, at.y + offset.y, at.x + offset.x + 32, at.y + offset.y + 48};
    balloonTimer_->ShowBalloon(frames, GetMessageText(message), record, rect, 1);
}

void CCombatCrewBox::TalkBeforeBout(int slot) {
    // This is drawn even when the taunt branch is not reached, so moving it would change the order
    // of the random draws.
    const int r0 = Random(2);
    // From a streak of 3 on, a rally has an even chance. If it fails, a streak of 4 or 8 always
    // brings a boast, while other lengths fall through to the one-in-four taunt.
    if (streak_ / 3 >= 1 && Random(2) == 0) {
        // The side that has been losing rallies.
        const int side = lastWinner_ == 0 ? kPlayerSide : kEnemySide;
        Say(slot, side, kRallyLines, 60);
        ShowCombatEffect(slot, side);
        AddMorale(side, 50);
        // Taking 1 - side as the opponent holds only while the two side constants are 0 and 1.
        AddMorale(1 - side, -20);
        // Starting over means a further rally needs three more wins in a row.
        streak_ = 0;
    } else if (streak_ >= 4 && streak_ % 4 == 0) {
        const int side = lastWinner_ != 0 ? kPlayerSide : kEnemySide;
        Say(slot, side, kBoastLines, 30);
        AddMorale(side, 20);
    } else if (Random(4) == 0) {
        const int side = r0 == 0 ? kPlayerSide : kEnemySide;
        Say(slot, side, Random(2) == 1 ? kFirstTauntLines : kSecondTauntLines, 30);
        AddMorale(side, 10);
        AddMorale(1 - side, -5);
    }
}

void CCombatCrewBox::ChallengeCommander() {
    if (challenger_ == NoPerson()) return;
    const CPerson* challenger = PersonRecord(challenger_);
    // Both must have more than 30 life: 31 is enough, 30 is not. Clearing challenger_ makes the
    // result report no challenge.
    if (challenger == nullptr || commander_ == nullptr || challenger->GetLife() <= 30 ||
        commander_->GetLife() <= 30) {
        challenger_ = NoPerson();
        return;
    }
    const SPoint at = GetLineUpSlotPosition(commanderSlot_);
    const int message = PickMessageForSpeaker(challenger, kChallengeLines);
    const std::string name = GetCombatName(*commander_);
    const char* line = message >= 0 ? RingStrings().Format(GetMessageText(message), name) : "";

    // The frame is 90 x 74, one pixel outside an 88 x 72 area at the slot's corner.
    const SRect frameRect{at.x - 1, at.y - 1, at.x + 89, at.y + 73};
    CSelectSurfaceSprite frame;
    frame.Create(frameRect, kCombatFigureLayer);
    CCharacter* sailor = figures_.GetSlot(crewCount_ + commanderSlot_);
    const SRect sailorRect = sailor != nullptr ? sailor->GetScreenRect() : SRect{};
    CCharacter figure;
    figure.SetFigure(GetPersonFigure(commanderNumber_), kCombatFigureLayer);
    figure.SetMirror(1);
    figure.SetAction(19);
    figure.PauseAnimation();
    figure.ShowAt({sailorRect.left - 8, sailorRect.top + 2});
    // The sailor moves to another layer so that the two overlapping figures do not share one while
    // they blink.
    if (sailor != nullptr) sailor->SetLayer(kCombatMarkLayer);
    // The commander blinks in as the sailor blinks out.
    for (int f = 0; f < 16; ++f) {
        // The rhythms swap halfway: the commander shows at frames 2, 3, 6 and 7, then at odd
        // frames, while the sailor shows at odd frames first and then at 10, 11, 14 and 15.
        const bool early = f < 8;
        figure.SetVisible(early ? (f % 4) > 1 : (f % 2) == 1);
        if (sailor != nullptr) sailor->SetVisible(early ? (f % 2) == 1 : (f % 4) > 1);
        PassCombatFrames(1);
    }
    // Both figures are visible at frame 15, so the final state has to be set explicitly.
    figure.SetVisible(1);
    if (sailor != nullptr) sailor->SetVisible(0);
    ShowSpeechBalloon(line, frameRect, 2, 0, nullptr, kCombatBalloonLayer);
    // The balloon stays for at least 31 frames before the wait for a click begins.
    PassCombatFrames(31);
    WaitForClick();
    HideSpeechBalloon();
    figure.ClearFigure();
    frame.Release();
}

void ShowCombatEffect(int slot, int side) {
    PlayCombatEffect(76);
    SPoint at = GetLineUpSlotPosition(slot);
    // On the enemy side the effect starts 40 pixels further left, so a slot at x = 104 gives 64.
    if (side == kEnemySide) at.x -= 40;
    CEffectAnimeSprite effect;
    effect.Start(0, at, kCombatScreenLayer);
    effect.Play();
    effect.Release();
}

SCrewMeleeResult RunCrewMeleeBox(int commander) {
    CCombatCrewBox melee;
    return melee.Run(commander);
}

}  // namespace nv7
