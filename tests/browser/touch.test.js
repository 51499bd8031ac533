// The page on a phone (Chromium's touch and mobile emulation): the layout in
// portrait and landscape, the buttons for every command, and whole runs
// played by taps alone against the headless host, which plays the same
// commands as keys and clicks: the same events, the same final screen and
// the same status.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {takenTries, touchTries, triesScript} from './lib/games.js';
import {prompt, runAnsweredAs, runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, pictureArea, settled, traceLength,
  withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';
import {buttonOf, drawerButton, landscape, phone, portrait, tapBoard, tapButton} from './lib/touch.js';

serveSite();

const promptShown = `k.trace.some(l => l.endsWith('"${prompt}"'))`;

// Taps `tap` (a button's name, or a point of the board) and waits for the
// game's answer.
async function tapAndSettle(page, tap) {
  const before = await traceLength(page);
  if (typeof tap === 'string') await tapButton(page, tap);
  else await tapBoard(page, tap.x, tap.y);
  await settled(page, before);
}

// Where everything is: the picture, the game's area (the picture's box with
// the words under it), the bar's words, every control shown, and the
// page's size.
function layout(page) {
  return page.evaluate(() => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height};
    };
    // What its box cuts off, across and down.
    const cut = (e) => ({across: e.scrollWidth > e.clientWidth, down: e.scrollHeight > e.clientHeight});
    const canvas = document.getElementById('screen');
    const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
    canvas.dispatchEvent(menu);
    const status = document.getElementById('status');
    const mirror = document.getElementById('mirror');
    return {
      width: innerWidth, height: innerHeight,
      scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
      canvas: rect(canvas), view: rect(document.getElementById('view')),
      controls: rect(document.getElementById('controls')),
      buttons: [...document.querySelectorAll('button, #bar a')].filter((b) => b.offsetParent !== null)
        .map((b) => ({name: b.getAttribute('aria-label') || b.textContent, ...rect(b), ...cut(b)})),
      status: {text: status.textContent, ...rect(status), ...cut(status)},
      mirror: {text: mirror.textContent, hidden: mirror.getAttribute('aria-hidden'), ...rect(mirror),
        ...cut(mirror), size: parseFloat(getComputedStyle(mirror).fontSize)},
      said: window.korvane.said,
      drawer: {...rect(document.getElementById('more')), ...cut(document.getElementById('more'))},
      expanded: document.getElementById('more-toggle').getAttribute('aria-expanded'),
      touchAction: getComputedStyle(canvas).touchAction,
      menuOff: menu.defaultPrevented,
    };
  });
}

const inside = (b, l) => b.left >= 0 && b.top >= 0 && b.right <= l.width && b.bottom <= l.height;

// What a player has at hand on a phone in any layout: the directions, the
// placing, and the keys a game waits for.
const atHand = ['Up and left', 'Up and right', 'Left', 'Place a circle', 'Right', 'Down and left',
  'Down and right', 'Pass', 'Continue'];
const pageControls = ['Describe the board', 'Share', 'New game', 'Results', 'Buttons', 'Sound: on',
  'Contrast', 'Fullscreen'];

// Every button shown inside the screen, at least 44 x 44, its label whole,
// none over another; the bar's words and the game's words whole and
// inside, the game's under the picture; in portrait the bar's words on a
// line of their own.
function assertWhole(l, shape) {
  for (const b of l.buttons) {
    assert.ok(inside(b, l), `${b.name} inside the screen`);
    assert.ok(b.w >= 44 && b.h >= 44, `${b.name} at least 44 x 44, not ${b.w} x ${b.h}`);
    assert.ok(!b.across && !b.down, `${b.name}'s label whole`);
  }
  for (const [i, a] of l.buttons.entries()) {
    for (const b of l.buttons.slice(i + 1)) {
      const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      assert.ok(apart, `${a.name} and ${b.name} do not overlap`);
    }
  }
  assert.ok(inside(l.status, l) && !l.status.across && !l.status.down, 'the bar\'s words whole');
  if (shape === 'portrait') assert.ok(l.status.w >= l.width - 20, 'on a line of their own');
  assert.ok(inside(l.mirror, l) && !l.mirror.across && !l.mirror.down, 'the words whole');
  assert.ok(l.mirror.top >= l.canvas.bottom - 1, 'under the picture');
}

