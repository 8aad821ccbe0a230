#pragma once
// The music hall of the title menu: a sound board that plays the game's music, its looping
// ambient sounds and its sound effects, and the saving of the music that plays around it.

#include <cstdint>
#include <memory>

#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CSurface;

// The sound the hall plays through; the programs' sound manager unless a test binds its own.
class HallSound {
public:
    virtual ~HallSound() = default;
    virtual void PlayMusic(int track) = 0;
    virtual void StopMusic() = 0;
    // The track playing, or 27 for none.
    virtual int CurrentTrack() = 0;
    virtual void PlayEffect(int effect) = 0;
    virtual bool IsEffectPlaying(int effect) = 0;
    virtual void StopAllEffects() = 0;
    virtual void FadeOutLoopingEffects() = 0;
};

HallSound& GetHallSound();
// Binds a sound (none: the sound manager's); returns the previous binding.
HallSound* BindHallSound(HallSound* sound);

// The titles of the board: CD tracks first, then looping sounds.
int MusicHallTitles();
// A title of the board: its CD track, or 0 for a looping sound.
int MusicHallTrack(int index);
// A title of the board: its looping sound, or -1 for a track.
int MusicHallLoop(int index);
// The effects of the board and the effect id of number e.
inline constexpr int kMusicHallEffects = 60;
int MusicHallEffect(int e);

// Saves the music playing when made; puts it back when it goes.
class CBackupMusic {
public:
    CBackupMusic();
    virtual ~CBackupMusic();
    CBackupMusic(const CBackupMusic&) = delete;
    CBackupMusic& operator=(const CBackupMusic&) = delete;

    // What was saved: a track below the first loop code, a loop code, or the none code.
    int GetSaved() const { return saved_; }
    static int NoneCode();
    static int FirstLoopCode();

private:
    int saved_;
};

// A string button whose activation reports straight to its parent, without the click sound of
// the usual activation, so that nothing is played over the music.
class CSilentButton final : public CSurfaceSpriteStringButton {
public:
    int Activate(const STriggerState& trigger) override;
};

class CSoundBoard final : public CSurfaceSpriteView {
public:
    static constexpr SSize kSize{344, 96};
    static constexpr int kTitleBackId = 0;
    static constexpr int kTitleForwardId = 1;
    static constexpr int kPlayTitleId = 2;
    static constexpr int kStopId = 3;
    static constexpr int kEffectBackId = 4;
    static constexpr int kEffectForwardId = 5;
    static constexpr int kPlayEffectId = 6;
    static constexpr int kCloseId = 7;
    static constexpr std::uint32_t kLayer = 1;

    ~CSoundBoard() override;

    // Centred on the screen with its controls, every sound stopped; 0 when it cannot be made.
    int Create();
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    int GetIndex() const { return index_; }
    int GetEffect() const { return effect_; }
    bool IsPlaying() const { return playing_; }

private:
    void DrawTitleLine();
    void DrawEffectLine();
    void StopEverything();
    void PlayTitle();
    void ShowStopState();

    int index_ = 0;
    int effect_ = 0;
    bool playing_ = false;
    std::unique_ptr<CSurface> leftArrow_;
    std::unique_ptr<CSurface> rightArrow_;
};

// The hall over the title screen; the music that played before plays again when it closes.
void RunMusicHall();

}  // namespace nv7
