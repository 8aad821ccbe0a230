#pragma once
// Implementations of the world's upward interfaces without any screen: each records every call
// and answers from a script; an unscripted question gets a fixed default answer (yes; the last
// entry of a menu), and a run of unscripted questions that goes on too long ends play (game
// state 5), so that no question loop can spin for ever. These are the defaults before the
// program binds its own, and what tests bind.

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "world/battle/close_combat.h"
#include "world/game_context.h"
#include "world/presenter.h"
#include "world/upcalls.h"

namespace nv7 {

struct PresenterCall {
    enum class Kind {
        Message,
        MessageId,
        AskYesNo,
        AskYesNoId,
        Talk,
        TalkYesNo,
        Menu,
        Rising,
        Effect,
        StopEffect,
        FadeOut,
        TalkAt,   // speaker, id = placement, text
        Caption,  // text
        HideCaption,
        ClickWait,   // args: left, top, right, bottom, position
        ChoiceMenu,  // text: the choices joined by '|'
        FadeTo,      // args: black (1 or 0), steps
        FadeFrom,    // args: black (1 or 0), steps
        ClearMask,
        StopAll,  // every effect stopped at once
    };
    Kind kind;
    int id = -1;       // message id, effect number, or -1
    int speaker = -1;  // talk lines
    std::string text;  // the format of a text message, the rising text, or the menu's entries
    std::vector<MessageArg> args;
    int answer = 0;  // what a question or menu answered
};

class HeadlessPresenter : public Presenter {
public:
    // Unscripted questions in a row after which play is ended.
    static constexpr int kMaxUnscripted = 10000;

    std::vector<PresenterCall> calls;
    // Answers for questions (1 yes, 0 no) and menus (the index), used in order. An unscripted
    // menu takes its last entry.
    std::deque<int> answers;
    bool defaultYes = true;

    void ShowMessage(std::string_view format, MessageArgs args) override;
    void ShowMessageId(int id, MessageArgs args) override;
    bool AskYesNo(std::string_view format, MessageArgs args) override;
    bool AskYesNoId(int id, MessageArgs args) override;
    void TalkMessage(int speaker, int id, MessageArgs args) override;
    bool TalkYesNoMessage(int speaker, int id, MessageArgs args) override;
    int RunStringMenu(std::span<const std::string_view> texts) override;
    void QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) override;
    void PlayEffect(int effect, int mode, int channel) override;
    void StopEffect(int effect) override;
    void FadeOutLoopingEffects() override;
    void StopAllEffects() override;
    bool IsEffectPlaying(int effect) override;

    // The looping effects played and not stopped since.
    std::set<int> looping;

    void TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) override;
    void ShowCaption(std::string_view format, MessageArgs args) override;
    void HideCaption() override;
    void WaitClickWithMarker(const SRect& rect, int position) override;
    int RunChoiceMenu(std::span<const std::string_view> choices) override;
    void FadeToColour(bool black, int steps) override;
    void FadeFromColour(bool black, int steps) override;
    void ClearMask() override;

    // The calls of one kind, in order.
    std::vector<PresenterCall> CallsOf(PresenterCall::Kind kind) const;

private:
    int NextAnswer(int fallback);
    int Menu(PresenterCall::Kind kind, std::span<const std::string_view> texts);
    int m_unscripted = 0;
};

class HeadlessUpCalls : public UpCalls {
public:
    std::vector<std::string> calls;  // "crew 0 401", "rat", "minigame 3", "opensea", "town", "mice"
    std::deque<int> answers;         // used in order by every call that answers a number
    int crewViewDefault = 1;
    int ratGameDefault = 1;
    int miniGameDefault = 0;
    bool openSea = true;
    int currentTown = -1;  // -1: the town table's none value

    int RunCrewView(int sailors, int layer) override;
    int RunRatGame() override;
    int RunMiniGame(int game) override;
    bool IsHeroFleetInOpenSea() override;
    int GetCurrentTownIndex() override;
    void RunMiceAnimation() override;

private:
    int NextAnswer(int fallback);
};

// Close combat without screens: a duel goes to the better swordsman (the first on a tie) unless
// a result is scripted; a melee ends with the scripted counts (none by default).
class HeadlessCloseCombat : public CloseCombat {
public:
    std::vector<std::string> calls;  // "duel 3 62", "box 62", "deck 62"
    std::deque<int> duelResults;     // used in order; empty: by swordsmanship
    SCrewMeleeResult melee;

    int RunDuel(int first, int second) override;
    SCrewMeleeResult RunCrewMeleeBox(int enemyCommander) override;
    SCrewMeleeResult RunCrewMeleeDeck(int enemyCommander) override;
};

class HeadlessGameContext : public GameContext {
public:
    GameState state = GameState::Playing;
    bool gameOverSpeech = false;
    int hero = 0;
    SSceneDesc place;
    std::uint32_t revisions[7] = {};

    GameState GetGameState() const override { return state; }
    void SetGameState(GameState s) override { state = s; }
    void SetGameOverSpeech(bool on) override { gameOverSpeech = on; }
    int CurrentHero() const override { return hero; }
    const SSceneDesc& CurrentSceneDesc() const override { return place; }
    std::uint32_t EventFileRevision(int h) const override {
        return h >= 0 && h < 7 ? revisions[h] : 0;
    }
};

}  // namespace nv7
