/*
 * Stages the melee on a grid where each occupied cell holds one pair and runs its own clock. Setup
 * spreads the officers over the cells, Approach walks the pairs together, StartFights sets the
 * clocks going out of step, and Fight settles a bout whenever a clock runs out. Persons, figures
 * and clocks are all indexed by cell number, so Setup must come first. PlayCycle is the beat they
 * share: Fight and StartFights advance the clocks by one tick, then let it play the frames and the
 * sound.
 */
#include "combat/combat_crew.h"

#include "core/message_store.h"
#include "core/random.h"
#include "world/person/person.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kSailorFigure = 49;
constexpr int kCycleFrames = 3;
constexpr int kSoundAtTimer = 6;

}  // namespace

SCrewMeleeResult CCombatCrewDeck::Run(int commander) {
    if (Setup(commander)) {
        ActivateView();
        Approach();
        StartFights();
        Fight();
        ShowScore();
        DeactivateView();
    }
    // Runs after a refused Setup too. The result is read only afterwards, so it must not depend on
    // the screen or the figures.
    Detach();
    // Only the line-up leads to a challenge.
    SCrewMeleeResult result = Result();
    result.challenger = NoPerson();
    return result;
}

int CCombatCrewDeck::Setup(int commander) {
    MeleeCrew gathered{};
    if (!GatherCrew(gathered, commander, false)) return 0;
    // An index into the gathered officers, not a cell; cellOf turns it into commanderSlot_ below.
    const int facing = Random(crewCount_);
    std::array<int, kMeleeSlotCount> cellOf{};
    PlaceDeckCells(crewCount_, cellOf);
    // From here persons_ is in cell order: if cellOf[0] is 7, the first officer stands in
    // persons_[7]. The cells left at NoPerson are the empty ones the later loops skip.
    persons_.fill(NoPerson());
    for (int j = 0; j < crewCount_; ++j)
        persons_[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(j)])] =
            gathered[static_cast<std::size_t>(j)];
    commanderSlot_ = cellOf[static_cast<std::size_t>(facing)];
    int n = 0;
    for (int c = 0; c < kMeleeSlotCount; ++c) {
        const int person = GetPerson(c);
        if (person == NoPerson()) continue;
        CCharacter* own = figures_.SetSlot(n, GetPersonFigure(person), kCombatFigureLayer);
        if (own != nullptr) own->ShowAt(GetDeckOwnStart(c));
        const int enemyFigure =
            c == commanderSlot_ ? GetPersonFigure(commanderNumber_) : kSailorFigure;
        // Own figures fill slots 0 to crewCount_ - 1 and enemies the slots after them: with six
        // officers, pair n = 2 uses slots 2 and 8. Loops up to 2 * crewCount_ rely on this.
        CCharacter* enemy = figures_.SetSlot(crewCount_ + n, enemyFigure, kCombatFigureLayer);
        if (enemy != nullptr) {
            enemy->SetMirror(1);
            enemy->ShowAt(GetDeckEnemyStart(c));
        }
        ownFigures_[static_cast<std::size_t>(c)] = own;
        enemyFigures_[static_cast<std::size_t>(c)] = enemy;
        ++n;
    }
    const int bonus = GetCommanderBonus(commander);
    const CPerson* record = GetPersonTable().GetPersonRecord(commander);
    enemyStrength_ =
        (record != nullptr ? record->GetSkill(5) : 0) + (bonus > 0 ? Random(bonus) : 0);
    return 1;
}

void CCombatCrewDeck::Approach() {
    PassCombatFrames(8);
    for (int i = 0; i < 2 * crewCount_; ++i)
        if (CCharacter* figure = figures_.GetSlot(i)) figure->SetAction(18);
    // Each step brings every figure at least 4 pixels nearer its target, so the walk ends within
    // the deck's width in steps.
    while (CombatGoesOn()) {
        const int speed = CombatHurried() ? 8 : 4;
        bool moved = false;
        for (int c = 0; c < kMeleeSlotCount; ++c) {
            const auto step = [&](CCharacter* figure, int target, int direction) {
                if (figure == nullptr) return;
                const SRect r = figure->GetScreenRect();
                if (r.left == target) return;
                int x = r.left + direction * speed;
                // Stops a step from overshooting, since the walk ends only on an exact match: from
                // 100 towards 90 at speed 8, x becomes 92, then 84, which is set to 90.
                if ((direction < 0 && x <= target) || (direction > 0 && x >= target)) x = target;
                figure->MoveTo({x, r.top});
                moved = true;
            };
            step(ownFigures_[static_cast<std::size_t>(c)], GetDeckOwnTarget(c), -1);
            step(enemyFigures_[static_cast<std::size_t>(c)], GetDeckEnemyTarget(c), 1);
        }
        if (!moved) break;
        PassCombatFrames(2);
        for (int i = 0; i < 2 * crewCount_; ++i)
            if (CCharacter* figure = figures_.GetSlot(i)) figure->MakeFrameDue();
    }
}

