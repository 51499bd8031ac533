// Where the tests find the built page and the native executable, and the
// page served over http for one test file (file:// would block the wasm).
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {serve} from './server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const site = process.env.KORVANE_WEB || path.join(root, 'build-web');
export const korvane = process.env.KORVANE_EXE || path.join(root, 'build/korvane');

// The page's address, once the file's server is up.
export const served = {url: null};

export function serveSite() {
  let server;
  before(async () => {
    server = await serve(site);
    served.url = server.url;
  });
  after(async () => {
    await server.close();
  });
}

// A link to the game of `script` on the page served (with ?no-mouse), as
// the page's "Share" makes one, and the script a link holds.
export function linkOf(script) {
  return served.url + '?no-mouse#replay=' + zlib.deflateRawSync(script).toString('base64url');
}

export function scriptOf(link) {
  const data = link.slice(link.indexOf('#replay=') + '#replay='.length);
  return zlib.inflateRawSync(Buffer.from(data, 'base64url')).toString();
}
