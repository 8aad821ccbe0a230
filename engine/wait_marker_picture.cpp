// TEMPORARY until the screen effects land.
#include "engine/wait_marker.h"
namespace nv7 {
CSurfaceBase* WaitMarkerPicture() { return nullptr; }
}
