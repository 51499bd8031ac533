// The emulated mouse driver, reached as on the PC through software interrupt
// 0x33 with a register record. Functions: 0 reset (AX 0xFFFF and BX 3 when a
// mouse is present, AX 0 otherwise), 1 show the pointer, 2 hide it, 3 read it
// (BX button bits 0 left, 1 right, 2 middle; CX x 0..639; DX y 0..199).
#pragma once

namespace korvane {

struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag;
};

union REGS {
    WORDREGS x;
};

// Issues software interrupt `intno`; only 0x33 is served. Returns AX.
int int86(int intno, REGS* inregs, REGS* outregs);

}  // namespace korvane
