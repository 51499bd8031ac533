// The runtime's record heap and program exit.
#include "pc/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "machine/state.h"

namespace korvane {

// Records come zeroed from calloc, and requests are counted while the machine is powered on. exit
// closes the display and leaves by throwing ProgramExit with the status.
void* allocate_record_memory(std::size_t size) noexcept {
    if (!pc::powered_on()) return std::calloc(1, size);
    pc::Machine& m = pc::machine();
    ++m.allocations;
    // With fail_alloc at 3 only the third request fails; 0 turns this off.
    if (m.config.fail_alloc > 0 && m.allocations == m.config.fail_alloc) return nullptr;
    return std::calloc(1, size);
}

void free_record_memory(void* memory) noexcept {
    std::free(memory);
}

void exit(int status) {
    std::fflush(stdout);
    pc::Machine& m = pc::machine();
    m.host->close_display();
    m.display_open = false;
    throw pc::ProgramExit{status};
}

}  // namespace korvane
