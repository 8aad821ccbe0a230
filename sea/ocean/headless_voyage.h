#pragma once
// The voyage without a screen: an ocean scene on a loaded World.dat, bound to the recording
// sea view and scene port, that sets the hero's fleet to sea and runs the scene's simulation
// steps one at a time. It answers the world's up-calls that need the ocean map (is a position
// blocked, is the hero's fleet in open sea) from its grid and passes every other to the up-calls
// it was given. Tests and tools bind it as the world's up-calls while a voyage runs.

#include <span>

#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/voyage_recorders.h"
#include "world/upcalls.h"

namespace nv7 {

class HeadlessGameContext;

class CHeadlessVoyage : public UpCalls {
public:
    // `others` answers the up-calls that have nothing to do with the map; `context` is the game
    // context whose place the scene port moves.
    CHeadlessVoyage(UpCalls& others, HeadlessGameContext& context);

    // The grid: World.dat from the game folder, or its bytes.
    bool LoadMap();
    bool LoadMap(std::span<const std::uint8_t> bytes);
    bool LoadCells(std::span<const std::uint16_t> cells);

    // The hero's fleet leaves its port for the ocean (town to ocean: it leaves port and takes
    // ocean slot 0) with the start parameter (0 sailing, 1 auto-move), and the voyage begins.
    // False when it has no ship to sail or the voyage's start ended the run.
    bool SetSail(int start);
    // The hero's fleet takes ocean slot 0 again without leaving port anew (a resumed scene).
    bool Resume();
    // One simulation step; true when the scene must end.
    bool Step();

    COceanScene& Scene() { return m_scene; }
    CRecordingSeaView& View() { return m_view; }
    CRecordingScenePort& Port() { return m_port; }

    // UpCalls
    int RunCrewView(int sailors, int layer) override {
        return m_others.RunCrewView(sailors, layer);
    }
    int RunRatGame() override { return m_others.RunRatGame(); }
    int RunMiniGame(int game) override { return m_others.RunMiniGame(game); }
    bool IsHeroFleetInOpenSea() override { return m_scene.Voyage().IsHeroFleetInOpenSea(); }
    int GetCurrentTownIndex() override { return m_others.GetCurrentTownIndex(); }
    void RunMiceAnimation() override { m_others.RunMiceAnimation(); }
    bool IsOceanBlocked(int x, int y) override { return m_scene.IsBlocked(x, y) != 0; }

private:
    bool Begin(bool samePlace, int start);

    UpCalls& m_others;
    HeadlessGameContext& m_context;
    COceanScene m_scene;
    CRecordingSeaView m_view;
    CRecordingScenePort m_port;
};

}  // namespace nv7
