// Keeps ALSA, which SDL's audio goes through, from writing into the
// player's terminal: on a machine without a sound card it prints a screen of
// "ALSA lib ..." lines when SDL looks for a device, and SDL says the same
// again in its error, which the speaker tells the player once.
#pragma once

namespace korvane::sdl {

// Gives the ALSA library already loaded, if any, an error handler that says
// nothing. Harmless without it.
void quiet_alsa();

}  // namespace korvane::sdl
