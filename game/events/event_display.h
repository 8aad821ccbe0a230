#pragma once
// What the display commands of event scripts ask of the event screen: how a picture change is
// drawn, which still to show where, and the curtain sweep. The event engine's operations that
// take them are declared with CEvent (game/events/event.h) and done in
// game/events/event_display.cpp.

#include <cstdint>

namespace nv7 {

// How a picture change is drawn: kind 0 no effect, 1-9 an effect family; variant 0-3; speed
// shift 0-3 from a script (4 draws at once); the effect lasts a base number of frames shifted
// left by it.
struct SEventTransition {
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    std::int32_t speedShift = 0;

    // From a byte: bits 4-7 kind, 2-3 variant, 0-1 speed shift.
    static SEventTransition FromByte(int b) { return {(b >> 4) & 0xf, (b >> 2) & 3, b & 3}; }
    // From a word: bits 12-15 kind, 10-11 variant, 8-9 speed shift.
    static SEventTransition FromWord(int w) { return FromByte((w >> 8) & 0xff); }
    bool operator==(const SEventTransition&) const = default;
};

// Kinds of still: an item card, a framed portrait, an empty still, an event-item picture.
enum EventStillKind : std::int32_t {
    kStillItemCard = 0,
    kStillPortrait = 1,
    kStillEmpty = 2,
    kStillEventItem = 3,
};

// A still to show: kind, number (item, person or picture entry); anchored: x is an anchor code
// 0-9 placing it like the keys of a numeric keypad, else (x, y) is its screen position.
struct SEventStillDesc {
    std::int32_t kind = 0;
    std::int32_t number = 0;
    std::int32_t anchored = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const SEventStillDesc&) const = default;
};

// A curtain sweep: a window of `width` pixels through which event picture `picture` is seen
// passes across the black screen; kind 0 horizontal, 1 vertical, 2 and 3 diagonal.
struct SEventSweepDesc {
    std::int32_t picture = 0;
    std::int32_t kind = 0;
    std::int32_t direction = 0;
    std::int32_t speedShift = 0;
    std::int32_t width = 0;
    bool operator==(const SEventSweepDesc&) const = default;
};

}  // namespace nv7
