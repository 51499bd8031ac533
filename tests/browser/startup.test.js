// The page's start: korvane.wasm is downloaded beside korvane.js, not after
// it (emscripten alone would ask for it only once its script had run), and
// the game starts from it.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {boardUp, withPage} from './lib/page.js';
import {serve} from './lib/server.js';
import {site} from './lib/site.js';

describe('the page starting', () => {
  it('asks for korvane.wasm while korvane.js is still coming', {timeout: 90000}, async () => {
    // korvane.js takes a second to come, as over a slow network.
    const slowScript = (data) => ({status: 200, body: data, delay: 1000});
    const server = await serve(site, 0, {answers: {'/korvane.js': slowScript}});
    try {
      await withPage(server.url, {}, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        const script = server.served.find((s) => s.path === '/korvane.js');
        const wasm = server.served.find((s) => s.path === '/korvane.wasm');
        assert.ok(script && wasm, `both asked for: ${JSON.stringify(server.served)}`);
        assert.ok(wasm.asked < script.answered,
          `korvane.wasm asked for ${wasm.asked - script.answered} ms after korvane.js came`);
      });
    } finally {
      await server.close();
    }
  });
});
