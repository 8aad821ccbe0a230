/*
 * Runs a duel between two persons, blow by blow, until one has no life left or the combat is
 * stopped. For each blow Fight has ChooseAction pick striker and kind, plays it through RunScript,
 * takes the damage from the defender and lets Separate shift the ground towards one side. The
 * damage is worked out during the animation but taken from the life only afterwards, with damage_
 * and damageDealt_ carrying it between the two. Life and condition are changed on the persons' own
 * records, not on copies.
 */
#include "combat/combat_single.h"

#include <algorithm>
#include <string>

#include "combat/melee_rules.h"
#include "core/message_store.h"
#include "core/random.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kNormalSteps = 11;

int Swordsmanship(const CPerson* person) {
    return person != nullptr ? person->GetSkill(5) : 0;
}

}  // namespace

CCombatSingle::~CCombatSingle() {
    CCombatSingle::Detach();
}

int CCombatSingle::Detach() {
    // Safe to repeat, which happens when the destructor follows Run: each pointer is tested and
    // then reset. first_ and second_ are kept, as Run still reads the life afterwards.
    for (auto* figure : {firstFigure_.get(), secondFigure_.get()})
        if (figure != nullptr) figure->ClearFigure();
    firstFigure_.reset();
    secondFigure_.reset();
    screen_.reset();
    return CView::Detach();
}

int CCombatSingle::Run(int first, int second) {
    if (!Setup(first, second)) return 0;
    ActivateView();
    Intro();
    Fight();
    Ending();
    DeactivateView();
    Detach();
    // 0 stands for a lost duel and also for one that could not be set up. If the combat is stopped
    // early, the first counts as the winner while he has life left.
    return first_->GetLife() > 0 ? 1 : 0;
}

int CCombatSingle::Setup(int first, int second) {
    first_ = GetPersonTable().GetPersonRecord(first);
    second_ = GetPersonTable().GetPersonRecord(second);
    // Tested before anything is created, so a refused duel leaves nothing to undo; the later
    // methods use both pointers without a test.
    if (first_ == nullptr || second_ == nullptr) return 0;
    CView::Create(-1, nullptr);
    screen_ = std::make_unique<CCombatSingleScreen>();
    screen_->Create(first_, second_);
    firstFigure_ = std::make_unique<CCharacter>();
    firstFigure_->SetFigure(GetPersonFigure(first), kCombatFigureLayer);
    firstFigure_->ShowAt(kFirstPlace);
    secondFigureNumber_ = GetPersonFigure(second);
    secondFigure_ = std::make_unique<CCharacter>();
    secondFigure_->SetFigure(secondFigureNumber_, kCombatFigureLayer);
    secondFigure_->SetMirror(1);
    secondFigure_->ShowAt(kSecondPlace);
    // Both permissions are settled once for the whole duel. The first's depends on the figure he
    // faces and his kind of attack, the second's on who he is and on the current hero.
    firstSpecial_ = FirstMaySpecial(secondFigureNumber_, GetSpecialAttackKind(first)) ? 1 : 0;
    secondSpecial_ = SecondMaySpecial(second, GetGameContext().CurrentHero()) ? 1 : 0;
    return 1;
}

void CCombatSingle::Intro() {
    for (CCharacter* figure : {firstFigure_.get(), secondFigure_.get()}) {
        figure->SetAction(21);
        figure->PauseAnimation();
    }
    SayDuelLine(*screen_, 1, 45, kDuelOpeningLines, GetCombatName(*second_));
    PassCombatFrames(16);
    SayDuelLine(*screen_, 0, 30, kDuelAnswerLines);
    PassCombatFrames(16);
    firstFigure_->ResumeAnimation();
    secondFigure_->ResumeAnimation();
}

void CCombatSingle::Taunt(int side) {
    SayDuelLine(*screen_, side, 30, Random(2) == 1 ? kFirstTauntLines : kSecondTauntLines);
}

