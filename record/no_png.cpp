// The page's build has no PNG library, and the page writes no pictures: a
// script's shot there is an output that cannot be written, said as such.
#include "record/png.h"

namespace korvane::recording {

bool write_png(const std::string& path, const host::Picture&, std::string& error) {
    error = path + ": the page writes no pictures";
    return false;
}

}  // namespace korvane::recording
