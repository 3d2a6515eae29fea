#pragma once
// The tune that answers a refused entry of the setup dialogue.

#include <string_view>

#include "kit/input.h"
#include "startup/startup_program.h"

namespace startup {

// Played in the foreground: the step is asked again only when the notes are over.
inline constexpr std::string_view kErrorTune = "L40 o4 ABAB";

inline void PlayErrorTune(StartupProgram& program) { kit::PlayMusic(program.kit, kErrorTune); }

}  // namespace startup
