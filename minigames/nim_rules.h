#pragma once
// The rules of coin Nim without pixels: where the coins lie, which coins the player has picked,
// how many the computer takes and who has won. The screen (nim_game.h) draws what this decides
// and scripted tests play it headless.
//
// Ten to seventeen coins; the sides take one to three in turn; whoever leaves exactly one coin
// wins, whoever takes the last one loses. The computer leaves a count of the form 4k + 1 when it
// can, so a player who always leaves 4k + 1 wins and any other count loses.

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "core/rect.h"

namespace nv7 {

inline constexpr int kNimMinCoins = 10;
inline constexpr int kNimMaxCoins = 17;
inline constexpr int kNimMaxTake = 3;
inline constexpr int kNimCoinSize = 48;

enum class CoinState : int { Table = 1, Picked = 2, Taken = 3 };
enum class NimOutcome { Continue, PlayerWins, PlayerLoses };

// Random of 8 + 10.
int DrawNimCoinCount();

// A drawn point moved into the table's two areas (A: x 80-560, y 128-368; B: x 160-480,
// y 60-420, both for the whole 48 x 48 coin).
SPoint AdjustCoinPoint(SPoint point);
// The square pixels two coins at these points share.
int CoinOverlap(SPoint a, SPoint b);
// The next coin's place: it overlaps the coins already placed by at most a quarter, tried up
// to 5000 times (fewer once `stopped` answers true); after that the last point drawn is taken.
SPoint PlaceNimCoin(std::span<const SPoint> placed, const std::function<bool()>& stopped);

// The tray slot of the k-th picked coin during the player's or the computer's turn.
SPoint PlayerTraySlot(int k);
SPoint ComputerTraySlot(int k);

// How many coins the computer takes when `onTable` (2 or more) lie on the table.
int ComputerTakeCount(int onTable);
// After a turn that left `onTable` coins.
NimOutcome JudgeNimTurn(int onTable, bool playerMoved);

// The coins' states during a game.
class CNimTable {
public:
    explicit CNimTable(int count);

    int Count() const { return count_; }
    CoinState State(int coin) const { return states_[static_cast<std::size_t>(coin)]; }
    int OnTable() const { return CountIn(CoinState::Table); }
    int PickedCount() const { return CountIn(CoinState::Picked); }
    // The coins in a state, in coin order.
    std::vector<int> CoinsIn(CoinState state) const;

    // A coin on the table goes to the tray (false with three picked or a coin not on the table).
    bool Pick(int coin);
    // A picked coin goes back to the table.
    bool PutBack(int coin);
    // Every picked coin is taken; how many were.
    int TakePicked();

private:
    int CountIn(CoinState state) const;

    int count_;
    std::array<CoinState, kNimMaxCoins> states_{};
};

}  // namespace nv7
