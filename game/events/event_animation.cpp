/*
 * Plays an animation from a pack entry parsed into picture commands and lists of captions, music
 * and sound effects, all timed in frames from m_animationStart. Opening runs the leading commands
 * whose start is negative, and Run takes the rest in order. The effects wait through PollUntil,
 * mostly by way of WaitFrames, and that waiting is what polls the other lists, so sound and
 * captions advance while a picture command waits. Waits are measured against the schedule, not the
 * previous step, so lateness does not add up. CEventAnimOP adds skipping by input and waits for
 * the remaining music records at the end.
 */
#include "game/events/event_animation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/lw2.h"
#include "core/unreadable_entry.h"
#include "edition/edition.h"
#include "game/events/event_still.h"
#include "game/events/text_anime_sprite.h"
#include "platform/clock.h"
#include "ui/display/bitmap_draw.h"
#include "ui/display/display_manager.h"
#include "ui/display/surface.h"
#include "ui/shell/main_window.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/caption_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/message_codes.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7 {

namespace {

// Held as long long so that products of frame numbers and milliseconds are worked out in 64 bits.
constexpr long long kFrame = CEventBackEffect::kFrameMilliseconds;
constexpr std::size_t kExpandedTextSize = 1024;

// Picture command fields.
constexpr std::size_t kOpcode = 2, kStart = 4, kEnd = 6, kArgs = 8;

// The caption record's fields (enhanced), and the base edition's text.
constexpr std::size_t kCaptionFirst = 4, kCaptionLast = 6, kCaptionX = 8, kCaptionY = 10,
                      kCaptionHeight = 12, kShowKind = 14, kShowLength = 16, kHideKind = 18,
                      kHideLength = 20, kCaptionText = 24, kBaseCaptionText = 8;

// Gives an empty rectangle when the two do not meet, so callers need just one test,
// IsRectNotEmpty, before drawing.
SRect ClipTo(const SRect& rect, const SRect& bounds) {
    SRect out;
    return IntersectRects(rect, bounds, &out) ? out : SRect{};
}

}  // namespace

CEventAnimation::CEventAnimation() = default;

CEventAnimation::~CEventAnimation() {
    Close();
}

// The number is checked before the entry is read, and a pack that does not open, a bad number and
// an entry that does not parse are reported the same way. The target is set even when the pack or
// number fails.
bool CEventAnimation::Open(CSurfaceBase* target, int number) {
    LW2 pack;
    if (!pack.Open(kPackName) || !pack.IsValidEntry(number)) {
        ReportUnreadableEntry(kPackName, number);
        SetTarget(target);
        return false;
    }
    if (OpenData(target, pack.ReadEntry(number))) return true;
    ReportUnreadableEntry(kPackName, number);
    return false;
}

// Close comes first because it detaches the target and zeroes the list positions; setting the
// target before it would lose it.
bool CEventAnimation::OpenData(CSurfaceBase* target, std::vector<std::uint8_t> entry) {
    Close();
    SetTarget(target);
    if constexpr (edition::kIsEnhanced) {
        m_caption = std::make_unique<CTextAnimeSprite>();
        // A caption sprite that cannot be made is dropped and the animation still plays: the
        // caption methods return early when m_caption is null.
        if (!m_caption->Create(kCaptionLayer)) m_caption.reset();
    }
    // After a failed parse the data is empty, which makes Run return at once.
    if (!m_data.Parse(std::move(entry), edition::kIsBase)) {
        m_data = {};
        return false;
    }
    // Commands run below may wait, and PollUntil measures from this tick. The loop stops at the
    // first start of 0 or more: with starts -1, -1, 0, 20 two commands run here and Run begins at
    // the third.
    m_animationStart = platform::TickCount();
    while (m_command < m_data.commands.size() &&
           m_data.S16(m_data.commands[m_command] + kStart) < 0) {
        RunCommand(m_data.commands[m_command]);
        ++m_command;
    }
    return true;
}

