/*
 * Plays the part of screen, sound, dialogues and fights without a player. The presenter, the
 * up-calls and the close combat each write the requests they get into their calls list and return
 * at once. Answers come from queues filled beforehand, in the order the questions are asked, and
 * from preset defaults when a queue is empty. A new question must therefore take its answer at the
 * right point, or the later ones shift.
 */
#include "world/headless_services.h"

#include "edition/edition.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

std::vector<MessageArg> Copy(MessageArgs args) {
    return {args.begin(), args.end()};
}

}  // namespace

// Yes/no questions and menus share this queue and this count. A scripted answer sets the count
// back to 0; when kMaxUnscripted questions in a row find the queue empty, the game state is set to
// Quit, so that a game that keeps asking can end. The caller still gets its fallback that time.
int HeadlessPresenter::NextAnswer(int fallback) {
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        m_unscripted = 0;
        return a;
    }
    if (++m_unscripted >= kMaxUnscripted) {
        m_unscripted = 0;
        GetGameContext().SetGameState(GameState::Quit);
    }
    return fallback;
}

void HeadlessPresenter::ShowMessage(std::string_view format, MessageArgs args) {
    // The format is logged as it came, with the arguments beside it and not filled in. The two -1
    // stand for no id and no speaker.
    calls.push_back({PresenterCall::Kind::Message, -1, -1, std::string(format), Copy(args)});
}

void HeadlessPresenter::ShowMessageId(int id, MessageArgs args) {
    calls.push_back({PresenterCall::Kind::MessageId, id, -1, {}, Copy(args)});
}

bool HeadlessPresenter::AskYesNo(std::string_view format, MessageArgs args) {
    // The answer is drawn before the call is logged, because the entry records it. Any scripted
    // value but 0 means yes, -1 included.
    const int a = NextAnswer(defaultYes ? 1 : 0);
    calls.push_back({PresenterCall::Kind::AskYesNo, -1, -1, std::string(format), Copy(args), a});
    return a != 0;
}

bool HeadlessPresenter::AskYesNoId(int id, MessageArgs args) {
    const int a = NextAnswer(defaultYes ? 1 : 0);
    calls.push_back({PresenterCall::Kind::AskYesNoId, id, -1, {}, Copy(args), a});
    return a != 0;
}

void HeadlessPresenter::TalkMessage(int speaker, int id, MessageArgs args) {
    calls.push_back({PresenterCall::Kind::Talk, id, speaker, {}, Copy(args)});
}

bool HeadlessPresenter::TalkYesNoMessage(int speaker, int id, MessageArgs args) {
    const int a = NextAnswer(defaultYes ? 1 : 0);
    calls.push_back({PresenterCall::Kind::TalkYesNo, id, speaker, {}, Copy(args), a});
    return a != 0;
}

int HeadlessPresenter::Menu(PresenterCall::Kind kind, std::span<const std::string_view> texts) {
    const int count = static_cast<int>(texts.size());
    // Without a script the last entry is chosen.
    int a = NextAnswer(count - 1);
    // -1 passes through as an answer of its own; anything else out of range becomes the last
    // entry. With three entries, 5 turns into 2. An empty menu ends on -1 whatever the script
    // says.
    if (a < -1 || a >= count) a = count - 1;
    std::string joined;
    for (std::string_view t : texts) {
        // Empty texts at the front get no bar, so the number of bars does not always give the
        // number of entries.
        if (!joined.empty()) joined += '|';
        joined += t;
    }
    calls.push_back({kind, -1, -1, joined, {}, a});
    return count <= 0 ? -1 : a;
}

int HeadlessPresenter::RunStringMenu(std::span<const std::string_view> texts) {
    return Menu(PresenterCall::Kind::Menu, texts);
}

int HeadlessPresenter::RunChoiceMenu(std::span<const std::string_view> choices) {
    return Menu(PresenterCall::Kind::ChoiceMenu, choices);
}

void HeadlessPresenter::TalkAt(int speaker, int placement, std::string_view format,
                               MessageArgs args) {
    calls.push_back(
        {PresenterCall::Kind::TalkAt, placement, speaker, std::string(format), Copy(args)});
}

void HeadlessPresenter::ShowCaption(std::string_view format, MessageArgs args) {
    calls.push_back({PresenterCall::Kind::Caption, -1, -1, std::string(format), Copy(args)});
}

void HeadlessPresenter::HideCaption() {
    calls.push_back({PresenterCall::Kind::HideCaption});
}

void HeadlessPresenter::WaitClickWithMarker(const SRect& rect, int position) {
    calls.push_back({PresenterCall::Kind::ClickWait,
                     -1,
                     -1,
                     {},
                     {rect.left, rect.top, rect.right, rect.bottom, position}});
}

