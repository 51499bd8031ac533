// The runtime's record heap and program exit.
#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pc.h"

namespace korvane {

void* allocrecordmemory(std::size_t size) noexcept {
    if (!platform::powered_on()) return std::calloc(1, size);
    platform::Pc& m = platform::pc();
    ++m.allocations;
    if (m.config.fail_alloc > 0 && m.allocations == m.config.fail_alloc) return nullptr;
    return std::calloc(1, size);
}

void freerecordmemory(void* memory) noexcept {
    std::free(memory);
}

void exit(int status) {
    std::fflush(stdout);
    platform::Pc& m = platform::pc();
    m.host->close_display();
    m.display_open = false;
    throw platform::ProgramExit{status};
}

}  // namespace korvane
