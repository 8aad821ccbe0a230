#pragma once
// The voyage's movement: once a simulation step the hero's flagship runs along its heading at a
// speed made from the wind, the sails, the current, the crew and the fittings, turns towards
// the course the helmsman steers to and away from land ahead; in auto-move it shows the moves
// the fleet simulation makes along the planned route. It keeps the course, the sails' running
// position, the double speed and the pause; the sail angle and the voyage flags (half sail,
// anchored) are the player's fleet data.
//
// It reads the ocean grid and shows the speed, the course and the ship's motion through the
// scene's binding; it asks nothing of the other parts of the scene.

#include <cstdint>

#include "sea/ocean/ocean_scene_port.h"

namespace nv7 {

class COceanMapData;

class COceanVoyage {
public:
    // Bits of the voyage's flags.
    static constexpr std::uint8_t kFlagRunningSails = 0x01;
    // The sail-turning buttons are hidden and the sails trimmed to the wind by themselves.
    static constexpr std::uint8_t kFlagAutoTrim = 0x02;
    static constexpr std::uint8_t kFlagDoubleSpeed = 0x04;

    COceanVoyage(const COceanMapData& map, const SVoyageBinding& binding);

    // As the screen's set-up leaves it: flags clear, not paused, the course the flagship's
    // heading.
    void Reset();
    std::uint8_t GetFlags() const { return m_flags; }
    void SetFlag(std::uint8_t bit, bool on);
    int GetCourseHeading() const { return m_courseHeading; }
    // While paused no step runs, the course cannot be set and the sails do not turn.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool on) { m_paused = on; }

    // The helmsman's course; nothing while paused or without a bound view. One time in 32 the
    // wheel creaks in ordinary sailing.
    void SetCourse(int heading);
    // The steering keys turn the course towards the target by at most `steps` (paused or not);
    // the wheel is the caller's to show.
    void TurnCourseTowards(int target, int steps);
    // The sails turn by delta (nothing while paused).
    void TurnSails(int delta);
    // The flagship turns towards the course at its rate, the sails keeping their direction to
    // the wind when every sail handler's seat is taken.
    void SteerTo(int course);
    // The sails trimmed to the wind for a heading.
    static void AutoSetSails(int heading, int windDirection);

    // One step of the player's fleet by wind, sails, current, crew and fittings, turning away
    // from land ahead.
    void MoveFleet();
    // One step of auto-move: the flagship takes the place and heading the fleet simulation gave
    // the fleet, and the panel shows how far it went.
    void AutoMoveFleet();
    // The fleet has just left the town: it faces away from the town's anchor with its sails
    // square, and the course and the whole track of ocean slot 0 are its heading and place.
    void Depart(int town);

    // "天氣‧晴", "天氣‧陰" or "天氣‧晴朗" by the world's weather.
    static const char* WeatherText();
    // No land lies around the hero's fleet.
    bool IsHeroFleetInOpenSea() const;

private:
    const COceanMapData& m_map;
    const SVoyageBinding& m_binding;
    std::uint8_t m_flags = 0;
    std::uint8_t m_courseHeading = 0;
    bool m_paused = false;
};

}  // namespace nv7
