/*
 * Shows short lines of text that float upwards, holding back those that have no room yet.
 * QueueLine stores a line in a ring, and TryStart hands the oldest one to a sprite once its place
 * is free. Each sprite's Update moves or hides it and then calls TryStart again, so waiting lines
 * get started without further calls to QueueLine.
 */
#include "ui/sprites/smoke.h"

#include <cstring>

#include "core/random.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/balloon.h"

namespace nv7 {
namespace {

constexpr ColorRef kBlack = 0x000000;
// Placement 2 of a balloon: the top-left at the point.
constexpr int kTopLeftAtPoint = 2;

}  // namespace

void CSmokeSprite::Start(const char* text, SPoint start, int steps, std::uint32_t layer) {
    const SSize size = DrawTextLabel(*this, text, kBlack);
    const SRect label{0, 0, size.cx, size.cy};
    Show(PlaceBalloon(start, kTopLeftAtPoint, size, GetDisplay().GetScreenRect()), layer, &label);
    SetVisible(1);
    stepsTaken_ = 0;
    stepLimit_ = steps;
}

void CSmokeSprite::Update() {
    // Each update spends two steps: a limit of 50 gives 25 moves, 50 pixels up in all, and the
    // 26th update hides the line.
    stepsTaken_ += 2;
    if (stepsTaken_ > stepLimit_) {
        Hide();
    } else {
        const SRect& at = GetScreenRect();
        MoveTo({at.left + Random(3) - 1, at.top - 2});
    }
    manager_.TryStart();
}

CSmokeManager::~CSmokeManager() = default;

int CSmokeManager::CreateSprites() {
    int made = 1;
    for (auto& sprite : sprites_) {
        sprite = std::make_unique<CSmokeSprite>(*this);
        // A failed surface makes the result 0, but the remaining sprites are still made.
        made &= sprite->Create(CSmokeSprite::kSurfaceSize);
    }
    return made;
}

void CSmokeManager::ReleaseSprites() {
    Clear();
    for (auto& sprite : sprites_) {
        if (!sprite) continue;
        sprite->Hide();
        sprite->Release();
        sprite.reset();
    }
}

void CSmokeManager::Clear() {
    for (auto& sprite : sprites_)
        if (sprite) sprite->Hide();
    head_ = tail_ = 0;
}

void CSmokeManager::QueueLine(const char* text, SPoint start, int steps, std::uint32_t layer) {
    // One slot stays unused so that a full ring differs from an empty one (head_ equal to tail_):
    // at most 15 lines wait.
    if ((head_ + 1) % kRing == tail_) StartOldest();
    // Counting to 41 is enough to tell that a text is too long. The zeroed 44-byte slot keeps a
    // 40-byte copy terminated.
    if (text && strnlen(text, kLongestText + 1) <= kLongestText) {
        SWaitingLine& line = ring_[static_cast<std::size_t>(head_)];
        line.text.fill('\0');
        std::memcpy(line.text.data(), text, strnlen(text, kLongestText));
        line.start = start;
        line.steps = steps;
        line.layer = layer;
        head_ = (head_ + 1) % kRing;
    }
    TryStart();
}

void CSmokeManager::TryStart() {
    if (head_ == tail_) return;
    const SWaitingLine& line = ring_[static_cast<std::size_t>(tail_)];
    const SSize text = TextBoxSize(line.text.data(), {6, 12}, {0, 2});
    const SRect wanted{line.start.x, line.start.y, line.start.x + text.cx + 8,
                       line.start.y + text.cy + 8};
    // Only the oldest line is tested, so while it is blocked the ones behind it wait too.
    for (const auto& sprite : sprites_) {
        SRect common;
        if (sprite && sprite->IsShown() && IntersectRects(wanted, sprite->GetScreenRect(), &common))
            return;
    }
    StartOldest();
}

void CSmokeManager::StartOldest() {
    if (head_ == tail_) return;
    const SWaitingLine& line = ring_[static_cast<std::size_t>(tail_)];
    // The slot is given up first, but its contents stay readable below because only QueueLine
    // writes to it.
    tail_ = (tail_ + 1) % kRing;
    // A free sprite, else the one nearest its end.
    CSmokeSprite* chosen = nullptr;
    for (const auto& sprite : sprites_) {
        if (sprite && !sprite->IsShown()) {
            chosen = sprite.get();
            break;
        }
    }
    if (!chosen) {
        // The strict comparison keeps the earlier sprite when two have equally many steps left.
        for (const auto& sprite : sprites_)
            if (sprite && (!chosen || sprite->StepsLeft() < chosen->StepsLeft()))
                chosen = sprite.get();
        if (chosen) chosen->Hide();
    }
    // Without sprites (before set-up) the line is dropped, so the ring never stays full.
    if (chosen) chosen->Start(line.text.data(), line.start, line.steps, line.layer);
}

}  // namespace nv7