void CEventAnimation::Close() {
    // A film ended early leaves its base caption strip up; the strip is the screen's own.
    if (m_baseCaptionShown) {
        if (CCaptionSurfaceSprite* strip = ScreenEffect().GetCaption()) strip->Hide();
    }
    m_data = {};
    // These are positions in the lists just emptied, so they must go back to 0 before other data
    // is opened.
    m_command = m_captionIndex = m_musicIndex = m_effectIndex = 0;
    m_captionShowing = m_captionHiding = m_captionShowFinished = m_baseCaptionShown = false;
    m_fill = 0;
    for (CBitmap& slot : m_slots)
        slot.DeleteObject();
    m_caption.reset();
    SetTarget(nullptr);
    SetPicture(nullptr);
}

// The clock is restarted so that the time between opening and running does not count, but
// m_command is kept, so the commands already run on opening are not repeated. Finish is reached
// when every command has run; a stop on the way returns without it.
void CEventAnimation::Run() {
    if (m_target == nullptr || m_data.bytes.empty()) return;
    m_animationStart = platform::TickCount();
    for (; m_command < m_data.commands.size(); ++m_command) {
        RunCommand(m_data.commands[m_command]);
        if (!IsRunning()) return;
    }
    Finish();
}

// ---- the clock ----

void CEventAnimation::OnResume(std::uint32_t away) {
    // The time away is added to both clocks once.
    m_animationStart += away;
    // Elapsed time is now minus start, so moving the start by the absence keeps the count
    // unchanged: started at 1000, left at 3000 and back at 8000, the start becomes 6000 and 2000
    // ms have still elapsed.
    m_startTick += away;
}

// The wait beneath all the effects. The lists are polled before the time is tested, so even a wait
// whose moment has passed polls once. False means the animation stopped and the caller must not
// draw further.
bool CEventAnimation::PollUntil(long long milliseconds) {
    while (IsRunning()) {
        if (!PumpClock()) continue;
        // The difference is taken unsigned and then read as signed, which survives the tick
        // counter wrapping: from 0xFFFFFFF0 to 0x10 gives 32. A start still ahead of now gives a
        // negative value, which counts as frame 0 below.
        const long long elapsed =
            static_cast<std::int32_t>(platform::TickCount() - m_animationStart);
        PollLists(static_cast<int>(std::max(elapsed, 0LL) / kFrame));
        if (!IsRunning() || elapsed >= milliseconds) break;
        // Sleeps one frame at most, so the lists are polled about once a frame, and less when the
        // goal is nearer. Elapsed is below the goal here, so the time is above zero.
        platform::Sleep(static_cast<std::uint32_t>(std::min(milliseconds - elapsed, kFrame)));
    }
    return IsRunning();
}

// The command's clock starts at its scheduled frame, not at the present tick. A command due at
// frame 30 but reached at frame 33 still counts from 30, so it does not push back those after it.
bool CEventAnimation::StartClock() {
    m_pauseTick = 0;
    m_paused = false;
    m_startTick = m_animationStart + static_cast<std::uint32_t>(m_commandStart * kFrame);
    return PollUntil(m_commandStart * kFrame);
}

// The frame counts from the command's start: with a start of 30, frame 5 waits for frame 35 of the
// animation. The caption is updated before the display call so that its new state belongs to the
// frame being shown.
bool CEventAnimation::WaitFrames(int frame) {
    if (!PollUntil((m_commandStart + static_cast<long long>(frame)) * kFrame)) return false;
    UpdateCaptionEffect();
    GetDisplay().DisplayFrame();
    ViewManager().DispatchPointer();
    return true;
}

void CEventAnimation::PlayTrack(int track) {
    SoundManager().PlayMusic(track, 0, 1);
}

