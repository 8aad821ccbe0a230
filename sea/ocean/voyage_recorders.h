#pragma once
// Recording forms of the sea-view sink and the scene port: every call is kept as a short line
// ("motion 0 12 -40", "battle 62 0", "request town 11 13") for tests to read, and the port
// answers from its settings, moving the game context's place the way the scene manager would:
// a request of the ocean's own kind and the start and end of a battle replace the current place
// (that of the bound context), a request of another kind is accepted and ends the scene.

#include <functional>
#include <string>
#include <vector>

#include "sea/ocean/ocean_scene_port.h"
#include "sea/view/sea_view_sink.h"
#include "world/scene_desc.h"

namespace nv7 {

class HeadlessGameContext;

class CRecordingSeaView : public CSeaViewSink {
public:
    std::vector<std::string> calls;
    int speed = 0;
    int course = 0;
    int maxSpeed = 128;

    // The calls beginning with the word, in order.
    std::vector<std::string> CallsOf(const std::string& word) const;

    void SetUnitMotion(int unit, int dx, int dy) override;
    void SetSpeed(int s) override;
    int GetMaxSpeed() const override { return maxSpeed; }
    void ShowCourse(int heading) override;
    void InvalidateShipState() override {}
    void ScrollSky(int dx) override;
    void InvalidateWeather() override {}
    void ReloadWeatherEffect() override;
    void LookUpAtSky() override;
    void LookBackAtSea() override;
    void UpdateFrame() override;
    void ShowSearchCircle(int radius) override;
    void HideSearchCircle() override;
    void ShowStill(int entry) override;
    void HideStill() override;
    void RunDiscoveryCard(int area) override;
    void ShowClash(int dx, int dy) override;
    void ShowStillPicture(std::unique_ptr<CSurface> picture) override;

private:
    void Note(const std::string& line) { calls.push_back(line); }
};

class CRecordingScenePort : public COceanScenePort {
public:
    explicit CRecordingScenePort(HeadlessGameContext* context = nullptr) : m_context(context) {}

    std::vector<std::string> calls;
    // What StartBattle and RunPlaceEvents answer.
    int battleStarts = 1;
    // The event flag of the battle place StartBattle enters (an event script ran for it).
    int battleEventFlag = 0;
    // Run by EndBattle after it went back to sailing: the battle-end events, which may chain
    // another battle (by making the place a battle again).
    std::function<void()> battleEndEvents;
    // Run where the booty window would open (the player's choices in it).
    std::function<void()> booty;
    int placeEvents = 1;
    // When set, RunEventsHere leaves this place (and the context takes it) instead of the
    // current one.
    bool eventsLeavePlace = false;
    SSceneDesc eventsPlace;
    // The place a town request's events leave when it is refused (a battle turns it into one).
    bool townRequestTurnsToBattle = false;
    int townRequestBattleFleet = 0;

    std::vector<std::string> CallsOf(const std::string& word) const;

    int RequestScene(const SSceneDesc& place) override;
    int StartBattle(int opponent, int attacker, const SOpeningLine* line) override;
    void EndBattle(int outcome) override;
    int RunPlaceEvents() override;
    SSceneDesc RunEventsHere(const SVoyageOccasion& occasion) override;
    void PlayBgm() override;
    void StopMusic() override;
    void ShowItemInformation(int item) override;
    void TakeCapturedShips(int fleet) override;
    void RunDeckCharaAnime() override;
    void RunBootyView() override;

private:
    void Note(const std::string& line) { calls.push_back(line); }
    void SetPlace(const SSceneDesc& place);
    SSceneDesc CurrentPlace() const;

    HeadlessGameContext* m_context;
};

}  // namespace nv7
