// Writes a page file as it is served, smaller: a script, or the scripts
// written into an HTML page, compressed and with their local names
// shortened by Debian's terser (node-terser; NODE_PATH=/usr/share/nodejs).
// Names at the top of a script are kept: the page's scripts and korvane.js
// meet through them. Each NAME=NUMBER given after them is written in for
// the name NAME (a figure of the program's that a page script needs).
//
//   node minify.mjs SOURCE OUTPUT [NAME=NUMBER...]
import fs from 'node:fs';
import {createRequire} from 'node:module';

const [source, output, ...definitions] = process.argv.slice(2);
const defined = {};
for (const d of definitions) {
  const m = /^([A-Z_]+)=(\d+)$/.exec(d);
  if (!m) {
    console.error(`minify.mjs: ${d} is not NAME=NUMBER`);
    process.exit(64);
  }
  defined[m[1]] = Number(m[2]);
}
if (!output) {
  console.error('usage: minify.mjs SOURCE OUTPUT [NAME=NUMBER...]');
  process.exit(64);
}
const {minify} = createRequire(import.meta.url)('terser');
const options = {compress: {passes: 2, global_defs: defined}, mangle: true,
  format: {comments: false}};

async function smaller(code, name) {
  const result = await minify(code, options).catch((e) => {
    throw new Error(`${name}: ${e.message} (line ${e.line}, column ${e.col})`);
  });
  return result.code;
}

const text = fs.readFileSync(source, 'utf8');
let out;
if (source.endsWith('.html')) {
  // Each <script> written into the page (one with a src is left alone).
  const parts = text.split(/(<script>[\s\S]*?<\/script>)/);
  for (let i = 1; i < parts.length; i += 2) {
    const code = parts[i].slice('<script>'.length, -'</script>'.length);
    parts[i] = `<script>${await smaller(code, `${source}, script ${(i + 1) / 2}`)}</script>`;
  }
  out = parts.join('');
} else {
  out = await smaller(text, source);
}
fs.writeFileSync(output, out);
