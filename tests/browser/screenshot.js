// The README's pictures of the page: headless Chromium shows the game after
// a first move (a click), as a player sees it in a 1024 x 800 window, and
// after the same move made by a tap on a phone, in portrait and landscape,
// and on a shorter phone in portrait, its drawer shut and open (written
// beside the first as web-phone-portrait.png, web-phone-landscape.png,
// web-phone-short.png and web-phone-drawer.png). Each page is in a browser
// context of its own, so that none goes on with the game another kept.
//
// Usage: node tests/browser/screenshot.js BUILD_WEB_DIRECTORY OUTPUT.png
import path from 'node:path';
import {launch, open, until} from './lib/browser.js';
import {boardUp, onPage, pictureArea, settled, traceLength} from './lib/page.js';
import {serve} from './lib/server.js';
import {drawerButton, landscape, phone, portrait, tapBoard, tapButton} from './lib/touch.js';

const [site, output] = process.argv.slice(2).map((p) => path.resolve(p));
const server = await serve(site);
const chromium = await launch();
try {
  const fresh = () => chromium.browser.createBrowserContext();
  const {page} = await open(await fresh(), server.url + '?frozen-time&epoch=5');
  await until(page, boardUp, {timeout: 10000});
  await settled(page);
  const before = await traceLength(page);
  const at = onPage(await pictureArea(page), 380, 96);
  await page.mouse.click(at.x, at.y);
  await settled(page, before);
  await page.screenshot({path: output});
  console.log(`wrote ${output}`);

  const phones = [['portrait', portrait], ['landscape', landscape], ['short', phone(360, 640)]];
  for (const [name, device] of phones) {
    const phone = {...device, viewport: {...device.viewport, deviceScaleFactor: 1}};
    const opened = await open(await fresh(), server.url + '?frozen-time&epoch=5', {device: phone});
    await until(opened.page, boardUp, {timeout: 10000});
    await settled(opened.page);
    const n = await traceLength(opened.page);
    await tapBoard(opened.page, 380, 96);
    await settled(opened.page, n);
    const shoot = async (shot) => {
      const file = path.join(path.dirname(output), `web-phone-${shot}.png`);
      await opened.page.screenshot({path: file});
      console.log(`wrote ${file}`);
    };
    await shoot(name);
    if (name === 'short') {
      await tapButton(opened.page, drawerButton);
      await shoot('drawer');
    }
  }
} finally {
  await chromium.close();
  await server.close();
}