// Gives a duellist in danger a chance to strike out of turn. When both are in danger neither gets
// it, so at most one of the two tests below can apply. striker is written only on success, and
// each success raises that side's count, which feeds the next chance and ends at kMaxDesperate.
int CCombatSingle::TryDesperateBlow(int& striker) {
    const bool firstInDanger = InDanger(first_->GetLife(), Swordsmanship(second_));
    const bool secondInDanger = InDanger(second_->GetLife(), Swordsmanship(first_));
    if (firstInDanger && secondInDanger) return 0;
    if (firstInDanger && firstDesperate_ < kMaxDesperate &&
        Random(100) < DesperateChance(firstDesperate_)) {
        ++firstDesperate_;
        striker = 1;
        return 1;
    }
    if (secondInDanger && secondDesperate_ < kMaxDesperate &&
        Random(100) < DesperateChance(secondDesperate_)) {
        ++secondDesperate_;
        striker = 0;
        return 1;
    }
    return 0;
}

int CCombatSingle::ChooseAction() {
    // Every full 20 points widen the roll by one. Skills of 100 and 60 give rolls of 0 to 4 and 0
    // to 2, so the first strikes in 12 of 15 cases, ties being his. Below 40 the roll can only be
    // 0; if both are below, the first strikes unless a desperate blow changes it. The minimum of 1
    // keeps Random from being given 0.
    const int a = std::max(1, Swordsmanship(first_) / 20);
    const int b = std::max(1, Swordsmanship(second_) / 20);
    const int ra = Random(a);
    const int rb = Random(b);
    int w = ra >= rb ? 1 : 0;
    // Chosen by the roll. A desperate blow may change w, but that branch returns before p is used,
    // so the two still agree below.
    const CPerson* p = w == 1 ? first_ : second_;
    if (TryDesperateBlow(w)) {
        const int made = w == 1 ? firstDesperate_ : secondDesperate_;
        // Taunts at a side's first desperate blow without fail, and at later ones in one case out
        // of three.
        if (!(Random(3) != 0 && made != 1)) Taunt(w);
        return w == 1 ? kDuelDesperateFirst : kDuelDesperateSecond;
    }
    // An attribute of 350 gives 35, so 35 blows in 100 go on to be special or heavy. A striker
    // without a permitted special attack falls through to the heavy blow.
    if (Random(100) >= p->GetAttribute(5) / 10) return w == 1 ? kDuelBlowFirst : kDuelBlowSecond;
    if (HasSpecialAttack(p->GetNumber()) && (w == 1 ? firstSpecial_ : secondSpecial_))
        return w == 1 ? kDuelSpecialFirst : kDuelSpecialSecond;
    if (w == 1 && Random(5) == 0) SayDuelLine(*screen_, 1, 30, kDuelShoutLines);
    return w == 1 ? kDuelHeavyFirst : kDuelHeavySecond;
}

void CCombatSingle::ComputeDamage(int action) {
    damage_ =
        ComputeDuelDamage(action, Swordsmanship(Striker(action)), Defender(action)->GetLife());
    // Tells Fight that this blow has its damage. The life itself is untouched until ApplyDamage.
    damageDealt_ = true;
    screen_->ShowDamage(IsFirstStriker(action), damage_);
    HurtCondition(action);
}

void CCombatSingle::HurtCondition(int action) {
    if (!MayHurtCondition(action)) return;
    CPerson* defender = Defender(action);
    // The condition changes at once, but the panel shows it only when ApplyDamage redraws it
    // together with the life.
    defender->SetCondition(HurtConditionOf(defender->GetCondition()));
    const int strikerSide = IsFirstStriker(action) ? 1 : 0;
    SayDuelLine(*screen_, strikerSide, 30, kDuelWoundingLines);
    SayDuelLine(*screen_, 1 - strikerSide, 30, kDuelWoundedLines);
}

int CCombatSingle::ApplyDamage(int action) {
    CPerson* defender = Defender(action);
    defender->AddLife(-damage_);
    // The defender's panel: side 0 when the first struck.
    screen_->RefreshPanel(IsFirstStriker(action) ? 0 : 1);
    return defender->GetLife() <= 0 ? 1 : 0;
}

