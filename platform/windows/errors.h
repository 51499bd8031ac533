// Windows' error codes as the C library's errno values, so that a failure
// is said in the same words as on other systems.
#pragma once

#include <windows.h>

namespace korvane::platform {

// Sets errno for the Windows error `error`; false, for returning.
bool failed_with(DWORD error);

}  // namespace korvane::platform
