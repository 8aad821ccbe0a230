#pragma once
// The rules by which a ship's heading and its sails turn, shared by the voyage's movement, the
// ocean panel's compass and the battle's steering.

#include <cstdint>

namespace nv7 {

// Heading steps a ship turns in one step by its size class: 12 small, 4 medium, 2 large.
int GetTurnRate(int sizeClass);
// Turns the heading towards the course by at most `steps` steps of 1/256 turn, the shorter way
// (forward when (course - heading) mod 256 is at most 128), stopping on the course. Answers the
// net turn (positive clockwise).
int TurnHeadingTowards(std::uint8_t& heading, int course, int steps);
// The sail angle turned by delta: an angle that lands in 64..192 (the stern sector, where yards
// cannot stand) comes out on its other side.
std::uint8_t TurnSailAngle(std::uint8_t angle, int delta);

// The steering keys of the input word: north 0x10, east 0x20, south 0x40, west 0x80.
inline constexpr std::uint32_t kSteeringKeys = 0xF0;
// The heading the steering keys ask for: the eight compass points of one key or two
// neighbouring keys; any other combination keeps the present heading.
int SteeringTarget(std::uint32_t keys, int presentHeading);

}  // namespace nv7
