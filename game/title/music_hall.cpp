/*
 * Plays a list of titles and a list of sound effects from a small modal board, and puts back what
 * was playing before. A title index counts the music tracks first and the looping sounds after
 * them, and that split decides between PlayMusic and PlayEffect. The board and the backup both
 * reach the sound through GetHallSound, so a bound replacement receives the calls of both.
 * RunMusicHall sets the order: save, stop, run the board, restore.
 */
#include "game/title/music_hall.h"

#include <array>
#include <span>

#include "core/message_store.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/title/scenario_select_view.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {

namespace {

// The looping sounds of the board, after its tracks.
constexpr int kEnhancedLoops[] = {58, 59, 60, 61, 62, 63, 64, 65, 66,
                                  67, 68, 69, 70, 72, 73, 74, 75, 77};
constexpr int kBaseLoops[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70};
// Title kTracks + k is kLoops[k], so the order here is the order on the board. The enhanced
// edition has 24 tracks and 18 loops, 42 titles in all; the base edition has 23 and 12, which
// makes 35.
constexpr std::span<const int> kLoops =
    edition::kIsBase ? std::span<const int>(kBaseLoops) : std::span<const int>(kEnhancedLoops);
constexpr int kTracks = edition::kIsBase ? 23 : 24;
constexpr int kFirstTrack = 2;
constexpr int kTitles = kTracks + static_cast<int>(kLoops.size());
// Has to lie outside 0 to kTitles - 1, as the backup's destructor takes such a value to mean
// nothing to restore.
constexpr int kNoneCode = edition::kIsBase ? 36 : 43;
constexpr int kNoTrack = CSoundManager::kNoTrack;
constexpr int kFirstTitleMessage = 4000;

constexpr int kClosePicture = 1;
constexpr int kLeftArrowPicture = 2;
constexpr int kRightArrowPicture = 3;
constexpr SRect kTitleFill{8, 8, 137, 25};
constexpr SRect kTitleBox{8, 8, 136, 24};
constexpr SRect kEffectBox{8, 32, 136, 48};
constexpr SSize kLineCell{8, 16};

class CSoundManagerHall final : public HallSound {
public:
    void PlayMusic(int track) override { SoundManager().PlayMusic(track, 0, 1); }
    void StopMusic() override { SoundManager().StopMusic(0); }
    int CurrentTrack() override { return SoundManager().GetCurrentTrack(); }
    void PlayEffect(int effect) override { SoundManager().PlayEffect(effect, 2, 1); }
    bool IsEffectPlaying(int effect) override {
        return SoundManager().IsEffectPlaying(effect) != 0;
    }
    void StopAllEffects() override { SoundManager().StopAllEffects(); }
    void FadeOutLoopingEffects() override { SoundManager().FadeOutLoopingEffects(); }
};

HallSound*& BoundHallSound() {
    static HallSound* bound = nullptr;
    return bound;
}

// Adding count keeps a step back from 0 in range: with 42 titles, -1 % 42 is -1, and adding 42
// gives 41, the last title.
int Wrap(int value, int count) {
    return (value % count + count) % count;
}

}  // namespace

HallSound& GetHallSound() {
    static CSoundManagerHall real;
    HallSound* bound = BoundHallSound();
    return bound != nullptr ? *bound : real;
}

// Only the pointer is kept, so a bound sound must outlive its binding.
HallSound* BindHallSound(HallSound* sound) {
    HallSound* previous = BoundHallSound();
    BoundHallSound() = sound;
    return previous;
}

int MusicHallTitles() {
    return kTitles;
}

// Tracks start at 2, so index 0 gives track 2, and the answer 0 is free to mean that the title is
// no track.
int MusicHallTrack(int index) {
    return index >= 0 && index < kTracks ? index + kFirstTrack : 0;
}

int MusicHallLoop(int index) {
    if (index < kTracks || index >= kTitles) return -1;
    return kLoops[static_cast<std::size_t>(index - kTracks)];
}

// Numbers 0 to 57 are their own effect ids; the last two stand for 71 and 76, ids that the
// enhanced edition's loops leave out.
int MusicHallEffect(int e) {
    if (e == 58) return 71;
    if (e == 59) return 76;
    return e;
}