describe('the layout on a phone', {concurrency: true}, () => {
  // Phones 320 to 412 wide, each way round, and short ones in portrait
  // (their browser's bars taking their share). In portrait the game's
  // area (the picture's box with the words under it) takes at least half
  // the height; where every button would not leave it that (`drawer`),
  // the seldom commands and the bar's switches wait behind "More
  // commands", a tap away. `more`: another control on the bar, as the page
  // may come to have.
  const cases = [
    {device: phone(412, 915), more: true},
    {device: phone(390, 844), more: true},
    {device: phone(360, 740), drawer: true, more: true},
    {device: phone(360, 640), drawer: true},
    {device: phone(375, 553), drawer: true},
    {device: phone(320, 568), drawer: true, more: true},
    {device: phone(844, 390)},
    {device: phone(740, 360), more: true},
    {device: phone(568, 320), more: true},
  ];
  for (const c of cases) {
    const {width, height} = c.device.viewport;
    const shape = width < height ? 'portrait' : 'landscape';
    it(`${width} x ${height}${c.more ? ', another control on the bar' : ''}: everything ` +
      `${c.drawer ? 'a tap away' : 'at hand'}, inside and whole, the words under the picture`,
    {timeout: 90000}, async (t) => {
      await withPage(served.url, {device: c.device}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        // The game's area's share of the height, in the test's report.
        const share = async (what) => t.diagnostic(`the game's area ${await page.evaluate(() =>
          (100 * document.getElementById('view').offsetHeight / innerHeight).toFixed(1))}% of ` +
          `the height${what}`);
        await share('');
        if (c.more) {
          await page.evaluate(() => {
            const b = document.createElement('button');
            b.textContent = 'Another';
            document.getElementById('bar').insertBefore(b, document.getElementById('show-controls'));
          });
          await share(', with another control on the bar');
        }
        const l = await layout(page);
        const area = await pictureArea(page);
        const names = l.buttons.map((b) => b.name);
        if (shape === 'portrait') {
          assert.ok(l.controls.top >= l.canvas.bottom - 1, 'the buttons are below the picture');
          assert.ok(area.w >= l.width - 1, `the picture ${area.w} wide, as the screen`);
          assert.ok(l.view.h >= l.height / 2, `the game's area ${l.view.h} of ${l.height} high`);
        } else {
          if (width >= 700) assert.ok(area.h >= l.canvas.h - 1, 'the picture as tall as its box');
          assert.ok(l.controls.left >= l.canvas.right - 1, 'the buttons are beside it');
        }
        assert.ok(l.scrollW <= l.width && l.scrollH <= l.height, 'nothing to scroll');
        assertWhole(l, shape);
        for (const name of atHand) assert.ok(names.includes(name), name);
        if (c.more) assert.ok(names.includes('Another'), 'a control put on the bar stays there');
        assert.equal(names.includes(drawerButton), !!c.drawer, 'the drawer\'s button');
        let all = names;
        if (c.drawer) {
          assert.ok(!names.includes('Level 1') && !names.includes('Share'), 'the drawer shut');
          await tapButton(page, drawerButton);
          const d = await layout(page);
          assert.equal(d.expanded, 'true');
          assertWhole(d, shape);
          assert.ok(d.drawer.bottom <= d.mirror.top + 1, 'the game\'s words not under the drawer');
          assert.ok(!d.drawer.down, 'the drawer holds them all');
          assert.equal(d.view.h, l.view.h, 'the picture stays as it was');
          all = d.buttons.map((b) => b.name);
          for (const name of atHand) assert.ok(all.includes(name), `${name} with the drawer open`);
          // Results opens its panel over the drawer, which stays open.
          await tapButton(page, 'Results');
          assert.deepEqual(await page.evaluate(() => {
            const r = document.getElementById('results').getBoundingClientRect();
            const seen = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return {panel: !!seen.closest('#results'), drawer: !document.getElementById('more').hidden};
          }), {panel: true, drawer: true});
        }
        for (const name of [...Object.values(buttonOf), ...pageControls]) {
          assert.ok(all.includes(name), name);
        }
        assert.match(l.status.text, /^KORVANE: tap the board/);
        // The live region's words shown, large enough to read, under the
        // picture; screen readers have them from the live region alone.
        assert.equal(l.mirror.text, l.said.left + l.said.message + l.said.right);
        assert.match(l.mirror.text, /^PLAYER 2You go first\. It's your turn\.PC 2$/);
        assert.ok(l.mirror.size >= 14, `the words at ${l.mirror.size} px`);
        assert.equal(l.mirror.hidden, 'true');
        assert.equal(l.touchAction, 'none', 'no double-tap zoom on the screen');
        assert.ok(l.menuOff, 'no context menu on the screen');
        assertQuiet(opened);
      });
    });
  }

  // Turned to portrait, a short phone moves its seldom commands and the
  // bar's switches into the drawer; turned back, each is where it was.
  it('turned to portrait and back, every control back in its place', {timeout: 90000},
    async () => {
      await withPage(served.url, {device: phone(568, 320)}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        const places = () => page.evaluate(() => ['commands', 'bar', 'more'].map((id) =>
          [...document.getElementById(id).querySelectorAll('button, a')].map((b) => b.textContent)));
        const before = await places();
        await page.emulate(phone(320, 568));
        await tapButton(page, drawerButton);
        const turned = await places();
        assert.deepEqual(turned[2], ['Level 1', 'Level 2', 'Level 3', 'Level 4', 'Sound effects',
          'Describe', 'Demo', 'Quit', 'Share', 'New game', 'Results', 'Buttons', 'Sound: on',
          'Contrast', 'Fullscreen']);
        await page.emulate(phone(568, 320));
        await page.waitForFunction(() => document.getElementById('more-toggle').offsetParent === null);
        assert.deepEqual(await places(), before);
        const l = await layout(page);
        assert.ok(l.buttons.some((b) => b.name === 'Level 1') && l.expanded === 'false');
        assertQuiet(opened);
      });
    });

  it('on a desktop the buttons wait behind the bar\'s switch', {timeout: 90000}, async () => {
    await withPage(served.url, {}, async ({page}) => {
      await until(page, boardUp, {timeout: startLimit});
      const hidden = await layout(page);
      assert.ok(!hidden.buttons.some((b) => b.name === 'Pass'));
      await page.click('#show-controls');
      await page.waitForFunction(() => {
        const c = document.getElementById('screen');
        return c.width === Math.round(c.getBoundingClientRect().width * devicePixelRatio);
      }, {timeout: 5000});
      const shown = await layout(page);
      assert.ok(shown.buttons.some((b) => b.name === 'Pass'));
      assert.ok(shown.canvas.h < hidden.canvas.h || shown.canvas.w < hidden.canvas.w,
        'the screen made room for them');
      const pressed = await page.$eval('#show-controls', (b) => b.getAttribute('aria-pressed'));
      assert.equal(pressed, 'true');
    });
  });
});