void CEventAnimation::PollLists(int frame) {
    if constexpr (edition::kIsBase)
        UpdateBaseCaption(frame);
    else
        UpdateCaptions(frame);
    // One record of each list a poll: records of one frame run in consecutive polls.
    if (m_musicIndex < m_data.music.size()) {
        const std::size_t r = m_data.music[m_musicIndex];
        // A record whose frame has passed still runs instead of being dropped. Records for frames
        // 10, 10 and 12 first polled at frame 15 run in three polls, in list order.
        if (m_data.S16(r + 4) <= frame) {
            ++m_musicIndex;
            const int value = m_data.S16(r + 6);
            switch (m_data.U16(r + 2)) {
                case 0x30:
                    // Here the value is a length in frames, turned into milliseconds; for 0x31 the
                    // same field is the track.
                    SoundManager().StopMusic(value * static_cast<int>(kFrame));
                    break;
                case 0x31:
                    PlayTrack(value);
                    break;
                case 0x32:
                    SoundManager().PauseMusic();
                    break;
                case 0x33:
                    SoundManager().ResumeMusic();
                    break;
                // The position has already moved on, so an unknown code is passed over and cannot
                // hold up the list.
                default:
                    break;
            }
        }
    }
    if (m_effectIndex < m_data.effects.size()) {
        const std::size_t r = m_data.effects[m_effectIndex];
        if (m_data.S16(r + 4) <= frame) {
            ++m_effectIndex;
            const int value = m_data.S16(r + 6);
            switch (m_data.U16(r + 2)) {
                case 0x40:
                    SoundManager().StopAllEffects();
                    break;
                case 0x41:
                    // The value is again a length in frames and the effect is named by the next
                    // field, while 0x42 takes the effect from the value itself.
                    SoundManager().StopEffect(m_data.S16(r + 8), value * static_cast<int>(kFrame));
                    break;
                case 0x42:
                    SoundManager().PlayEffect(value, 2, 1);
                    break;
                default:
                    break;
            }
        }
    }
    // Comes last, so that PollUntil sees a skip in its IsRunning test straight after this call and
    // does not sleep again.
    CheckSkip();
}

// ---- captions ----

void CEventAnimation::UpdateCaptions(int frame) {
    if (m_captionIndex >= m_data.captions.size() || !m_caption) return;
    const std::size_t r = m_data.captions[m_captionIndex];
    const int first = m_data.S16(r + kCaptionFirst), last = m_data.S16(r + kCaptionLast);
    const int hideLength = m_data.S16(r + kHideLength);
    // A caption whose whole span went by between polls is dropped here without being shown.
    if (last < frame) {
        m_caption->SetVisible(0);
        m_captionShowing = m_captionHiding = false;
        ++m_captionIndex;
        return;
    }
    if (frame <= last - hideLength) {
        if (frame >= first && !m_captionShowing) {
            std::array<char, kExpandedTextSize> text{};
            ExpandMessageCodes(text.data(), text.size(), m_data.Text(r + kCaptionText), nullptr);
            m_caption->SetText(text.data(), {m_data.U16(r + kCaptionX), m_data.U16(r + kCaptionY)},
                               m_data.U16(r + kCaptionHeight));
            m_caption->SetVisible(1);
            m_caption->SetRect({0, 0, CTextAnimeSprite::kSize.cx, CTextAnimeSprite::kSize.cy});
            m_captionShowing = true;
            m_captionShowFinished = false;
            // Counted from the scheduled frame, so a caption noticed late joins its show effect
            // part way through and still ends it on time.
            m_captionPhaseStart = m_animationStart + static_cast<std::uint32_t>(first * kFrame);
        }
    } else if (!m_captionHiding) {
        m_captionShowing = false;
        m_captionHiding = true;
        m_caption->ClearText();
        // The hide phase is counted from the last frame of showing, frame 42 in the example, so
        // that its length runs out exactly on the caption's last frame.
        m_captionPhaseStart =
            m_animationStart + static_cast<std::uint32_t>((last - hideLength) * kFrame);
    }
}

