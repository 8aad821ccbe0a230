#pragma once
// The pictures between play and the title: the quit picture, the game over and a hero's ending.
// Each runs on a sprite screen of its own, so the screen below is found again as it was; a
// picture missing from Title.nv7 shows nothing and the wait still happens.

namespace nv7 {

void ShowTitlePicture();
void ShowGameOver();
// The hero's ending film, then the quit picture when thenTitle is set.
void PlayEnding(int hero, int thenTitle);

}  // namespace nv7
