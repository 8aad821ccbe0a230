#pragma once
// What a guild's commission pays and what a debt collection involves.

#include <cstdint>

namespace nv7 {

class CRequest;

// The factor 1-6 by which a commission between towns of the two sea areas pays more the
// farther apart they lie; 1 outside the seven areas.
int SeaAreaDistanceFactor(int areaA, int areaB);

// The money the guild pays for the request: from its kind and fields, the route between its
// towns and the distance between their sea areas; half as much again while hero 0 is played.
std::uint32_t GetRequestReward(const CRequest& request);

// The sum a debt collection involves (its client's debt); 0 for other kinds.
std::uint32_t GetCommissionDebt(const CRequest& request);

}  // namespace nv7
