/*
 * Stands in for the sea view and the scene manager by writing each noted call as a line of text
 * and answering from public settings. Both recorders append to their own list in call order, and
 * CallsOf picks lines out by their leading word. The scene port also moves the bound context's
 * place when a request, a battle or an event would, so code that reads the current place
 * afterwards sees the change. Refused requests are noted too, since the note comes before the
 * decision.
 */
#include "sea/ocean/voyage_recorders.h"

#include "ui/display/surface.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Every number gets a space in front, so the result joins straight onto a word: "motion" with 0,
// 12 and -40 becomes "motion 0 12 -40".
std::string Words(std::initializer_list<int> numbers) {
    std::string line;
    for (const int n : numbers)
        line += " " + std::to_string(n);
    return line;
}

std::vector<std::string> Select(const std::vector<std::string>& calls, const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call == word || call.rfind(word + " ", 0) == 0) out.push_back(call);
    return out;
}

}  // namespace

// ---- the sea view ----

std::vector<std::string> CRecordingSeaView::CallsOf(const std::string& word) const {
    return Select(calls, word);
}

void CRecordingSeaView::SetUnitMotion(int unit, int dx, int dy) {
    Note("motion" + Words({unit, dx, dy}));
}

void CRecordingSeaView::SetSpeed(int s) {
    // The latest value is kept beside the log, so a test can read it without parsing lines.
    speed = s;
    Note("speed" + Words({s}));
}

void CRecordingSeaView::ShowCourse(int heading) {
    course = heading;
    Note("course" + Words({heading}));
}

void CRecordingSeaView::ScrollSky(int dx) {
    Note("sky" + Words({dx}));
}

void CRecordingSeaView::ReloadWeatherEffect() {
    Note("weather");
}

void CRecordingSeaView::LookUpAtSky() {
    Note("look up");
}

void CRecordingSeaView::LookBackAtSea() {
    Note("look down");
}

void CRecordingSeaView::UpdateFrame() {
    Note("frame");
}

void CRecordingSeaView::ShowSearchCircle(int radius) {
    Note("circle" + Words({radius}));
}

void CRecordingSeaView::HideSearchCircle() {
    Note("circle off");
}

void CRecordingSeaView::ShowClash(int dx, int dy) {
    Note("clash" + Words({dx, dy}));
}

void CRecordingSeaView::ShowStill(int entry) {
    Note("still" + Words({entry}));
}

// The recorder takes ownership and the picture is destroyed when the call ends; only whether there
// was one is noted.
void CRecordingSeaView::ShowStillPicture(std::unique_ptr<CSurface> picture) {
    Note(picture != nullptr ? "still picture" : "still picture none");
}

void CRecordingSeaView::HideStill() {
    Note("still off");
}

void CRecordingSeaView::RunDiscoveryCard(int area) {
    Note("card" + Words({area}));
}

// ---- the scene port ----

std::vector<std::string> CRecordingScenePort::CallsOf(const std::string& word) const {
    return Select(calls, word);
}

SSceneDesc CRecordingScenePort::CurrentPlace() const {
    return GetGameContext().CurrentSceneDesc();
}

void CRecordingScenePort::SetPlace(const SSceneDesc& place) {
    // Without a bound context the place stays as it was, though the answers of the calls are the
    // same.
    if (m_context != nullptr) m_context->place = place;
}

int CRecordingScenePort::RequestScene(const SSceneDesc& place) {
    // The kind is written as its enum number, not as a name.
    Note("request" + Words({static_cast<int>(place.kind), place.p1, place.p2}));
    // 0 means the ocean scene goes on, with the place replaced; 1 at the end means the scene is to
    // be left, and the place is not touched.
    if (place.kind == SceneKind::Ocean) {
        SetPlace(place);
        return 0;
    }
    if (place.kind == SceneKind::Town && townRequestTurnsToBattle) {
        // A battle place is the sea's description with p1 set to 1 and p2 naming the opposing
        // fleet; StartBattle builds the same form.
        SSceneDesc battle = SSceneDesc::ForSea(0);
        battle.p1 = 1;
        battle.p2 = townRequestBattleFleet;
        SetPlace(battle);
        return 0;
    }
    return 1;
}

int CRecordingScenePort::StartBattle(int opponent, int attacker, const SOpeningLine* line) {
    // -1 in the last position tells that no opening line was given; otherwise it is the line's
    // first id.
    Note("battle" + Words({opponent, attacker, line != nullptr ? line->ids[0] : -1}));
    if (battleStarts == 0) return 0;
    SSceneDesc battle = SSceneDesc::ForSea(0);
    battle.p1 = 1;
    battle.p2 = opponent;
    battle.eventFlag = battleEventFlag;
    SetPlace(battle);
    return 1;
}

void CRecordingScenePort::EndBattle(int outcome) {
    Note("end" + Words({outcome}));
    // The place goes back to sailing before the callback runs. In the other order, a battle
    // chained by the callback would be overwritten at once.
    SetPlace(SSceneDesc::ForSea(0));
    if (battleEndEvents) battleEndEvents();
}

int CRecordingScenePort::RunPlaceEvents() {
    Note("place events");
    return placeEvents;
}

SSceneDesc CRecordingScenePort::RunEventsHere(const SVoyageOccasion& occasion) {
    Note("events" + Words({static_cast<int>(occasion.kind), occasion.index, occasion.group}));
    // Unless told to leave a place, the events change nothing and the current place is answered.
    if (!eventsLeavePlace) return CurrentPlace();
    SetPlace(eventsPlace);
    return eventsPlace;
}

void CRecordingScenePort::PlayBgm() {
    Note("bgm");
}

void CRecordingScenePort::StopMusic() {
    Note("music off");
}

void CRecordingScenePort::TakeCapturedShips(int fleet) {
    Note("captured " + std::to_string(fleet));
}

void CRecordingScenePort::RunDeckCharaAnime() {
    Note("cheer");
}

void CRecordingScenePort::RunBootyView() {
    Note("booty");
    // The callback plays the player's part in the window and may be left empty.
    if (booty) booty();
}

void CRecordingScenePort::ShowItemInformation(int item) {
    Note("item" + Words({item}));
}

}  // namespace nv7
