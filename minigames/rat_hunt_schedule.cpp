/*
 * Moves a set of rats between hidden, shown and caught, driven by the host's clock and frames.
 * PlaceRats must run before Hunt, since the constructor leaves every rat inactive and Hunt would
 * take that as won. On each frame Hunt calls UpdateRats and then the host's StepFrame, during
 * which the host may call Catch; a nonzero answer leads to HideAfterCatch. A rat's index in rats_
 * is its number for the host.
 */
#include "minigames/rat_hunt_schedule.h"

#include <algorithm>
#include <utility>

#include "core/random.h"

namespace nv7 {

namespace {

constexpr std::uint32_t kSecond = 1000;
// A second whose clock never moves (a stalled platform clock) still ends: real frames are paced
// at a few dozen a second, far below this.
constexpr int kMaxFramesPerSecond = 5000;
constexpr std::array<std::uint32_t, 4> kShowDelays = {300, 500, 1000, 2000};
constexpr std::array<std::uint32_t, 3> kHideDelays = {300, 500, 1000};

}  // namespace

// Three usable cells give 1 rat here but 0 from BaseRatCount.
int EnhancedRatCount(int usableCells) {
    return std::max(usableCells / 4, 1);
}

int BaseRatCount(int usableCells) {
    return std::max(usableCells, 0) / 4;
}

std::uint32_t RatShowDelay() {
    return kShowDelays[static_cast<std::size_t>(Random(static_cast<int>(kShowDelays.size())))];
}

std::uint32_t RatHideDelay() {
    return kHideDelays[static_cast<std::size_t>(Random(static_cast<int>(kHideDelays.size())))];
}

CRatHuntSchedule::CRatHuntSchedule(const SRatHuntParameters& parameters,
                                   std::vector<int> usableCells, NeighbourCells neighbours)
    : parameters_(parameters),
      usableCells_(std::move(usableCells)),
      neighbours_(std::move(neighbours)),
      rats_(static_cast<std::size_t>(std::max(parameters.rats, 0))) {}

bool CRatHuntSchedule::HoldsCell(const SRat& rat) const {
    return rat.active && rat.cell != kOffBoard && (rat.shown || parameters_.hiddenRatsHoldCells);
}

int CRatHuntSchedule::RatAt(int cell) const {
    for (std::size_t i = 0; i < rats_.size(); ++i) {
        if (rats_[i].cell == cell && HoldsCell(rats_[i])) return static_cast<int>(i);
    }
    return -1;
}

int CRatHuntSchedule::Remaining() const {
    return static_cast<int>(
        std::count_if(rats_.begin(), rats_.end(), [](const SRat& r) { return r.active; }));
}

void CRatHuntSchedule::PlaceRats(std::uint32_t now) {
    // Drawing from a copy and erasing each pick keeps an entry from being used twice and leaves
    // usableCells_ whole for another placement.
    std::vector<int> free = usableCells_;
    for (SRat& rat : rats_) {
        rat = SRat{};
        if (free.empty()) continue;  // no cell left: this rat never comes aboard
        const auto pick = static_cast<std::size_t>(Random(static_cast<int>(free.size())));
        rat.cell = free[pick];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        rat.active = true;
        rat.showTime = now + RatShowDelay();
    }
}

// Picks at random among the neighbours no rat holds and stays put when there is none. Neighbours
// are not checked against usableCells_, so a rat can reach a cell it could not have started on.
void CRatHuntSchedule::MoveRat(int rat) {
    SRat& moving = rats_[static_cast<std::size_t>(rat)];
    std::array<int, 4> candidates{};
    int count = 0;
    for (int cell : neighbours_ ? neighbours_(moving.cell) : std::array<int, 4>{-1, -1, -1, -1}) {
        if (cell == kNoCell || cell == moving.cell) continue;
        if (RatAt(cell) >= 0) continue;
        candidates[static_cast<std::size_t>(count++)] = cell;
    }
    if (count > 0) moving.cell = candidates[static_cast<std::size_t>(Random(count))];
}

// A rat changes at most once per call, and each new delay counts from now: shown at 1300 with a
// delay of 500, it hides on the first frame at or after 1800.
void CRatHuntSchedule::UpdateRats(CRatHuntHost& host, std::uint32_t now) {
    for (std::size_t i = 0; i < rats_.size(); ++i) {
        SRat& rat = rats_[i];
        if (!rat.active) continue;
        const int number = static_cast<int>(i);
        if (rat.shown) {
            if (!TimeHasCome(now, rat.hideTime)) continue;
            rat.shown = false;
            rat.showTime = now + RatShowDelay();
            host.HideRat(number);
        } else if (TimeHasCome(now, rat.showTime)) {
            rat.hideTime = now + RatHideDelay();
            // The move comes while the rat is still hidden, so it is only ever drawn at its new
            // cell.
            MoveRat(number);
            rat.shown = true;
            host.ShowRat(number, rat.cell);
        }
    }
}

int CRatHuntSchedule::Catch(int cell) {
    for (std::size_t i = 0; i < rats_.size(); ++i) {
        SRat& rat = rats_[i];
        if (!rat.active || !rat.shown || rat.cell != cell) continue;
        rat.active = false;
        rat.shown = false;
        rat.cell = kOffBoard;
        return static_cast<int>(i);
    }
    return -1;
}

void CRatHuntSchedule::HideAfterCatch(CRatHuntHost& host, std::uint32_t now) {
    for (std::size_t i = 0; i < rats_.size(); ++i) {
        SRat& rat = rats_[i];
        if (!rat.active) continue;
        if (rat.shown) host.HideRat(static_cast<int>(i));
        rat.shown = false;
        // Without a new time, a rat that was shown has a show time already past, so the next
        // UpdateRats may move it and shows it again; one still waiting keeps its wait.
        if (parameters_.newShowTimeAfterCatch) rat.showTime = now + RatShowDelay();
    }
}

bool CRatHuntSchedule::Hunt(CRatHuntHost& host) {
    std::uint32_t secondStart = host.Now();
    for (seconds_ = kSeconds; seconds_ > 0; --seconds_) {
        // AllCaught is tested only between seconds, so after the last catch the running second is
        // played out.
        if (AllCaught() || host.IsStopped()) break;
        host.ShowSeconds(seconds_);
        for (int frame = 0; frame < kMaxFramesPerSecond && !host.IsStopped(); ++frame) {
            UpdateRats(host, host.Now());
            const std::uint32_t pause = host.StepFrame();
            const std::uint32_t now = host.Now();
            if (pause != 0) {
                // A second begun at 10000 with a catch of 2400 ms now ends at 13400 instead of
                // 11000.
                secondStart += pause;
                HideAfterCatch(host, now);
            }
            if (TimeHasCome(now, secondStart + kSecond)) break;
        }
        // The next second starts from the actual time, so a late frame does not shorten it.
        secondStart = host.Now();
    }
    return AllCaught();
}

}  // namespace nv7
