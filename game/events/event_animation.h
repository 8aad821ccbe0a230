#pragma once
// The short films of EVA.NV7 (the opening, the endings, story scenes): a script of timed picture
// commands drawn on a target surface, with lists of captions, music commands and sound-effect
// commands that run from the same clock while any command waits. Commands whose start frame is
// negative form a prelude run as the film opens. A film that is late catches up: a command's
// frames count from its start frame, whatever the time it is reached.
//
// Entries are outside input: Open refuses an entry whose lists do not check out, and every
// rectangle is clipped to the target and the pictures.

#include <array>
#include <cstdint>
#include <memory>

#include "core/bitmap.h"
#include "game/events/event_animation_data.h"
#include "game/events/event_back_effect.h"

namespace nv7 {

class CSurface;
class CTextAnimeSprite;

class CEventAnimation : public CEventBackEffect {
public:
    static constexpr int kCaptionLayer = 701;
    static constexpr const char* kPackName = "EVA.NV7";

    CEventAnimation();
    ~CEventAnimation() override;

    // Loads animation `number` for the target and runs its prelude; false when there is no such
    // entry or it does not check out.
    bool Open(CSurfaceBase* target, int number);
    // The same from an entry's bytes.
    bool OpenData(CSurfaceBase* target, std::vector<std::uint8_t> entry);
    // Plays the whole animation; returns when it ends or is stopped.
    void Run();
    // Lets the data, the pictures and the caption go and forgets the target.
    void Close();

    // The command clock: frame 0 of a command is its start frame.
    bool StartClock() override;
    bool WaitFrames(int frame) override;
    virtual void PlayTrack(int track);
    virtual void Finish() {}

    // The caption of enhanced animations; none in the base edition or before Open.
    CTextAnimeSprite* GetCaptionSprite() const { return m_caption.get(); }
    std::uint32_t GetFillColour() const { return m_fill; }
    std::size_t GetCommandsDone() const { return m_command; }

protected:
    // One poll of the clock: captions, one music record, one sound-effect record.
    void PollLists(int frame);
    // The loop of both clock waits: polls until `milliseconds` after the animation's start.
    bool PollUntil(long long milliseconds);
    void OnResume(std::uint32_t away) override;
    // Films may be stopped from the input.
    virtual void CheckSkip() {}
    void UpdateCaptions(int frame);
    void UpdateCaptionEffect();
    void UpdateBaseCaption(int frame);

    void RunCommand(std::size_t record);
    void RunFillEffect(std::size_t record, int frames);
    void RunPictureEffect(std::size_t record, int slot, int frames);
    void RunPanZoom(std::size_t record, int slot, int frames);
    void RunPictureWave(std::size_t record, int slot, int frames);
    void RunStripPush(std::size_t record, int slot, int frames);
    void RunWait(int frames);
    // A surface of the rectangle's size (clipped to the target) holding the slot's source part;
    // none when nothing of it is left.
    std::unique_ptr<CSurface> MakeSlotPicture(int slot, const SRect& source, SRect& dest);
    SRect ReadRect(std::size_t offset) const;
    SRect ReadQuad(std::size_t offset) const;

    SEventAnimationData m_data;
    std::size_t m_command = 0;
    std::size_t m_captionIndex = 0;
    std::size_t m_musicIndex = 0;
    std::size_t m_effectIndex = 0;
    std::uint32_t m_fill = 0;
    std::array<CBitmap, 2> m_slots;
    std::uint32_t m_animationStart = 0;
    int m_commandStart = 0;
    // The caption state.
    std::uint32_t m_captionPhaseStart = 0;
    bool m_captionShowing = false;
    bool m_captionHiding = false;
    bool m_captionShowFinished = false;
    bool m_baseCaptionShown = false;
    std::unique_ptr<CTextAnimeSprite> m_caption;
};

// The films of the opening and the endings: the player may skip them, which stops the music;
// a track plays once from its start; music records left at the end still run.
class CEventAnimOP : public CEventAnimation {
public:
    bool running = true;
    bool skippable = true;

    bool IsRunning() const override;
    void PlayTrack(int track) override;
    void Finish() override;

protected:
    // A closed window ends the film; the game's state is the caller's to set.
    void OnWindowClosed() override;
    void CheckSkip() override;
};

}  // namespace nv7