// Plays one blow in steps of three frames, so 11 steps last 33 frames. The script is searched from
// the start at every step, so its records may stand in any order before the end mark; those for a
// step beyond the last are not reached. A message of -1 keeps the script's message records silent.
void CCombatSingle::RunScript(std::span<const SDuelScriptStep> script,
                              std::span<const SDuelTrackStep> firstTrack,
                              std::span<const SDuelTrackStep> secondTrack, int steps, int action,
                              int message) {
    std::size_t next1 = 0;
    std::size_t next2 = 0;
    const auto follow = [](std::span<const SDuelTrackStep> track, std::size_t& next, int step,
                           CCharacter* figure) {
        // next moves on only when its step comes up, so a track's steps must strictly increase: a
        // second entry for the same step would never match and would hold up all those after it. A
        // negative step ends the track.
        if (next >= track.size() || track[next].step < 0 || track[next].step != step) return;
        const SRect r = figure->GetScreenRect();
        figure->MoveTo({r.left + track[next].dx, r.top + track[next].dy});
        ++next;
    };
    for (int i = 0; i < steps; ++i) {
        for (const SDuelScriptStep& record : script) {
            if (record.op == kScriptEnd) break;
            if (record.step != i) continue;
            if (record.op == kScriptSound) {
                PlayCombatEffect(record.value);
            } else if (record.op == kScriptMessage) {
                if (message != -1)
                    screen_->ShowMessage(IsFirstStriker(action) ? 1 : 0, GetMessageText(message),
                                         30);
            } else if (record.op == kScriptDamage) {
                ComputeDamage(action);
            }
        }
        follow(firstTrack, next1, i, firstFigure_.get());
        follow(secondTrack, next2, i, secondFigure_.get());
        PassCombatFrames(3);
    }
}

void CCombatSingle::SpecialAttack(int action) {
    CPerson* striker = Striker(action);
    const bool firstStrikes = IsFirstStriker(action);
    CCharacter* strikerFigure = firstStrikes ? firstFigure_.get() : secondFigure_.get();
    CCharacter* defenderFigure = firstStrikes ? secondFigure_.get() : firstFigure_.get();
    strikerFigure->SetAction(20);
    defenderFigure->SetAction(23);
    // Both figures are held still while the effect plays, and go on from there once it has been
    // released.
    strikerFigure->PauseAnimation();
    defenderFigure->PauseAnimation();
    PlayCombatEffect(76);
    {
        const bool female = striker->GetSex() != 0;
        CEffectAnimeSprite effect;
        effect.Start(female ? 1 : 0, firstStrikes ? SPoint{208, 212} : SPoint{152, 212},
                     female ? kCombatFrontLayer : kCombatScreenLayer);
        effect.Play();
        effect.Release();
    }
    strikerFigure->ResumeAnimation();
    defenderFigure->ResumeAnimation();
    const int kind = GetSpecialAttackKind(striker->GetNumber());
    // Kind 8 shows the defender in front, the others the striker. Both layers are set each time
    // because an earlier special attack may have left them the other way round.
    if (kind == 8) {
        defenderFigure->SetAction(24);
        strikerFigure->SetLayer(kCombatFigureLayer);
        defenderFigure->SetLayer(kCombatFrontLayer);
    } else {
        defenderFigure->SetSpecialAttackFrames(kind);
        strikerFigure->SetLayer(kCombatFrontLayer);
        defenderFigure->SetLayer(kCombatFigureLayer);
    }
    RunScript(GetSpecialScript(kind), GetFirstFigureTrack(kind),
              GetSecondFigureTrack(kind, secondFigureNumber_), strikerFigure->GetSequenceLength(),
              action, SpecialAttackMessage(striker->GetNumber()));
    for (CCharacter* figure : {firstFigure_.get(), secondFigure_.get()}) {
        figure->SetAction(21);
        figure->PauseAnimation();
    }
    // The tracks have moved the figures by relative steps, so they are put back on their fixed
    // places before the next blow.
    firstFigure_->ShowAt(kFirstPlace);
    secondFigure_->ShowAt(kSecondPlace);
}

