// Multimedia services: wave sounds.
#pragma once

#include "win/base.h"

namespace win {

constexpr UINT SND_SYNC = 0x0000;       // return when the sound has played
constexpr UINT SND_ASYNC = 0x0001;      // return at once; the sound plays in the background
constexpr UINT SND_NODEFAULT = 0x0002;  // no default sound when the named one cannot be played
constexpr UINT SND_MEMORY = 0x0004;     // the name points at a wave image in memory
constexpr UINT SND_LOOP = 0x0008;       // repeat until the next call (with SND_ASYNC)
constexpr UINT SND_NOSTOP = 0x0010;     // fail rather than cut a sound that is playing

// Plays a RIFF PCM wave (8-bit unsigned or 16-bit signed, mono or stereo), or stops the sound that
// plays when name is null. The file is looked up in the working directory, then in the running
// program's folder, in any letter case; it plays on the ALSA device named by the
// QUORVEL_SOUND_DEVICE environment variable ("default" when unset). A new sound cuts the one
// playing. Returns FALSE when the file is missing or no wave, when no device opens, when
// SND_NOSTOP finds a sound playing, and for SND_LOOP without SND_ASYNC; without SND_NODEFAULT a
// sound that cannot be played is replaced by the default beep (MessageBeep(MB_OK)), and the call
// returns what that returns.
BOOL sndPlaySoundA(LPCSTR name, UINT flags);

}  // namespace win