void CEventAnimation::UpdateCaptionEffect() {
    if ((!m_captionShowing && !m_captionHiding) || !m_caption || !m_caption->IsShown() ||
        m_captionIndex >= m_data.captions.size())
        return;
    const std::size_t r = m_data.captions[m_captionIndex];
    const auto elapsed = static_cast<std::int32_t>(platform::TickCount() - m_captionPhaseStart);
    int t = std::max(elapsed, 0) / static_cast<int>(kFrame);
    int kind = 0, length = 0;
    if (m_captionShowing) {
        kind = m_data.U16(r + kShowKind);
        length = m_data.S16(r + kShowLength);
        // The finished state is drawn once: with a length of 8, a first late frame at t = 9 is
        // drawn as 8, and later calls return at the flag. A length of 0 also passes here first, so
        // the whole caption is set once too.
        if (t >= length) {
            if (m_captionShowFinished) return;
            m_captionShowFinished = true;
            t = length;
        }
        // An effect of no length shows the caption whole at once.
        if (length < 1) {
            m_caption->ShowWhole();
            return;
        }
    } else {
        kind = m_data.U16(r + kHideKind);
        length = m_data.S16(r + kHideLength);
        // The caption is made invisible here, but the list position stays; UpdateCaptions moves it
        // once the frame has passed the caption's last.
        if (t >= length) {
            m_captionHiding = false;
            m_caption->SetVisible(0);
            m_caption->SetRect({0, 0, CTextAnimeSprite::kSize.cx, CTextAnimeSprite::kSize.cy});
            return;
        }
    }
    const bool showing = m_captionShowing;
    // Showing and hiding share these calls and differ in the last argument. A kind outside these
    // ranges makes no call.
    if (kind >= 1 && kind <= 4)
        m_caption->Slide(kind, t, length, showing);
    else if (kind == 5 || kind == 21)
        m_caption->Dissolve(t, length, showing);
    else if (kind >= 13 && kind <= 16)
        m_caption->Wipe(kind, t, length, showing);
}

// Differs from the enhanced captions at the end: the strip goes down on the last frame itself, not
// after it. A caption reached after its span is still shown, then taken down by the next poll.
void CEventAnimation::UpdateBaseCaption(int frame) {
    if (m_captionIndex >= m_data.captions.size()) return;
    const std::size_t r = m_data.captions[m_captionIndex];
    CCaptionSurfaceSprite* strip = ScreenEffect().GetCaption();
    if (m_baseCaptionShown) {
        if (frame < m_data.S16(r + kCaptionLast)) return;
        if (strip != nullptr) strip->Hide();
        m_baseCaptionShown = false;
        ++m_captionIndex;
        return;
    }
    if (frame < m_data.S16(r + kCaptionFirst)) return;
    std::array<char, kExpandedTextSize> text{};
    ExpandMessageCodes(text.data(), text.size(), m_data.Text(r + kBaseCaptionText), nullptr);
    if (strip != nullptr) {
        strip->Hide();
        strip->ShowStrip();
        strip->DrawPage(text.data());
    }
    // Set even when there is no strip, so that the record still runs out and the list moves on.
    m_baseCaptionShown = true;
}

// ---- the picture commands ----

SRect CEventAnimation::ReadRect(std::size_t offset) const {
    return {m_data.S32(offset), m_data.S32(offset + 4), m_data.S32(offset + 8),
            m_data.S32(offset + 12)};
}

// The record holds a corner and a size, unlike ReadRect's four edges: 100, 50, 320, 200 becomes
// 100, 50, 420, 250. The sums are made in 64 bits and held within 16777216 either way, so the
// differences RunPanZoom takes between two quads fit an int.
SRect CEventAnimation::ReadQuad(std::size_t offset) const {
    const long long x = m_data.S32(offset), y = m_data.S32(offset + 4);
    const long long w = m_data.S32(offset + 8), h = m_data.S32(offset + 12);
    const auto clampInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -(1 << 24), 1 << 24));
    };
    return {clampInt(x), clampInt(y), clampInt(x + w), clampInt(y + h)};
}

