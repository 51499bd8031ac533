// Serves the built web page for local play: node scripts/serve-web.mjs
// [DIRECTORY [PORT]] (default build-web at http://127.0.0.1:8000/), each
// file in its precompressed form where the browser takes one.
import path from 'node:path';
import {serve} from '../tests/browser/lib/server.js';

const dir = path.resolve(process.argv[2] || 'build-web');
const given = process.argv[3] || '8000';
if (!/^\d+$/.test(given) || Number(given) > 65535) {
  console.error(`serve-web: the port must be a number from 0 to 65535, not "${given}"`);
  process.exit(64);
}
const server = await serve(dir, Number(given)).catch((e) => {
  console.error(`serve-web: cannot serve on port ${given}: ${e.message}`);
  process.exit(1);
});
console.log(`KORVANE at ${server.url} (Ctrl+C stops)`);
