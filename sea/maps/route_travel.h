#pragma once
// Counting the segments between two towns along the sea-route network (the guild's commission
// rewards grow with it). Moving on along a planned route and the arrival test are the town
// navigator's own (world/routes/town_route.h).

namespace nv7 {

// Segments of the shortest route between the two towns (no force filter, at most 28); 0 when
// there is none.
int CountRouteHops(int a, int b);

}  // namespace nv7
