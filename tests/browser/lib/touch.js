// A phone for the page's tests: page.emulate's devices, and taps on the
// page's buttons (found by their accessible names, as a screen reader
// finds them) and on the board.
import {onCell} from './cells.js';
import {pictureArea} from './page.js';

export const phone = (width, height) => ({
  viewport: {width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    isLandscape: width > height},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/130.0 Mobile Safari/537.36',
});
export const portrait = phone(390, 844);
export const landscape = phone(844, 390);

// The game's keys and the names of the buttons that type them.
export const buttonOf = {
  'p': 'Pass', '<': 'Take back', '?': 'Help', ' ': 'Continue', '1': 'Level 1', '2': 'Level 2',
  '3': 'Level 3', '4': 'Level 4', 's': 'Sound effects', '+': 'Demo', 'q': 'Quit',
  't': 'Up and left', 'y': 'Up and right', 'f': 'Left', 'g': 'Place a circle', 'h': 'Right',
  'v': 'Down and left', 'b': 'Down and right',
};

export const drawerButton = 'More commands';
const named = (name) => `::-p-aria([name="${name}"][role="button"])`;

// Taps the middle of the button named `name`; first "More commands" when
// the button waits in its drawer (a short phone in portrait), as a player
// does.
export async function tapButton(page, name) {
  if (name !== drawerButton && !await page.$(named(name)) && await page.$(named(drawerButton))) {
    await tapButton(page, drawerButton);
  }
  const button = await page.waitForSelector(named(name), {visible: true, timeout: 5000});
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Taps the centre of the cell that the mouse driver's point (x, y) selects.
export async function tapBoard(page, x, y) {
  const at = onCell(await pictureArea(page), x, y);
  await page.touchscreen.tap(at.x, at.y);
}
