#pragma once
// The event engine on a new game of the world, headless: an event file (and script pack)
// assembled from a text by the data kit into a fresh game folder, the world's services bound to
// recording forms, the fake clock for the scripts' waits, and an event engine that records the
// display operations the scripts ask for.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/shell/app_activation.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {

inline constexpr pack::EventEdition kTestEventEdition =
    edition::kIsBase ? pack::EventEdition::Base : pack::EventEdition::Enhanced;

// An event engine that records the display operations as short texts.
class RecordingEvent : public CEvent {
public:
    std::vector<std::string> shown;

    void ShowBackgroundColor(std::uint32_t colour, const SEventTransition& t, bool clear) override {
        shown.push_back("colour " + std::to_string(colour) + Transition(t) +
                        (clear ? " clear" : ""));
        CEvent::ShowBackgroundColor(colour, t, clear);
    }
    void ShowTownBackground(int town, int kind, const SEventTransition& t) override {
        shown.push_back("town " + std::to_string(town) + " " + std::to_string(kind) +
                        Transition(t));
    }
    void ShowEventPicture(int picture, const SEventTransition& t) override {
        shown.push_back("event " + std::to_string(picture) + Transition(t));
    }
    void ShowRemainsBackground(int picture, const SEventTransition& t) override {
        shown.push_back("ruins " + std::to_string(picture) + Transition(t));
    }
    void ClearStills() override { shown.push_back("clear"); }
    void AddStill(const SEventStillDesc& d, const SEventTransition& t) override {
        shown.push_back("still " + std::to_string(d.kind) + " " + std::to_string(d.number) + " " +
                        std::to_string(d.anchored) + " " + std::to_string(d.x) + " " +
                        std::to_string(d.y) + Transition(t));
    }
    void RunCurtainSweep(const SEventSweepDesc& d) override {
        shown.push_back("sweep " + std::to_string(d.picture) + " " + std::to_string(d.kind) + " " +
                        std::to_string(d.direction) + " " + std::to_string(d.speedShift) + " " +
                        std::to_string(d.width));
    }
    void PlayAnimation(int animation) override {
        shown.push_back("animation " + std::to_string(animation));
    }

private:
    static std::string Transition(const SEventTransition& t) {
        if (t == SEventTransition{}) return "";
        return " /" + std::to_string(t.kind) + "/" + std::to_string(t.variant) + "/" +
               std::to_string(t.speedShift);
    }
};

// A condition or update word of a kind, its fields still 0.
constexpr std::uint32_t EventWord(int kind) {
    return static_cast<std::uint32_t>(kind) << 28;
}

class EventTest : public ::testing::Test {
protected:
    EventTest() : bound_({&presenter_, &upCalls_, &context_, &event_}) {
        platform::UseFakeClock(100000);
        SetGameState(GameState::Playing);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        SetEventFileAlert([](const std::string& text) { Alerts().push_back(text); });
        Alerts().clear();
    }
    ~EventTest() override {
        event_.EndPlay();
        AppActivation().SetTracking(false);
        SetGameState(GameState::Title);
        SetEventFileAlert(nullptr);
        platform::UseRealClock();
    }

    static std::vector<std::string>& Alerts() {
        static std::vector<std::string> alerts;
        return alerts;
    }

    // Assembles the text into the hero's event file and script pack of the game folder.
    pack::EventBuild Write(std::string_view text, int hero = 0) {
        pack::EventBuildOptions options;
        options.edition = kTestEventEdition;
        pack::EventBuild build = pack::AssembleEventText(text, options);
        for (const std::string& e : build.errors)
            ADD_FAILURE() << e;
        WriteFiles(build, hero);
        return build;
    }
    void WriteFiles(const pack::EventBuild& build, int hero) {
        std::filesystem::create_directories(folder_.Game());
        const std::string n = std::to_string(hero);
        platform::WriteWholeFile(folder_.Game() / ("ev" + n + ".nv7"), build.file.data(),
                                 build.file.size());
        if (!build.pack.empty())
            pack::WriteLW2File(folder_.Game() / ("sc" + n + ".nv7"), build.pack);
    }

    // A new game of the hero (the real start data) whose event file is the text.
    void Start(std::string_view text, int hero = 0) {
        Write(text, hero);
        NewGame(hero);
    }
    void NewGame(int hero) {
        context_.hero = hero;
        context_.state = GameState::Playing;
        context_.gameOverSpeech = false;
        upCalls_.calls.clear();
        SetRandomState(7);
        GetWorld().NewGame(SGameSeed(hero));
        event_.NewGame(SGameSeed(hero));
    }

    // The events of an occasion at a place (a town place by default).
    SSceneDesc Walk(const SEventOccasion& occasion,
                    const SSceneDesc& place = SSceneDesc::ForTown(11, 13)) {
        return event_.RunEvents(occasion, place);
    }
    // The captions of one walk, joined.
    std::string WalkSays(const SEventOccasion& occasion,
                         const SSceneDesc& place = SSceneDesc::ForTown(11, 13)) {
        Clear();
        Walk(occasion, place);
        std::string out;
        for (const std::string& t : Texts(PresenterCall::Kind::Caption))
            out += t;
        return out;
    }
    std::vector<std::string> Texts(PresenterCall::Kind kind) const {
        std::vector<std::string> out;
        for (const PresenterCall& c : presenter_.CallsOf(kind))
            out.push_back(c.text);
        return out;
    }
    void Clear() {
        presenter_.calls.clear();
        event_.shown.clear();
    }
    bool Flag(int n) const { return event_.GetFlags().Test(n); }

    TempFolder folder_;
    HeadlessPlatform platform_;
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    RecordingEvent event_;
    ScopedWorldServices bound_;
};

// The commander of fleet 7 in the world loaded now: person 39 of force 4 at the start (the
// base edition numbers its persons by their roles, him 26).
inline int Fleet7Commander() {
    return GetFleetTable().GetFleet(7).GetCommanderIndex();
}

}  // namespace nv7::test