void CCombatCrewDeck::PlayCycle() {
    for (int f = 0; f < kCycleFrames; ++f) {
        // Hurrying after one frame leaves two, so each figure is updated twice without waiting.
        if (CombatHurried()) {
            // The rest of the cycle at once.
            for (int i = 0; i < 2 * crewCount_; ++i)
                if (CCharacter* figure = figures_.GetSlot(i))
                    for (int k = f; k < kCycleFrames; ++k)
                        figure->Update();
            break;
        }
        PassCombatFrames(1);
    }
    // The sound comes six cycles after a cell's clock was reset. One sound at most is played per
    // cycle, for the lowest such cell.
    for (const SMeleeCell& cell : cells_)
        if (cell.timer == kSoundAtTimer && cell.result != kNoResultYet) {
            PlayCombatEffect(cell.result == kBoutDraw ? 3 : 25);
            break;
        }
}

void CCombatCrewDeck::StartFights() {
    for (int c = 0; c < kMeleeSlotCount; ++c) {
        SMeleeCell& cell = cells_[static_cast<std::size_t>(c)];
        if (GetPerson(c) != NoPerson()) {
            // The random start staggers the bouts. A clock starting at 10 runs out in the first of
            // the eleven cycles below and one starting at 0 in the last, so each pair starts
            // exactly once and its clock ends on the value it began with.
            cell = {Random(kCycleLength), 0, kNoResultYet};
        } else {
            cell = {0, kBoutsPerCell, 0};
        }
    }
    for (int cycle = 0; cycle < kCycleLength; ++cycle) {
        for (int c = 0; c < kMeleeSlotCount; ++c) {
            SMeleeCell& cell = cells_[static_cast<std::size_t>(c)];
            // The order of the tests matters: a finished or empty cell stops here before its timer
            // is increased, so its clock stands still.
            if (cell.bouts >= kBoutsPerCell || ++cell.timer < kCycleLength) continue;
            for (CCharacter* figure : {ownFigures_[static_cast<std::size_t>(c)],
                                       enemyFigures_[static_cast<std::size_t>(c)]})
                if (figure != nullptr) figure->SetAction(19);
            cell.timer = 0;
            // A draw is what marks the pair as ready: Fight only gives a bout to cells whose last
            // result is a draw.
            cell.result = kBoutDraw;
        }
        PlayCycle();
    }
}

void CCombatCrewDeck::Fight() {
    const auto anyReady = [&] {
        for (const SMeleeCell& cell : cells_)
            if (cell.result == kBoutDraw && cell.bouts < kBoutsPerCell) return true;
        return false;
    };
    int last = -1;
    while (CombatGoesOn() && anyReady()) {
        for (int c = 0; c < kMeleeSlotCount; ++c) {
            SMeleeCell& cell = cells_[static_cast<std::size_t>(c)];
            if (cell.bouts >= kBoutsPerCell || ++cell.timer < kCycleLength) continue;
            if (cell.result == kBoutDraw) {
                FightCell(c);
                last = c;
            } else if (cell.result == kBoutOwnWin || cell.result == kBoutEnemyWin) {
                // A decided cell is closed only when its clock has run out once more, which leaves
                // time for its sound at 6.
                cell.bouts = kBoutsPerCell;
            }
        }
        PlayCycle();
    }
    // Only the cell that fought last still ticks here, so its clock passes 6 and its sound is
    // heard before the score. With no bout fought, last is -1 and the cycles just play out.
    for (int cycle = 0; cycle < kCycleLength; ++cycle) {
        if (last >= 0) ++cells_[static_cast<std::size_t>(last)].timer;
        PlayCycle();
    }
}

void CCombatCrewDeck::FightCell(int c) {
    SMeleeCell& cell = cells_[static_cast<std::size_t>(c)];
    CCharacter* own = ownFigures_[static_cast<std::size_t>(c)];
    CCharacter* enemy = enemyFigures_[static_cast<std::size_t>(c)];
    cell.result = FightBout(c);
    const SRect ownRect = own != nullptr ? own->GetScreenRect() : SRect{};
    const SRect enemyRect = enemy != nullptr ? enemy->GetScreenRect() : SRect{};
    const SPoint markerStart = GetBoutMarkerPosition(ownRect.left, enemyRect.left, ownRect.top);
    if (cell.result == kBoutOwnWin) {
        if (own != nullptr) own->SetStopFrame(8);
        if (enemy != nullptr) enemy->SetAction(22);
        Win(kPlayerSide, markerStart);
        // The deck never stops the timer before it ends, so at most one officer cheers.
        if (balloonTimer_ && !balloonTimer_->IsRunning() && Random(5) == 0) {
            const CPerson* speaker = GetPersonTable().GetPersonRecord(GetPerson(c));
            const int message = PickMessageForSpeaker(speaker, kFirstTauntLines);
            if (message >= 0)
                balloonTimer_->ShowBalloon(24, GetMessageText(message), speaker, ownRect, 1);
        }
    } else if (cell.result == kBoutEnemyWin) {
        if (own != nullptr) own->SetAction(22);
        if (enemy != nullptr) enemy->SetStopFrame(8);
        Win(kEnemySide, markerStart);
    } else if (cell.bouts == kBoutsPerCell - 1) {
        if (own != nullptr) own->SetStopFrame(0);
        if (enemy != nullptr) enemy->SetStopFrame(0);
    }
    cell.timer = 0;
    ++cell.bouts;
}

SCrewMeleeResult RunCrewMeleeDeck(int commander) {
    CCombatCrewDeck melee;
    return melee.Run(commander);
}

}  // namespace nv7