describe('the buttons', {concurrency: true}, () => {
  // Every button, recorded as the keys the emulated keyboard received, and
  // the recording replayed headless to the same run; on a short phone
  // through the drawer, which each command from it shuts.
  for (const device of [portrait, phone(320, 568)]) {
    const {width, height} = device.viewport;
    it(`each types the PC key of its command, at ${width} x ${height}`, {timeout: 60000}, async () => {
      const order = ['Level 2', 'Sound effects', 'Sound effects', 'Up and left', 'Up and right',
        'Left', 'Right', 'Down and left', 'Down and right', 'Place a circle', 'Take back', 'Pass',
        'Help', 'Continue', 'Demo', 'Quit'];
      const keyOf = Object.fromEntries(Object.entries(buttonOf).map(([k, n]) => [n, k]));
      const expected = order.map((n) => `key ${keyOf[n] === ' ' ? '32' : keyOf[n]}`);
      await withPage(served.url + '?record&no-mouse', {device}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        for (const name of order) {
          if (name !== 'Quit') await settled(page);  // not after the demo has begun
          await tapButton(page, name);
        }
        const end = await ended(page);
        const recording = await page.evaluate(() => window.korvane.recording);
        const keys = recording.split('\n').filter((l) => /^(key|scan) /.test(l));
        assert.deepEqual(keys, expected);
        assertSameRun(end, runHeadless(korvane, recording));
        assert.equal(end.status, 0);
        const after = await page.evaluate(() => ({
          results: document.getElementById('results').hidden,
          drawer: document.getElementById('more').hidden,
          status: document.getElementById('status').textContent,
        }));
        assert.deepEqual(after, {results: true, drawer: true, status: 'You quit.'});
        assertQuiet(opened);
      });
    });

    // The page answers a key's touch before the finger has left (the end
    // of the game puts "Play again" and the recording on the bar): the
    // browser's click of that tap, wherever it lands, presses nothing.
    it(`a tap that ends the game presses nothing else, at ${width} x ${height}`, {timeout: 90000},
      async () => {
        await withPage(served.url + '?record', {device}, async (opened) => {
          const {page} = opened;
          await until(page, boardUp, {timeout: startLimit});
          await settled(page);
          await page.evaluate(() => {
            window.clicked = [];
            window.addEventListener('click', (e) => window.clicked.push(e.target.textContent));
          });
          await tapButton(page, 'Quit');
          await ended(page);
          await new Promise((r) => setTimeout(r, 500));
          const after = await page.evaluate(() => ({
            clicked: window.clicked, results: document.getElementById('results').hidden,
            drawer: document.getElementById('more').hidden,
            status: document.getElementById('status').textContent,
          }));
          const opening = device === portrait ? [] : [drawerButton];
          assert.deepEqual(after, {clicked: opening, results: true, drawer: true, status: 'You quit.'});
          assertQuiet(opened);
        });
      });
  }
});

