#pragma once
// A scene manager over test scenes in a small world around the hero's fleet: each scene logs its
// runs and does what the test scripts for it; an event engine logs the occasions it is asked for
// and hands back the place, or one the test names for a group.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "game/events/event_engine.h"
#include "game/scene_factory.h"
#include "game/scene_manager.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7::test {

struct SceneRun {
    SceneKind kind;
    int samePlace;
    int firstRun;
    friend bool operator==(const SceneRun&, const SceneRun&) = default;
};

class TestScene final : public CScene {
public:
    TestScene(SceneKind kind, std::vector<SceneRun>& runs, int& bgmCalls)
        : kind_(kind), runs_(runs), bgmCalls_(bgmCalls) {}
    SceneKind GetKind() const override { return kind_; }
    void Run(int samePlace, int firstRun) override {
        runs_.push_back({kind_, samePlace, firstRun});
        if (script) script(*this);
    }
    SRect GetViewRect() const override { return {1, 2, 3, 4}; }
    void Refresh(int what) override { refreshed.push_back(what); }
    void PlayBgm() override { ++bgmCalls_; }

    // What the scene does in its run.
    std::function<void(TestScene&)> script;
    std::vector<int> refreshed;

private:
    SceneKind kind_;
    std::vector<SceneRun>& runs_;
    int& bgmCalls_;
};

class TestSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == missing) return nullptr;
        auto scene = std::make_unique<TestScene>(kind, runs, bgmCalls);
        made[kind] = scene.get();
        return scene;
    }
    SceneKind missing = SceneKind::None;
    std::map<SceneKind, TestScene*> made;
    std::vector<SceneRun> runs;
    int bgmCalls = 0;
};

struct EventCall {
    SEventOccasion occasion;
    SSceneDesc place;
};

class TestEventEngine final : public EventEngine {
public:
    SSceneDesc RunEvents(const SEventOccasion& occasion, const SSceneDesc& place) override {
        calls.push_back({occasion, place});
        if (onCall) onCall();
        const auto it = sendTo.find(occasion.group);
        return it != sendTo.end() ? it->second : place;
    }
    SSceneDesc RunEventsHere(const SEventOccasion& occasion) override {
        return RunEvents(occasion, SSceneDesc{});
    }
    void NewGame(const SGameSeed&) override {}
    void EndPlay() override {}
    std::uint32_t GetLoadedRevision() const override { return 0; }

    std::vector<EventCall> calls;
    // The place the events of a group hand back instead of the one they were given.
    std::map<int, SSceneDesc> sendTo;
    // Runs after each call is logged (a test that must not go round for ever stops play there).
    std::function<void()> onCall;
};

class SceneTest : public FleetTest {
protected:
    static constexpr int kPort = 10;

    SceneTest() {
        previous_ = BindSceneFactory(&factory);
        manager.SetEventEngine(&events);
        SetGameState(GameState::Playing);
        Fleet().SetTownByte(kPort);
    }
    ~SceneTest() override {
        manager.DeleteScenes();
        BindSceneFactory(previous_);
        SetGameState(GameState::Title);
    }

    TestScene& Scene(SceneKind kind) { return *factory.made.at(kind); }
    // The hero's fleet at sea (its town stays the one it last lay in).
    static void PutHeroAtSea() { Fleet().LeavePort(); }

    TestSceneFactory factory;
    TestEventEngine events;
    CSceneManager manager;

private:
    CSceneFactory* previous_ = nullptr;
};

}  // namespace nv7::test