void CEventAnimation::RunCommand(std::size_t record) {
    const int opcode = m_data.U16(record + kOpcode);
    const int start = m_data.S16(record + kStart);
    const int end = m_data.S16(record + kEnd);
    // Both ends count: start 10 and end 19 make 10 frames.
    const int frames = end - start + 1;
    // Must be set before an effect runs, since StartClock and WaitFrames count from it.
    m_commandStart = start;
    if (edition::kIsBase && opcode > 12) return;
    switch (opcode) {
        case 1:
            m_fill = m_data.U32(record + kArgs);
            break;
        case 2:
        case 3: {
            // Paired opcodes differ only in the slot: 2 loads slot 0 and 3 loads slot 1, and the
            // pairs from 5 to 12 choose the slot the same way.
            CBitmap& slot = m_slots[static_cast<std::size_t>(opcode - 2)];
            slot.DeleteObject();
            // For a load the end field is the picture number, not a frame. The slot was emptied
            // above, so a failed load leaves no older picture behind, and later effects find it
            // empty.
            const auto [file, entry] = EventPictureEntry(m_data.U16(record + kEnd));
            if (file != nullptr && !slot.LoadPackBitmap(file, entry)) slot.DeleteObject();
            break;
        }
        case 4:
            RunFillEffect(record, frames);
            break;
        case 5:
        case 6:
            RunPictureEffect(record, opcode - 5, frames);
            break;
        case 7:
        case 8:
            RunPanZoom(record, opcode - 7, frames);
            break;
        case 9:
        case 10:
            RunPictureWave(record, opcode - 9, frames);
            break;
        case 11:
        case 12:
            RunStripPush(record, opcode - 11, frames);
            break;
        case 13: {
            const SEventSweepDesc sweep{m_data.U16(record + 14), m_data.U16(record + 8),
                                        m_data.U16(record + 10), 0, m_data.U16(record + 12)};
            RunSweep(sweep, frames);
            break;
        }
        case 14:
            RunWait(frames);
            break;
        default:
            break;
    }
    // The effects' pictures are locals of their methods, so no pointer to one may remain once the
    // command is over.
    SetPicture(nullptr);
}

// The colour is put on a surface of the clipped size and sent through the same transitions as a
// picture, so a plain fill can use each of them.
void CEventAnimation::RunFillEffect(std::size_t record, int frames) {
    SRect dest = ClipTo(ReadRect(record + 12), m_target->GetBounds());
    if (!IsRectNotEmpty(dest)) return;
    CSurface picture;
    if (!picture.Create({dest.right - dest.left, dest.bottom - dest.top})) return;
    picture.FillRect(nullptr, picture.ColorToPixel(m_fill));
    SetPicture(&picture);
    RunTypedTransition(static_cast<int>(m_data.U32(record + kArgs)), dest, frames);
    SetPicture(nullptr);
}

// Clips dest in place, and callers must go on with the clipped rectangle because the surface has
// its size. Null means that nothing of dest lies on the target or that the surface could not be
// made.
std::unique_ptr<CSurface> CEventAnimation::MakeSlotPicture(int slot, const SRect& source,
                                                           SRect& dest) {
    const CBitmap& bitmap = m_slots[static_cast<std::size_t>(slot)];
    dest = ClipTo(dest, m_target->GetBounds());
    const SRect part = ClipTo(source, {0, 0, bitmap.Width(), bitmap.Height()});
    if (!IsRectNotEmpty(dest)) return nullptr;
    auto picture = std::make_unique<CSurface>();
    if (!picture->Create({dest.right - dest.left, dest.bottom - dest.top})) return nullptr;
    // Filling first gives an empty slot, or a source outside the bitmap, a plain area of the fill
    // colour instead of undefined pixels.
    picture->FillRect(nullptr, picture->ColorToPixel(m_fill));
    if (!bitmap.IsEmpty() && IsRectNotEmpty(part))
        StretchToSurface(bitmap, picture.get(), nullptr, &part);
    return picture;
}

