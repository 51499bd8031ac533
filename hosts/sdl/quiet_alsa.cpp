// ALSA's error messages silenced, through the library SDL has loaded.
#include "quiet_alsa.h"

#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace korvane::sdl {

#if defined(__unix__)
namespace {

extern "C" void say_nothing(const char* /*file*/, int /*line*/, const char* /*function*/,
                            int /*err*/, const char* /*format*/, ...) {}

}  // namespace

void quiet_alsa() {
    // Only the copy SDL brings: none is loaded here for SDL's sake.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(say_nothing);
    dlclose(alsa);  // SDL's reference keeps it loaded
}
#else
void quiet_alsa() {}
#endif

}  // namespace korvane::sdl