describe('the buttons from the keyboard', () => {
  // Tab leaves the screen for the buttons; Enter or Space presses the one
  // with the focus, which types its own key and nothing else.
  it('Tab reaches them and Enter and Space press them', {timeout: 60000}, async () => {
    await withPage(served.url + '?record&no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await page.click('#show-controls');
      await page.focus('#screen');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Pass');
      await page.focus('[data-key="2"]');
      let before = await traceLength(page);
      await page.keyboard.press('Enter');
      await settled(page, before);
      await page.focus('[data-key="3"]');
      before = await traceLength(page);
      await page.keyboard.press(' ');
      await settled(page, before);
      await page.focus('#screen');
      await page.keyboard.press('q');
      const end = await ended(page);
      const recording = await page.evaluate(() => window.korvane.recording);
      assert.deepEqual(recording.split('\n').filter((l) => /^(key|scan) /.test(l)),
        ['key 2', 'key 3', 'key q']);
      assert.ok(end.trace.some((l) => l.endsWith('"Switched to Level 3"')));
      assertQuiet(opened);
    });
  });

  // On a short phone the drawer is a disclosure: its button says whether
  // it is open, Tab goes on into it, a command shuts it and gives the focus
  // back to the button, and so does Escape, which the game never gets.
  it('the drawer: Enter opens it, Tab enters it, a command or Escape shuts it', {timeout: 60000},
    async () => {
      await withPage(served.url + '?record&no-mouse', {device: phone(320, 568)}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        const state = () => page.evaluate(() => ({
          focus: document.activeElement.textContent,
          expanded: document.getElementById('more-toggle').getAttribute('aria-expanded'),
          shown: !document.getElementById('more').hidden,
        }));
        await page.focus('#screen');
        for (let i = 0; i < 20 && (await state()).focus !== 'More commands'; i++) {
          await page.keyboard.press('Tab');
        }
        assert.deepEqual(await state(), {focus: 'More commands', expanded: 'false', shown: false});
        await page.keyboard.press('Enter');
        assert.deepEqual(await state(), {focus: 'More commands', expanded: 'true', shown: true});
        await page.keyboard.press('Tab');
        assert.equal((await state()).focus, 'Level 1');
        const before = await traceLength(page);
        await page.keyboard.press('Enter');
        await settled(page, before);
        assert.deepEqual(await state(), {focus: 'More commands', expanded: 'false', shown: false});
        await page.keyboard.press(' ');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Escape');
        assert.deepEqual(await state(), {focus: 'More commands', expanded: 'false', shown: false});
        await page.focus('#screen');
        await page.keyboard.press('q');
        const end = await ended(page);
        const recording = await page.evaluate(() => window.korvane.recording);
        assert.deepEqual(recording.split('\n').filter((l) => /^(key|scan) /.test(l)),
          ['key 1', 'key q']);
        assert.ok(end.trace.some((l) => l.endsWith('"Switched to Level 1"')));
        assertQuiet(opened);
      });
    });
});

