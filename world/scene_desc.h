#pragma once
// A place of play: the ocean (sailing or in battle), the sea-area map or a town.

#include <cstdint>

namespace nv7 {

enum class SceneKind : std::int32_t { Ocean = 0, SeaArea = 1, Town = 2, None = 4 };

class SSceneDesc {
public:
    SSceneDesc() = default;
    virtual ~SSceneDesc() = default;
    SSceneDesc(const SSceneDesc&) = default;
    SSceneDesc& operator=(const SSceneDesc&) = default;

    static SSceneDesc ForSea(std::int32_t start) { return Make(SceneKind::Ocean, 0, start); }
    static SSceneDesc ForSeaArea(std::int32_t area) { return Make(SceneKind::SeaArea, area, 0); }
    static SSceneDesc ForTown(std::int32_t town, std::int32_t mode) {
        return Make(SceneKind::Town, town, mode);
    }
    bool IsBattle() const { return kind == SceneKind::Ocean && p1 == 1; }

    SceneKind kind = SceneKind::None;
    std::int32_t p1 = 0;  // ocean: mode (0 sailing, 1 battle); sea area: area; town: town
    std::int32_t p2 = 0;  // ocean sailing: start; ocean battle: enemy fleet; town: entry mode
    std::int32_t p3 = 0;  // ocean battle: that fleet's force
    std::int32_t p4 = 0;  // ocean battle: that fleet's commander
    std::int32_t p5 = 0;  // ocean battle: creature kind
    std::int32_t eventFlag = 0;

private:
    static SSceneDesc Make(SceneKind k, std::int32_t a, std::int32_t b) {
        SSceneDesc d;
        d.kind = k;
        d.p1 = a;
        d.p2 = b;
        return d;
    }
};

}  // namespace nv7
