// Level-4 weights: a cell is worth taking when the side to move would anchor
// it, when it lies two steps in line from such a cell, or when it is on the
// edge; it is dangerous next to an empty cell either side could anchor.
// A little jitter keeps equal positions from always playing alike.
#include "computer/weights4.h"

#include "computer/anchors.h"
#include "computer/random.h"
#include "computer/weights4_steps.h"

namespace korvane {

namespace {

constexpr int16 maxwt = 100;
constexpr int16 twostep = maxwt;       // two steps in line from an anchor cell
constexpr int16 edge = maxwt / 2;      // per direction off the board
constexpr int16 danger = maxwt * -10;  // next to an empty anchor cell
constexpr int16 prize = maxwt * 5;     // a cell the mover would anchor

}  // namespace

void reduceweights(circarray* mainboard) {
    // An empty neighbour of some worth lends the opponent a way in: take off
    // half its weight. This runs in place, so lower-numbered neighbours are
    // read as already reduced, and one that went negative no longer counts.
    onecirc* xy = mainboard->xy;
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        for (int16 j = 0; j < 6; ++j) {
            const int16 next = xy[i].n[j];
            if (next == 0 || xy[next].f != 0 || xy[next].w < 0) continue;
            xy[i].w = wrap16(xy[i].w + (-xy[next].w) / 2);
        }
    }
}

void positionweights(circarray* mainboard) {
    findanchors(mainboard);
    const int16 ncircs = mainboard->ncircs;
    onecirc* xy = mainboard->xy;

    for (int16 i = 1; i <= ncircs; ++i) xy[i].w = 0;

    // Two steps in line from every cell the mover would anchor.
    for (int16 i = 1; i <= ncircs; ++i) {
        if (xy[i].at != 2) continue;
        for (int16 j = 0; j < 6; ++j) {
            const int16 next = xy[i].n[j];
            if (next == 0) continue;
            const int16 second = xy[next].n[j];
            if (second != 0) xy[second].w = wrap16(xy[second].w + twostep);
        }
    }

    // The edge: every direction without a neighbour.
    for (int16 i = 1; i <= ncircs; ++i) {
        for (int16 j = 0; j < 6; ++j) {
            if (xy[i].n[j] == 0) xy[i].w = wrap16(xy[i].w + edge);
        }
    }

    reduceweights(mainboard);

    // Next to an empty cell that either side would anchor by placing there:
    // playing here hands that cell over.
    for (int16 i = 1; i <= ncircs; ++i) {
        if (xy[i].f != 0 || (xy[i].at == 0 && xy[i].atf == 0)) continue;
        for (int16 j = 0; j < 6; ++j) {
            const int16 next = xy[i].n[j];
            if (next != 0) xy[next].w = danger;
        }
    }

    // The cells the mover would anchor outweigh everything else.
    for (int16 i = 1; i <= ncircs; ++i) {
        if (xy[i].at == 2) xy[i].w = prize;
    }
}

void jitterweights(circarray* mainboard) {
    randomize();
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        onecirc& cell = mainboard->xy[i];
        cell.w = wrap16(cell.w + random(20) - 10);
    }
}

void weights4(circarray* mainboard) {
    positionweights(mainboard);
    jitterweights(mainboard);
}

}  // namespace korvane