describe('by taps alone, as on the headless host', {concurrency: true}, () => {
  it('a whole game: a level, the help screen and back, a take back, a forced pass, "Continue"',
    {timeout: 180000}, async () => {
      const args = ['--frozen-time', '--epoch=10'];
      // Level 3, the help screen and a tap on it, a first move taken back.
      const start = 'wait 2500\nkey 3\nwait 500\nkey ?\nwait 1000\nkey 32\nwait 1000\n' +
        'mouse 380 96\npress left\nrelease left\nwait 1100\nkey <\nwait 1000\n';
      const tries = takenTries(korvane, start, 7100, touchTries(25), args);
      assert.ok(tries.some((t) => t.keys === 'p'), 'the game has a pass it must make');

      await withPage(served.url + '?frozen-time&epoch=10', {device: portrait}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        await tapAndSettle(page, 'Level 3');
        await tapAndSettle(page, 'Help');
        await tapAndSettle(page, {x: 320, y: 100});  // the text page: a tap is a key
        await tapAndSettle(page, {x: 380, y: 96});
        await tapAndSettle(page, 'Take back');
        for (const [i, t] of tries.entries()) {
          const tap = t.keys !== undefined ? buttonOf[t.keys] : t;
          if (i < tries.length - 1) {
            await tapAndSettle(page, tap);
          } else {
            await (typeof tap === 'string' ? tapButton(page, tap) : tapBoard(page, tap.x, tap.y));
          }
        }
        await until(page, promptShown);
        await tapButton(page, 'Continue');
        const end = await ended(page);
        const reference = runAnsweredAs(korvane, triesScript(start, tries), end.trace, args, '32');
        assert.equal(reference.status, 1);
        assert.ok(reference.trace.some((l) => l.endsWith('"Switched to Level 3"')));
        assert.ok(reference.trace.some((l) => l.endsWith('mode text')), 'the help screen showed');
        assertSameRun(end, reference);
        assertQuiet(opened);
      });
    });

  it('the demo to its end, then "Continue"', {timeout: 180000}, async () => {
    const args = ['--frozen-time', '--epoch=90'];
    await withPage(served.url + '?frozen-time&epoch=90', {device: landscape}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await tapButton(page, 'Demo');
      await until(page, promptShown, {timeout: 150000});
      await tapButton(page, 'Continue');
      const end = await ended(page);
      const reference = runAnsweredAs(korvane, 'wait 2500\nkey +\n', end.trace, args, '32');
      assert.equal(reference.status, 1);
      assertSameRun(end, reference);
      assertQuiet(opened);
    });
  });
});
