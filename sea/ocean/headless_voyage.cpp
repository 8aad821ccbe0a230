/*
 * Drives an ocean scene without a display: a map is loaded first, then SetSail or Resume starts
 * the voyage through Begin, and Step advances it.
 */
#include "sea/ocean/headless_voyage.h"

#include "world/fleet/fleet_element.h"
#include "world/headless_services.h"
#include "world/world.h"

namespace nv7 {

CHeadlessVoyage::CHeadlessVoyage(UpCalls& others, HeadlessGameContext& context)
    : m_others(others), m_context(context), m_port(&context) {
    // Bound in the body because m_view and m_port are declared after m_scene and are not yet built
    // when it is.
    m_scene.BindVoyage(&m_view, &m_port);
}

bool CHeadlessVoyage::LoadMap() {
    return m_scene.Load() != 0;
}

bool CHeadlessVoyage::LoadMap(std::span<const std::uint8_t> bytes) {
    return m_scene.LoadFromBytes(bytes) != 0;
}

bool CHeadlessVoyage::LoadCells(std::span<const std::uint16_t> cells) {
    return m_scene.LoadCells(cells) != 0;
}

// The fleet takes ocean slot 0 and the place becomes the sea before BeginVoyage runs, after the
// old voyage state is cleared.
bool CHeadlessVoyage::Begin(bool samePlace, int start) {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return false;
    if (!GetFleetTable().SetOceanSlot(0, hero->GetIndex(), kSideOwn)) return false;
    m_context.place = SSceneDesc::ForSea(start);
    m_scene.ResetVoyageState();
    m_scene.Encounters().AdmitNearFleets(true);
    return m_scene.BeginVoyage(samePlace) != 0;
}

bool CHeadlessVoyage::SetSail(int start) {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return false;
    if (!hero->IsAtSea()) hero->LeavePort();
    return Begin(false, start);
}

bool CHeadlessVoyage::Resume() {
    return Begin(true, m_context.place.kind == SceneKind::Ocean ? m_context.place.p2 : 0);
}

bool CHeadlessVoyage::Step() {
    return m_scene.SimulationStep();
}

}  // namespace nv7