// --- CBackupMusic --------------------------------------------------------------------------------

int CBackupMusic::NoneCode() {
    return kNoneCode;
}

int CBackupMusic::FirstLoopCode() {
    return kTracks;
}

CBackupMusic::CBackupMusic() : saved_(kNoneCode) {
    HallSound& sound = GetHallSound();
    const int track = sound.CurrentTrack();
    if (track != kNoTrack) {
        saved_ = track;
        return;
    }
    // Loops are looked at only when no track plays, and the first one found wins. Loop 60 is saved
    // as 26 in the enhanced edition (24 + 2) and as 24 in the base edition (23 + 1). With neither
    // kind playing, the none code stays.
    for (std::size_t k = 0; k < kLoops.size(); ++k) {
        if (sound.IsEffectPlaying(kLoops[k])) {
            saved_ = kTracks + static_cast<int>(k);
            return;
        }
    }
}

CBackupMusic::~CBackupMusic() {
    HallSound& sound = GetHallSound();
    if (saved_ < 0 || saved_ >= kTitles) return;
    if (saved_ < kTracks) {
        // Loops are faded before the saved track starts, so that a loop left on by the board does
        // not go on under it.
        sound.FadeOutLoopingEffects();
        sound.PlayMusic(saved_);
    } else {
        sound.StopMusic();
        sound.PlayEffect(kLoops[static_cast<std::size_t>(saved_ - kTracks)]);
    }
    saved_ = kNoneCode;
}

// --- CSilentButton -------------------------------------------------------------------------------

int CSilentButton::Activate(const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, GetId(), trigger) : GetId();
}

// --- CSoundBoard ---------------------------------------------------------------------------------

CSoundBoard::~CSoundBoard() {
    CSoundBoard::Release();
}

// On a 640 by 480 screen the board's corner is at 148, 192. The arrow faces are loaded before the
// buttons that are given them.
int CSoundBoard::Create() {
    CDisplayManager& display = GetDisplay();
    const int left = (display.GetWidth() - kSize.cx) / 2;
    const int top = (display.GetHeight() - kSize.cy) / 2;
    if (!CSurfaceSpriteView::Create(kLayer, {left, top, left + kSize.cx, top + kSize.cy}, -1,
                                    nullptr))
        return 0;
    ClearTransparent(*this);
    rightArrow_ = LoadBoxPicture(kInfoBoxPack, kRightArrowPicture, 0);
    leftArrow_ = LoadBoxPicture(kInfoBoxPack, kLeftArrowPicture, 0);
    struct SArrow {
        int id;
        SRect rect;
        CSurface* face;
    };
    const SArrow arrows[] = {{kTitleBackId, {144, 8, 168, 24}, leftArrow_.get()},
                             {kTitleForwardId, {176, 8, 200, 24}, rightArrow_.get()},
                             {kEffectBackId, {144, 32, 168, 48}, leftArrow_.get()},
                             {kEffectForwardId, {176, 32, 200, 48}, rightArrow_.get()}};
    for (const SArrow& arrow : arrows) {
        auto* button = new CSurfaceSpriteRepeatButton();
        button->SetPictures(arrow.face, nullptr);
        // A button that did not become the board's child is deleted here, as DestroyChildren would
        // not reach it; the rest of the board is still built.
        if (!button->Create(kLayer, arrow.rect, arrow.id, this, true) ||
            button->GetParent() != this) {
            delete button;
            continue;
        }
        button->ActivateView();
    }
    struct SSilent {
        int id;
        SRect rect;
        const char* caption;
    };
    constexpr SSilent kSilent[] = {{kPlayTitleId, {216, 8, 272, 24}, "演奏"},
                                   {kStopId, {280, 8, 336, 24}, "停止"},
                                   {kPlayEffectId, {216, 32, 272, 48}, "演奏"}};
    for (const SSilent& silent : kSilent) {
        auto* button = new CSilentButton();
        if (!button->Create(kLayer, silent.rect, silent.id, this, silent.caption, true) ||
            button->GetParent() != this) {
            delete button;
            continue;
        }
        button->ActivateView();
    }
    AddPackButton(this, kLayer, {288, 56, 336, 72}, kCloseId, kInfoBoxPack, kClosePicture, 0);
    DrawTitleLine();
    DrawEffectLine();
    StopEverything();
    ActivateView();
    return 1;
}

