#pragma once
// The event engine: the one object that runs the hero's story. At set moments of play a scene
// hands it an occasion (which group of trigger records to test) and the current place; it walks
// the records of that group, evaluates each one's tests, runs the script the outcome selects
// inside the event screen, and keeps each record's state. Scripts may change the place, which
// is handed back. The story's state (flags, counters, every record's state word) is saved after
// the world (class code 16, "事件").
//
// A walk runs only while the game is being played and stops as soon as it is not; the event
// screen lives from the first script of a walk to the walk's end.

#include <cstdint>
#include <functional>
#include <string>

#include "game/events/event_data.h"
#include "game/events/event_display.h"
#include "game/events/event_engine.h"
#include "game/events/event_occasion.h"
#include "game/events/event_screen.h"
#include "game/events/event_still.h"
#include "world/calendar.h"
#include "world/object.h"
#include "world/save/saved_state.h"
#include "world/scene_desc.h"

namespace nv7 {

// The stills of the running scene belong to it.
class CEvent : public CSaveObject,
               public CEventData,
               public SavedState,
               public EventEngine,
               public CEventStillManager {
public:
    CEvent();
    ~CEvent() override;

    // ---- the saved record ----
    ClassCode GetClassCode() const override { return ClassCode::EventEngine; }
    int GetObjectIndex() const override { return 0; }
    std::string GetName() const override;
    int GetNameLength() const override { return 8; }
    bool IsInUse() const override { return IsLoaded(); }
    // Clears running and the screen, and opens the event file of the seed's hero.
    void NewGame(const SGameSeed& seed) override;
    // The flags, the counters, then the state word of every record in trigger order.
    bool Save(CSaveDataFile& file) override;
    // The same; state words whose script ids lie outside the script index (other than 0 and the
    // game-over id) mark the save damaged.
    bool Load(CSaveDataFile& file) override;

    // ---- the state saved after the world ----
    void SaveState(CSaveDataFile& file) override { Save(file); }
    void LoadState(CSaveDataFile& file) override;
    std::function<void()> KeepForRestore() override;
    CObject* GetRecord() override { return this; }

    // ---- what the scenes ask ----
    SSceneDesc RunEvents(const SEventOccasion& occasion, const SSceneDesc& place) override;
    SSceneDesc RunEventsHere(const SEventOccasion& occasion) override;
    void EndPlay() override;
    std::uint32_t GetLoadedRevision() const override { return GetRevision(); }

    // ---- what scripts and the world ask ----
    // A change of place by a script: a town place removes the stills, and a town of another
    // entry mode shows that town's backdrop at once.
    void SetPlace(const SSceneDesc& desc);
    const SSceneDesc& GetPlace() const { return m_place; }
    const SEventOccasion& GetOccasion() const { return m_occasion; }
    SEventFlags GetFlags() const { return GetFlagSet(); }
    bool IsRunning() const { return m_running; }
    // A script's town-scene action ends the walk after the current record.
    void StopWalkAfterRecord() { m_stopWalk = true; }
    CEventScreen& GetScreen() { return m_screen; }

    // ---- the display operations of the scripts (game/events/event_display.cpp) ----
    virtual void ShowBackgroundColor(std::uint32_t colour, const SEventTransition& transition,
                                     bool clearStills);
    virtual void ShowTownBackground(int town, int pictureKind, const SEventTransition& transition);
    virtual void ShowEventPicture(int picture, const SEventTransition& transition);
    virtual void ShowRemainsBackground(int picture, const SEventTransition& transition);
    virtual void ClearStills();
    virtual void AddStill(const SEventStillDesc& desc, const SEventTransition& transition);
    virtual void RunCurtainSweep(const SEventSweepDesc& desc);
    virtual void PlayAnimation(int animation);

protected:
    void WalkTriggers();
    bool EvaluateTrigger(const STriggerRecord& record, const SCalendar& calendar) const;
    void RunScript(int id, int record, bool outcome);
    void OpenEventScreen(bool again);
    void CloseEventScreen();

private:
    bool MatchesOccasion(const STriggerRecord& record) const;
    bool OutcomeListsHold(const STriggerRecord& record) const;
    bool DateHolds(const STriggerRecord& record, const SCalendar& calendar) const;
    bool FlagTestsHold(const STriggerRecord& record) const;
    bool BattleOutcomeHolds(const STriggerRecord& record) const;
    bool TownSetHolds(const STriggerRecord& record) const;
    // Save and load share one path; the file's mode says which.
    bool Transfer(CSaveDataFile& file);
    // Runs one script of the index: source 1 the file's script n, source 2 the pack's.
    void RunIndexedScript(int entry, int record, bool outcome);
    void RestoreTrack() const;
    // Changes the event background to what `draw` puts on a surface of its size, through the
    // transition; true when it was drawn at once.
    bool ChangeBackground(const SEventTransition& transition,
                          const std::function<void(CSurface&)>& draw);

    SSceneDesc m_place;
    SEventOccasion m_occasion;
    CEventScriptBuffer m_buffer;
    bool m_running = false;
    bool m_stopWalk = false;
    int m_rememberedTrack = 0;
    CEventScreen m_screen;
};

// The one event engine of the program.
CEvent& TheEvent();

// Binds the event engine into the world: its state saved after the world and reached as the
// record of class 16, the event flags the world's items set, and whether a walk runs (the towns
// ask). The programs call it at start-up.
void BindEventEngineToWorld();

}  // namespace nv7