// Moves the ground 4 pixels a step, 16 a blow, against the side that was struck. From 128, a blow
// by the first leads to 112, and eight more of his than of the second's reach the edge at 0. There
// the loop stops, but the closing nudges still undo the opening ones, so the figures do not drift.
void CCombatSingle::Separate(int action) {
    const auto nudge = [](CCharacter* figure, int dx) {
        const SRect r = figure->GetScreenRect();
        figure->MoveTo({r.left + dx, r.top});
    };
    firstFigure_->SetAction(18);
    secondFigure_->SetAction(18);
    nudge(firstFigure_.get(), 4);
    nudge(secondFigure_.get(), -4);
    for (int i = 0; i < 4; ++i) {
        PassCombatFrames(4);
        firstFigure_->MakeFrameDue();
        secondFigure_->MakeFrameDue();
        const int offset = screen_->GetStripOffset() + (IsFirstStriker(action) ? -4 : 4);
        if (!screen_->SetStripOffset(offset)) break;
    }
    nudge(firstFigure_.get(), -4);
    nudge(secondFigure_.get(), 4);
}

void CCombatSingle::Fight() {
    const int figureClass = DuelFigureClass(secondFigureNumber_);
    while (CombatGoesOn()) {
        firstFigure_->SetAction(21);
        secondFigure_->SetAction(21);
        const int action = ChooseAction();
        // Must be cleared before the script runs, or the test after it would take the last blow's
        // damage for this one's.
        damageDealt_ = false;
        if (action == kDuelSpecialFirst || action == kDuelSpecialSecond) {
            SpecialAttack(action);
        } else if (IsFirstStriker(action)) {
            firstFigure_->SetStopFrame(8);
            secondFigure_->SetAction(23);
            if (Random(10) == 0) Taunt(1);
            RunScript(GetNormalScript(0), {}, {}, kNormalSteps, action, -1);
        } else {
            firstFigure_->SetAction(23);
            if (figureClass == 1) {
                secondFigure_->SetStopFrame(12);
                firstFigure_->SetLongAttackFrames();
            } else {
                secondFigure_->SetStopFrame(8);
            }
            if (Random(10) == 0) Taunt(0);
            // The length is that of the second figure's own sequence, which varies with the frames
            // set above, whereas the first's blow has a fixed number of steps.
            RunScript(GetNormalScript(figureClass), {}, {}, secondFigure_->GetSequenceLength(),
                      action, -1);
        }
        // A blow whose animation ends before its damage step still lands: otherwise it would
        // repeat the last blow's damage, or none at all, and the duel could go on for ever.
        if (!damageDealt_) ComputeDamage(action);
        // A fatal blow ends the duel before the figures are moved apart.
        if (ApplyDamage(action)) break;
        Separate(action);
    }
    PassCombatFrames(15);
}

void CCombatSingle::Ending() {
    const bool firstWins = first_->GetLife() > 0;
    CCharacter* winner = firstWins ? firstFigure_.get() : secondFigure_.get();
    CCharacter* loser = firstWins ? secondFigure_.get() : firstFigure_.get();
    winner->SetAction(21);
    winner->SetFrameIndex(0);
    winner->PauseAnimation();
    // Turns the loser away from his opponent: the second loses the mirroring Setup gave him, the
    // first gains it.
    loser->SetMirror(firstWins ? 0 : 1);
    loser->SetAction(18);
    SayDuelLine(*screen_, firstWins ? 0 : 1, 30,
                firstWins ? kDuelSecondLosesLines : kDuelFirstLosesLines);
    // The loser walks off 2 pixels a frame, 60 in all, the second to the left and the first to the
    // right. Quitting cuts the walk short.
    const int dx = firstWins ? -2 : 2;
    for (int f = 0; f < 30 && !IsQuitting(); ++f) {
        const SRect r = loser->GetScreenRect();
        loser->MoveTo({r.left + dx, r.top});
        loser->MakeFrameDue();
        PassCombatFrames(1);
    }
}

int RunDuel(int first, int second) {
    // Setup does not clear the counts of desperate blows, so each duel gets an object of its own.
    CCombatSingle duel;
    return duel.Run(first, second);
}

}  // namespace nv7
