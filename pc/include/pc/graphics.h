// Graphics services of the emulated PC, in the style of the BGI library the
// game was written for: one framebuffer of palette indices, a current fill
// style, a current position and text settings.
//
// Adapters: VGA 640 x 480 (aspect 10000:10000), EGA 640 x 350 (7750:10000),
// Hercules 720 x 348 (7500:10000). Colours 0..15 on VGA and EGA, 0..1 on
// Hercules; the drawing colour is always the highest colour.
#pragma once

namespace korvane {

// Graphics drivers and modes.
constexpr int DETECT = 0;
constexpr int EGA = 3;
constexpr int HERCMONO = 7;
constexpr int VGA = 9;
constexpr int HERCMONOHI = 0;
constexpr int EGAHI = 1;
constexpr int VGAHI = 2;

// graphresult() codes.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grError = -11;

// Fill patterns.
constexpr int EMPTY_FILL = 0;
constexpr int SOLID_FILL = 1;
constexpr int HATCH_FILL = 7;
constexpr int CLOSE_DOT_FILL = 11;

// Text settings.
constexpr int LEFT_TEXT = 0;
constexpr int CENTER_TEXT = 1;
constexpr int RIGHT_TEXT = 2;
constexpr int BOTTOM_TEXT = 0;
constexpr int TOP_TEXT = 2;
constexpr int DEFAULT_FONT = 0;
constexpr int HORIZ_DIR = 0;

// The built-in drivers; registering one makes its adapter detectable.
struct BgiDriver {
    const char* name;
};
extern const BgiDriver Herc_driver;
extern const BgiDriver EGAVGA_driver;
int registerbgidriver(const BgiDriver* driver);

// Detects the adapter and enters its highest-resolution mode; opens the
// display. On failure graphresult() is non-zero and the screen stays in text
// mode.
// On success *graphdriver holds the driver found (EGA, VGA or HERCMONO)
// and *graphmode its mode; on failure *graphdriver holds the error.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();  // result of the last graphics start; reading it clears it

int getmaxx();
int getmaxy();
void getaspectratio(int* xasp, int* yasp);

// Patterns EMPTY_FILL, SOLID_FILL, HATCH_FILL, CLOSE_DOT_FILL; others are
// refused (graphresult grError) and the style stays as it was.
void setfillstyle(int pattern, int color);
// Filled in the fill style and outlined in the drawing colour.
void fillellipse(int x, int y, int xradius, int yradius);
// Outline in the drawing colour; angles in degrees, 0 to 360 is the whole ellipse.
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
// Corners inclusive, filled in the fill style, no outline.
void bar(int left, int top, int right, int bottom);

void settextjustify(int horiz, int vert);
void settextstyle(int font, int direction, int charsize);
void moveto(int x, int y);
// Draws in the drawing colour, 8 x 8 font magnified `charsize` times, placed
// by the justification around the current position.
void outtext(const char* textstring);

void restorecrtmode();  // back to the text mode in use before graphics
int getgraphmode();
void setgraphmode(int mode);  // screen cleared, settings back to their defaults
void closegraph();            // graphics ended, display closed

}  // namespace korvane
