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

// Plays a RIFF PCM wave file, or stops the sound that plays when name is null.
BOOL sndPlaySoundA(LPCSTR name, UINT flags);

}  // namespace win
