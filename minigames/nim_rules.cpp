/*
 * Draws the number of coins, places them, chooses the computer's take, judges each turn and tracks
 * the coins' states. PlaceNimCoin draws a point, pulls it in with AdjustCoinPoint and tests it
 * with CoinOverlap. Only CNimTable keeps state: a coin goes from Table to Picked and may go back,
 * until TakePicked makes the picks final.
 */
#include "minigames/nim_rules.h"

#include <algorithm>

#include "core/random.h"

namespace nv7 {

namespace {

constexpr SSize kTable{640, 480};
constexpr SRect kAreaA{80, 128, 560, 368};
constexpr SRect kAreaB{160, 60, 480, 420};
constexpr int kMaxOverlap = kNimCoinSize * kNimCoinSize / 4;
constexpr int kPlacementTries = 5000;
constexpr int kTraySpacing = 56;
constexpr int kPlayerTrayTop = 424;
constexpr int kComputerTrayTop = 8;

bool CoinInside(SPoint p, const SRect& area) {
    return p.x >= area.left && p.y >= area.top && p.x + kNimCoinSize <= area.right &&
           p.y + kNimCoinSize <= area.bottom;
}

}  // namespace

int DrawNimCoinCount() {
    return Random(8) + kNimMinCoins;
}

// A point in A alone is clamped to B, so (100, 200) becomes (160, 200); any other point outside
// the overlap is clamped to A. Every result thus lies in A.
SPoint AdjustCoinPoint(SPoint p) {
    const bool inA = CoinInside(p, kAreaA);
    const bool inB = CoinInside(p, kAreaB);
    if (inA && inB) return p;
    if (inA) {
        return {std::clamp(p.x, kAreaB.left, kAreaB.right - kNimCoinSize),
                std::clamp(p.y, kAreaB.top, kAreaB.bottom - kNimCoinSize)};
    }
    return {std::clamp(p.x, kAreaA.left, kAreaA.right - kNimCoinSize),
            std::clamp(p.y, kAreaA.top, kAreaA.bottom - kNimCoinSize)};
}

int CoinOverlap(SPoint a, SPoint b) {
    const int w = kNimCoinSize - std::abs(a.x - b.x);
    const int h = kNimCoinSize - std::abs(a.y - b.y);
    // Both sides must be positive, or two negative ones would multiply to a false overlap. Points
    // (0, 0) and (30, 10) share 18 * 38 = 684, above the limit of 576.
    return w > 0 && h > 0 ? w * h : 0;
}

SPoint PlaceNimCoin(std::span<const SPoint> placed, const std::function<bool()>& stopped) {
    SPoint point;
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        // The first try skips this test, so at least one point has been drawn before the loop can
        // end.
        if (tries > 0 && stopped && stopped()) break;
        point =
            AdjustCoinPoint({Random(kTable.cx - kNimCoinSize), Random(kTable.cy - kNimCoinSize)});
        const bool fits = std::none_of(placed.begin(), placed.end(), [&](SPoint other) {
            return CoinOverlap(point, other) > kMaxOverlap;
        });
        if (fits) break;
    }
    return point;
}

SPoint PlayerTraySlot(int k) {
    return {kTraySpacing * k, kPlayerTrayTop};
}

// Slots run leftwards from the right edge: k = 1 gives x 584, while k = 0 would lie outside the
// table.
SPoint ComputerTraySlot(int k) {
    return {kTable.cx - kTraySpacing * k, kComputerTrayTop};
}

int ComputerTakeCount(int n) {
    const int r = n % 4;
    // From 4k + 1 no take leaves 4k + 1 again, so the count is random; with n at least 2 this case
    // starts at 5, so three coins are there. Otherwise 14 takes 1 and 12 takes 3, leaving 13 and
    // 9.
    if (r == 1) return Random(kNimMaxTake) + 1;
    if (n <= 4) return n - 1;
    if (r == 0) return 3;
    return r - 1;
}

NimOutcome JudgeNimTurn(int onTable, bool playerMoved) {
    if (onTable >= 2) return NimOutcome::Continue;
    // One coin left: the mover made it and wins; none: the mover took the last and loses.
    const bool moverWins = onTable == 1;
    return moverWins == playerMoved ? NimOutcome::PlayerWins : NimOutcome::PlayerLoses;
}

CNimTable::CNimTable(int count) : count_(std::clamp(count, 0, kNimMaxCoins)) {
    // Entries past count_ stay Taken, and CountIn stops at count_ so that they are not counted.
    states_.fill(CoinState::Taken);
    std::fill_n(states_.begin(), count_, CoinState::Table);
}

int CNimTable::CountIn(CoinState state) const {
    return static_cast<int>(std::count(states_.begin(), states_.begin() + count_, state));
}

std::vector<int> CNimTable::CoinsIn(CoinState state) const {
    std::vector<int> coins;
    for (int i = 0; i < count_; ++i) {
        if (State(i) == state) coins.push_back(i);
    }
    return coins;
}

bool CNimTable::Pick(int coin) {
    // The range tests come first because State indexes the array unchecked.
    if (coin < 0 || coin >= count_ || State(coin) != CoinState::Table) return false;
    if (PickedCount() >= kNimMaxTake) return false;
    states_[static_cast<std::size_t>(coin)] = CoinState::Picked;
    return true;
}

bool CNimTable::PutBack(int coin) {
    if (coin < 0 || coin >= count_ || State(coin) != CoinState::Picked) return false;
    states_[static_cast<std::size_t>(coin)] = CoinState::Table;
    return true;
}

int CNimTable::TakePicked() {
    int taken = 0;
    for (int i = 0; i < count_; ++i) {
        if (State(i) != CoinState::Picked) continue;
        states_[static_cast<std::size_t>(i)] = CoinState::Taken;
        ++taken;
    }
    return taken;
}

}  // namespace nv7
