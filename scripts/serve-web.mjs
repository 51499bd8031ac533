// Serves the built web page for local play: node scripts/serve-web.mjs
// [DIRECTORY [PORT]] (default build-web at http://127.0.0.1:8000/).
import path from 'node:path';
import {serve} from '../tests/browser/lib/server.js';

const dir = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] || 8000);
const server = await serve(dir, port);
console.log(`KORVANE at ${server.url} (Ctrl+C stops)`);
