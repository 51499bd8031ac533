// The start-up dots: four dots on the text screen, two seconds in all.
#include "screen/ellipsis.h"

#include "pc/conio.h"
#include "pc/timer.h"

namespace korvane {

void ellipsis() {
    for (int i = 0; i < 4; ++i) {
        delay(250);
        printf(".");
        delay(250);
    }
}

}  // namespace korvane
