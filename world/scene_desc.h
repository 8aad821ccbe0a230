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
    // A battle on the ocean against the fleet, with its force, commander and (enhanced edition)
    // creature kind looked up; the fleet none, or no such fleet, leaves the none values.
    static SSceneDesc ForBattle(std::int32_t fleet);
    bool IsBattle() const { return kind == SceneKind::Ocean && p1 == kBattleMode; }
    // Copies the place and its event flag.
    void Assign(const SSceneDesc& other) { *this = other; }
    // The same place of play: a sea area by its area, a town by town and entry mode, the ocean
    // by its mode and, sailing, its start parameter or, in battle, the enemy fleet and its force.
    bool IsSamePlace(const SSceneDesc& other) const;

    static constexpr std::int32_t kSailingMode = 0;
    static constexpr std::int32_t kBattleMode = 1;
    // A creature kind that is no sea creature.
    static constexpr std::int32_t kNoCreature = 7;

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
