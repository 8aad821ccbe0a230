#pragma once
// The timing and the moves of a rat hunt on the flagship's deck, without pixels: both editions'
// hunts (the enhanced cross-section and the base side view) run this schedule and only draw
// what it decides.
//
// A hunt lasts thirty one-second periods of the platform's 32-bit millisecond clock. Every
// comparison of times is a wrap-safe difference, so a hunt begun just before the clock wraps
// lasts its thirty seconds all the same. Time the host spends on a catch (the first mate's
// remark) moves the second's start later: it is not counted against the player.
//
// Each rat cycles hidden -> shown at a neighbouring free cell -> hidden until it is caught.
// The rats start on distinct usable cells drawn from the list of usable free cells, so the
// placement always ends: with fewer free cells than rats the extra rats are never placed (they
// count as caught), and a hunt with no rat left is won at once.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace nv7 {

// What differs between the two editions' hunts.
struct SRatHuntParameters {
    int rats = 0;
    // After a catch the other rats hide: the base edition gives each a new show time, the
    // enhanced one lets each show again at its own.
    bool newShowTimeAfterCatch = false;
    // Whether a hidden rat still holds its cell against the others' moves (the enhanced
    // edition keeps a hidden rat's cell; the base edition's hidden rats stand nowhere).
    bool hiddenRatsHoldCells = true;
};

// The rats' number on either deck: a quarter of the usable cells; the enhanced deck has at
// least one.
int EnhancedRatCount(int usableCells);
int BaseRatCount(int usableCells);

// What a hunt needs of its screen.
class CRatHuntHost {
public:
    virtual ~CRatHuntHost() = default;
    virtual std::uint32_t Now() = 0;
    // The game state left play (a quit): the hunt ends at once.
    virtual bool IsStopped() = 0;
    virtual void ShowSeconds(int seconds) = 0;
    // A rat appears at a cell, or disappears.
    virtual void ShowRat(int rat, int cell) = 0;
    virtual void HideRat(int rat) = 0;
    // One display frame, in which the player may catch a rat (CRatHuntSchedule::Catch); answers
    // the milliseconds a catch in this frame took, 0 when there was none.
    virtual std::uint32_t StepFrame() = 0;
};

class CRatHuntSchedule {
public:
    static constexpr int kSeconds = 30;
    static constexpr int kOffBoard = 32;
    static constexpr int kNoCell = -1;
    // The cells next to a cell in the four directions (kNoCell where there is none).
    using NeighbourCells = std::function<std::array<int, 4>(int cell)>;

    struct SRat {
        int cell = kOffBoard;
        bool active = false;  // still to be caught
        bool shown = false;
        std::uint32_t showTime = 0;
        std::uint32_t hideTime = 0;
    };

    CRatHuntSchedule(const SRatHuntParameters& parameters, std::vector<int> usableCells,
                     NeighbourCells neighbours);

    // Places the rats, every one hidden with its first show time.
    void PlaceRats(std::uint32_t now);
    // The thirty seconds; true when every rat was caught.
    bool Hunt(CRatHuntHost& host);
    // A click on a cell during a frame: the shown rat there is caught and hidden. The rat's
    // number, or -1 when no shown rat stood there.
    int Catch(int cell);

    bool AllCaught() const { return Remaining() == 0; }
    int Remaining() const;
    int RatCount() const { return static_cast<int>(rats_.size()); }
    const SRat& Rat(int rat) const { return rats_[static_cast<std::size_t>(rat)]; }
    // The rat standing at a cell (shown, or hidden when hidden rats hold cells), else -1.
    int RatAt(int cell) const;
    int SecondsLeft() const { return seconds_; }

private:
    void UpdateRats(CRatHuntHost& host, std::uint32_t now);
    void MoveRat(int rat);
    void HideAfterCatch(CRatHuntHost& host, std::uint32_t now);
    bool HoldsCell(const SRat& rat) const;

    SRatHuntParameters parameters_;
    std::vector<int> usableCells_;
    NeighbourCells neighbours_;
    std::vector<SRat> rats_;
    int seconds_ = kSeconds;
};

// The delays of the schedule: one of 300, 500, 1000, 2000 ms before a rat shows, one of 300,
// 500, 1000 ms before it hides.
std::uint32_t RatShowDelay();
std::uint32_t RatHideDelay();

// True when `time` has come at `now` on the wrapping clock.
inline bool TimeHasCome(std::uint32_t now, std::uint32_t time) {
    return static_cast<std::int32_t>(now - time) >= 0;
}

}  // namespace nv7