void CEventAnimation::RunPictureEffect(std::size_t record, int slot, int frames) {
    SRect dest = ReadRect(record + 28);
    std::unique_ptr<CSurface> picture = MakeSlotPicture(slot, ReadRect(record + 12), dest);
    if (!picture) return;
    SetPicture(picture.get());
    RunTypedTransition(static_cast<int>(m_data.U32(record + kArgs)), dest, frames);
    SetPicture(nullptr);
}

// Moves a source and a destination rectangle together from a first to a last state, drawing
// straight onto the target without a transition picture. The record holds the first source and
// destination, then the last pair.
void CEventAnimation::RunPanZoom(std::size_t record, int slot, int frames) {
    const CBitmap& bitmap = m_slots[static_cast<std::size_t>(slot)];
    const SRect bitmapBounds{0, 0, bitmap.Width(), bitmap.Height()};
    const SRect from[2] = {ReadQuad(record + 8), ReadQuad(record + 24)};
    const SRect to[2] = {ReadQuad(record + 40), ReadQuad(record + 56)};
    auto* target = dynamic_cast<CSurface*>(m_target);
    if (target == nullptr) return;
    const std::uint32_t fill = target->ColorToPixel(m_fill);
    // The source quad is kept inside the picture; the destination is clipped when drawn.
    const auto draw = [&](const SRect& source, const SRect& dest) {
        const SRect part = ClipTo(source, bitmapBounds);
        if (!bitmap.IsEmpty() && IsRectNotEmpty(part) && IsRectNotEmpty(dest))
            StretchToSurface(bitmap, target, &dest, &part);
    };
    const auto fillRect = [&](const SRect& r) {
        const SRect clipped = ClipTo(r, target->GetBounds());
        if (IsRectNotEmpty(clipped)) target->FillRect(&clipped, fill);
    };
    const int start = m_data.S16(record + kStart), end = m_data.S16(record + kEnd);
    const long long endTime = static_cast<long long>(end) * kFrame;
    const long long now = static_cast<std::int32_t>(platform::TickCount() - m_animationStart);
    // Animates when the command spans more than one frame and its end is still ahead; otherwise
    // only the end state is drawn.
    if (start < end && now < endTime) {
        if (!StartClock()) return;
        SRect shown = from[1];
        for (int v = 0; v < frames;) {
            // Capping at frames makes the last step land exactly on the end state: over 10 frames,
            // a left edge going from 0 to 100 is at 30 for v = 3 and at 100 for v = 10.
            v = std::min(NextFrameIndex(v), frames);
            const auto lerp = [&](int a, int b) {
                return static_cast<int>(a + static_cast<long long>(v) * (b - a) / frames);
            };
            const SRect source{lerp(from[0].left, to[0].left), lerp(from[0].top, to[0].top),
                               lerp(from[0].right, to[0].right),
                               lerp(from[0].bottom, to[0].bottom)};
            const SRect dest{lerp(from[1].left, to[1].left), lerp(from[1].top, to[1].top),
                             lerp(from[1].right, to[1].right), lerp(from[1].bottom, to[1].bottom)};
            // The last drawn area is filled before the new one is drawn, because a destination
            // that moves or shrinks would leave its old edges behind.
            fillRect(shown);
            draw(source, dest);
            shown = dest;
            InvalidateTarget();
            if (!WaitFrames(v)) return;
        }
        return;
    }
    // No length, or reached too late: the end state at once.
    fillRect(from[1]);
    draw(to[0], to[1]);
    InvalidateTarget();
}

