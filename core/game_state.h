#pragma once
// The game's state word. The play loops run while it is 1; every loop of the program ends when
// it becomes 5.

namespace nv7 {

enum class GameState : int {
    Title = 0,
    Playing = 1,
    LoadRequested = 2,
    GameOver = 3,
    StoryComplete = 4,
    Quit = 5,
};

GameState GetGameState();
void SetGameState(GameState state);
inline bool IsQuitting() {
    return GetGameState() == GameState::Quit;
}

}  // namespace nv7