void HeadlessPresenter::FadeToColour(bool black, int steps) {
    calls.push_back({PresenterCall::Kind::FadeTo, -1, -1, {}, {black ? 1 : 0, steps}});
}

void HeadlessPresenter::FadeFromColour(bool black, int steps) {
    calls.push_back({PresenterCall::Kind::FadeFrom, -1, -1, {}, {black ? 1 : 0, steps}});
}

void HeadlessPresenter::ClearMask() {
    calls.push_back({PresenterCall::Kind::ClearMask});
}

void HeadlessPresenter::QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) {
    calls.push_back({PresenterCall::Kind::Rising, -1, -1, std::string(text), {x, y, steps, layer}});
}

void HeadlessPresenter::PlayEffect(int effect, int mode, int channel) {
    calls.push_back({PresenterCall::Kind::Effect, effect, -1, {}, {mode, channel}});
    // Only mode 1 is remembered as playing. Effects in other modes count as over at once, so
    // IsEffectPlaying answers false for them straight away.
    if (mode == 1) looping.insert(effect);
}

void HeadlessPresenter::StopEffect(int effect) {
    calls.push_back({PresenterCall::Kind::StopEffect, effect, -1, {}, {}});
    // One stop ends the effect however often it was started.
    looping.erase(effect);
}

void HeadlessPresenter::FadeOutLoopingEffects() {
    calls.push_back({PresenterCall::Kind::FadeOut, -1, -1, {}, {}});
    // The fade takes no time: the loops are gone as soon as it is asked for.
    looping.clear();
}

void HeadlessPresenter::StopAllEffects() {
    calls.push_back({PresenterCall::Kind::StopAll, -1, -1, {}, {}});
    looping.clear();
}

bool HeadlessPresenter::IsEffectPlaying(int effect) {
    return looping.count(effect) != 0;
}

std::vector<PresenterCall> HeadlessPresenter::CallsOf(PresenterCall::Kind kind) const {
    std::vector<PresenterCall> out;
    for (const auto& c : calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

// Shared by the crew view, the rat game and the mini games, each with its own default. Unlike the
// presenter's, it keeps no count and never ends the game.
int HeadlessUpCalls::NextAnswer(int fallback) {
    if (answers.empty()) return fallback;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

int HeadlessUpCalls::RunCrewView(int sailors, int layer) {
    calls.push_back("crew " + std::to_string(sailors) + " " + std::to_string(layer));
    return NextAnswer(crewViewDefault);
}

int HeadlessUpCalls::RunRatGame() {
    calls.push_back("rat");
    return NextAnswer(ratGameDefault);
}

int HeadlessUpCalls::RunMiniGame(int game) {
    calls.push_back("minigame " + std::to_string(game));
    return NextAnswer(miniGameDefault);
}

bool HeadlessUpCalls::IsHeroFleetInOpenSea() {
    calls.push_back("opensea");
    // Answered from the preset field, so it takes nothing from the queue.
    return openSea;
}

void HeadlessUpCalls::RunMiceAnimation() {
    calls.push_back("mice");
}

int HeadlessUpCalls::GetCurrentTownIndex() {
    calls.push_back("town");
    // Any negative preset stands for no town and is turned into the edition's own value for that.
    return currentTown < 0 ? edition::kTownNone : currentTown;
}

int HeadlessCloseCombat::RunDuel(int first, int second) {
    calls.push_back("duel " + std::to_string(first) + " " + std::to_string(second));
    // A scripted result is returned as it is, before either person is looked up.
    if (!duelResults.empty()) {
        const int result = duelResults.front();
        duelResults.pop_front();
        return result;
    }
    constexpr int kSwordsmanship = 5;
    const CPerson* a = GetPersonTable().GetPersonRecord(first);
    const CPerson* b = GetPersonTable().GetPersonRecord(second);
    // A missing second person gives 1, even when the first is missing too; only the first missing
    // gives 0.
    if (a == nullptr || b == nullptr) return b == nullptr ? 1 : 0;
    // Equal skill goes to the first person, so the same pair always ends the same way while their
    // skills stay unchanged.
    return a->GetSkill(kSwordsmanship) >= b->GetSkill(kSwordsmanship) ? 1 : 0;
}

SCrewMeleeResult HeadlessCloseCombat::RunCrewMeleeBox(int enemyCommander) {
    calls.push_back("box " + std::to_string(enemyCommander));
    // Box and deck return the same preset result, whoever commands the enemy, and it is not used
    // up by being returned.
    return melee;
}

SCrewMeleeResult HeadlessCloseCombat::RunCrewMeleeDeck(int enemyCommander) {
    calls.push_back("deck " + std::to_string(enemyCommander));
    return melee;
}

}  // namespace nv7