void CEventAnimation::RunPictureWave(std::size_t record, int slot, int frames) {
    (void)frames;
    SRect dest = ReadRect(record + 32);
    std::unique_ptr<CSurface> picture = MakeSlotPicture(slot, ReadRect(record + 16), dest);
    // A picture exists only when the clipped dest is not empty, so width is above zero for the
    // remainder taken below.
    if (!picture) return;
    const int start = m_data.S16(record + kStart), end = m_data.S16(record + kEnd);
    const int fadeEnd = m_data.S16(record + kArgs);
    const int width = dest.right - dest.left;
    m_dest = dest;
    // Rows shift right here, where the screen's wave shifts them left.
    const SWaveShape shape{m_data.S16(record + 12) % width, m_data.S16(record + 14),
                           std::max(end - start, 0),        fadeEnd - end,
                           m_data.S16(record + 10),         true};
    if (StartClock()) RunWaveFrames(*picture, shape);
}

void CEventAnimation::RunStripPush(std::size_t record, int slot, int frames) {
    const int direction = m_data.U16(record + kArgs);
    if (direction > 3) return;
    SRect dest = ClipTo(ReadRect(record + 28), m_target->GetBounds());
    if (!IsRectNotEmpty(dest)) return;
    // At least one pixel and at most the extent along the push, so 1000 on a dest 400 high becomes
    // 400. Directions 0 and 1 measure the height, 2 and 3 the width.
    const int length =
        std::clamp<int>(m_data.S16(record + 10), 1,
                        direction < 2 ? dest.bottom - dest.top : dest.right - dest.left);
    // The strip sits at the origin because it gives the picture its size; the place on the target
    // is kept in m_dest.
    SRect strip = direction < 2 ? SRect{0, 0, dest.right - dest.left, length}
                                : SRect{0, 0, length, dest.bottom - dest.top};
    std::unique_ptr<CSurface> picture = MakeSlotPicture(slot, ReadRect(record + 12), strip);
    if (!picture) return;
    m_picture = picture.get();
    m_source = picture->GetBounds();
    m_dest = dest;
    // An end before the start leaves no frames to push through, so the strip is copied at once.
    if (frames < 1) {
        CopyAll();
    } else {
        RunPush(direction, frames);
        ReleaseWork();
    }
    InvalidateTarget();
    m_picture = nullptr;
}

// Keeps captions, sound and display going while no picture changes. For start 10 and end 19 the
// last wait is for frame 9 of the command, which is frame 19, so the wait ends as its last frame
// begins.
void CEventAnimation::RunWait(int frames) {
    if (!StartClock()) return;
    const int last = frames - 1;
    for (int v = 0; v < last;) {
        v = std::min(NextFrameIndex(v), last);
        if (!WaitFrames(v)) return;
    }
}

// ---- the films ----

bool CEventAnimOP::IsRunning() const {
    return running && MainWindow().IsAlive();
}

void CEventAnimOP::OnWindowClosed() {
    MainWindow().MarkClosed();
}

// Runs on each poll of the lists. Clearing running makes later calls return at the top, so the
// music stop is asked for once.
void CEventAnimOP::CheckSkip() {
    if (!skippable || !running) return;
    const CInputManager& input = InputManager();
    if (input.leftButton != 0 || input.rightButton != 0 || input.GetButtons(false) != 0 ||
        input.GetButtons(true) != 0) {
        running = false;
        SoundManager().StopMusic(static_cast<int>(kFrame));
    }
}

void CEventAnimOP::PlayTrack(int track) {
    SoundManager().PlayMusic(track, 1, 0);
}

void CEventAnimOP::Finish() {
    // With the command start at 0, WaitFrames takes the frame numbers of the music records as they
    // stand, counted from the start of the film.
    m_commandStart = 0;
    m_startTick = m_animationStart;
    // Every music command left (such as the closing stop) still runs.
    while (m_musicIndex < m_data.music.size()) {
        // A wait for a record's own frame polls the lists at that frame or later, which runs the
        // record and moves the position, so the loop comes to an end.
        if (!WaitFrames(m_data.S16(m_data.music[m_musicIndex] + 4))) return;
    }
}

}  // namespace nv7
