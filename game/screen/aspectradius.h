// The vertical radius that makes an ellipse look round on this screen.
#pragma once

#include "board/records.h"
#include "pc/graphics.h"

namespace korvane {

// rx times xasp over yasp, in floating point, truncated toward zero. The
// aspect ratio is asked afresh every time.
inline int16 aspectradius(int16 rx) {
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    return static_cast<int16>(static_cast<double>(rx) * xasp / yasp);
}

}  // namespace korvane