// Runs from RunMusicHall and again from the destructor, so it has to bear being called twice.
void CSoundBoard::Release() {
    CSurfaceSpriteView::Release();
    leftArrow_.reset();
    rightArrow_.reset();
}

// The old text is cleared first, as the new one is drawn onto the same surface. Sixteen cells of 8
// pixels make up the box's width of 128.
void CSoundBoard::DrawTitleLine() {
    FillRect(&kTitleFill, ColorToPixel(kTransparentColor));
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kLineCell);
    text.SetRect(kTitleBox);
    text.HomePen();
    if constexpr (edition::kIsBase)
        text.Format("%4s", FullWidthNumber(index_ + 1));
    else
        text.Format("%16s", GetMessageText(kFirstTitleMessage + index_));
    text.EndDraw();
    Invalidate();
}

void CSoundBoard::DrawEffectLine() {
    FillRect(&kEffectBox, ColorToPixel(kTransparentColor));
    // The number keeps the program's small characters, so that its twenty cells fit the line.
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetRect(kEffectBox);
    text.HomePen();
    text.Format("%20s", FullWidthNumber(effect_ + 1));
    text.EndDraw();
    Invalidate();
}

void CSoundBoard::StopEverything() {
    HallSound& sound = GetHallSound();
    sound.StopMusic();
    sound.FadeOutLoopingEffects();
    playing_ = false;
}

// The loop is asked for only when the title has no track. playing_ is set last because
// StopEverything clears it.
void CSoundBoard::PlayTitle() {
    StopEverything();
    if (const int track = MusicHallTrack(index_); track != 0)
        GetHallSound().PlayMusic(track);
    else if (const int loop = MusicHallLoop(index_); loop >= 0)
        GetHallSound().PlayEffect(loop);
    playing_ = true;
}

void CSoundBoard::ShowStopState() {
    if (auto* stop = dynamic_cast<CSurfaceSpriteModelButton*>(FindChild(kStopId)))
        stop->SetState(playing_ ? kFaceHover : kFaceNormal);
}

int CSoundBoard::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kTitleBackId:
        case kTitleForwardId:
            index_ = Wrap(index_ + (id == kTitleBackId ? -1 : 1), kTitles);
            DrawTitleLine();
            // Stepping while a title plays starts the new one at once; on a silent board only the
            // line changes. Neither alters playing_, so the stop button's face needs no update.
            if (playing_) PlayTitle();
            break;
        case kPlayTitleId:
            PlayTitle();
            ShowStopState();
            break;
        case kStopId:
            StopEverything();
            ShowStopState();
            break;
        case kEffectBackId:
        case kEffectForwardId:
            effect_ = Wrap(effect_ + (id == kEffectBackId ? -1 : 1), kMusicHallEffects);
            DrawEffectLine();
            break;
        case kPlayEffectId:
            // Plays without stopping the current title and leaves playing_ alone, so the stop
            // button does not follow effects.
            GetHallSound().PlayEffect(MusicHallEffect(effect_));
            break;
        case kCloseId:
            EndModal(id);
            break;
        default:
            break;
    }
    return 1;
}

void RunMusicHall() {
    // Has to be made before the sound is stopped, or it would find nothing to save. Declared
    // before the board, it is destroyed after it, and it also restores the music when Create
    // fails.
    CBackupMusic backup;
    GetHallSound().StopMusic();
    GetHallSound().StopAllEffects();
    CSoundBoard board;
    if (!board.Create()) return;
    board.RunModal(-1);
    board.DeactivateView();
    // The children go before Release frees the arrow faces they were given.
    board.DestroyChildren();
    board.Release();
    // The title screen is drawn again where the board was before whatever comes next captures
    // it (the title menu keeps the screen behind it as its background).
    GetDisplay().DisplayFrame();
}

}  // namespace nv7
