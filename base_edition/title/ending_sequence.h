#pragma once
// The base program's ending: an epilogue of twelve still pictures of Title.nv7 over music track
// 3, wiped on and off a transparent stage above three backgrounds (event pictures 8, 97 and 107)
// that change at fixed points of the track, closed by picture 16 and the quit picture.
//
// The pictures keep in step with the music: after each group the sequence waits for the track's
// play position to reach the next background's time, and at the end for 127 seconds. Every one
// of those waits is also bounded by the frames its own timeline allows (30 a second from the
// music's start to the target, plus a margin), so a track shorter than the timeline, music that
// ended or a position that went back cannot hold the ending for ever; without a readable
// position the waits pass at once and every picture still shows for its own frame count. All
// waits are plain frame counts: input does not shorten them. Quitting ends every wait at once.
//
// The sequence runs on a sprite screen of its own and leaves nothing behind.

namespace nv7::base {

// The play position of the music in whole seconds (minutes x 60 + seconds); the largest int when
// the game is quitting or no position can be read (no music, music stopped or ended).
int GetCdPlaySeconds();

// The epilogue; the play loop runs it once when the story is complete. Returns when done.
void PlayEndingSequence();

// The music the ending plays, once.
inline constexpr int kEndingTrack = 3;

}  // namespace nv7::base
