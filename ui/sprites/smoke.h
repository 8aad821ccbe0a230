#pragma once
// Rising lines: short notices (a gain, a loss, the frame rate) in small framed labels that float
// up the screen and vanish. Up to 8 show at once; further lines wait in a ring of 16 until they
// can start without covering a line already rising.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CSmokeManager;

class CSmokeSprite final : public CSurfaceSprite {
public:
    static constexpr SSize kSurfaceSize{320, 20};

    explicit CSmokeSprite(CSmokeManager& manager) : manager_(manager) {}

    // Two steps a frame: the line rises 2 pixels and drifts a pixel sideways at random, and
    // hides once its steps are spent; then the waiting lines get their chance.
    void Update() override;

    // Draws the text into its label, shows it at the start position (kept on the screen) and
    // starts its count.
    void Start(const char* text, SPoint start, int steps, std::uint32_t layer);
    int GetStepsTaken() const { return stepsTaken_; }
    int GetStepLimit() const { return stepLimit_; }
    int StepsLeft() const { return stepLimit_ - stepsTaken_; }

private:
    CSmokeManager& manager_;
    int stepsTaken_ = 0;
    int stepLimit_ = 0;
};

class CSmokeManager {
public:
    static constexpr int kSprites = 8;
    static constexpr int kRing = 16;
    static constexpr std::size_t kLongestText = 40;

    CSmokeManager() = default;
    CSmokeManager(const CSmokeManager&) = delete;
    CSmokeManager& operator=(const CSmokeManager&) = delete;
    ~CSmokeManager();

    // The 8 sprites with their 320 x 20 surfaces.
    int CreateSprites();
    // Clear, then the sprites go.
    void ReleaseSprites();
    // Hides every line and forgets the waiting ones.
    void Clear();

    // Queues a line of at most 40 bytes (a longer one is refused) to start at the position and
    // rise for the steps at the layer. A full ring first starts its oldest line to make room.
    void QueueLine(const char* text, SPoint start, int steps, std::uint32_t layer);
    // Starts the oldest waiting line when its label would cover no shown line.
    void TryStart();

    int WaitingCount() const { return (head_ - tail_ + kRing) % kRing; }
    CSmokeSprite* GetSprite(int i) const { return sprites_[static_cast<std::size_t>(i)].get(); }

private:
    struct SWaitingLine {
        std::array<char, 44> text{};
        SPoint start;
        int steps = 0;
        std::uint32_t layer = 0;
    };

    void StartOldest();

    std::array<std::unique_ptr<CSmokeSprite>, kSprites> sprites_;
    std::array<SWaitingLine, kRing> ring_;
    int head_ = 0;
    int tail_ = 0;
};

}  // namespace nv7
