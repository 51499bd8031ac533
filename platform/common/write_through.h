// What the systems' file writing shares: a file written through a stream
// on an open descriptor.
#pragma once

#include <cstdio>
#include <functional>

namespace korvane::platform {

// Writes through `write` to a stream on `fd` and closes them; errno tells
// why when it fails.
bool write_through(int fd, const std::function<bool(std::FILE*)>& write);

}  // namespace korvane::platform
