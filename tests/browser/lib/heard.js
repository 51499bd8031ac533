// The page as a screen reader has it: Chromium's accessibility tree (the
// DevTools protocol's Accessibility domain), nothing of the page's script
// or pixels. What the live region says, the grid named "Board" (its rows of
// cell names), and the plain text of a text page; and axe-core's check of
// the page against WCAG 2.1 A and AA.
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);

// Everything the tree holds now: {said: [paragraphs of the live region],
// board: [[names of a row's cells], ...] or null when no grid shows, text:
// the other words on the page outside the bar and the controls}.
export async function heard(page) {
  const cdp = page._heard || (page._heard = await page.createCDPSession());
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const role = (n) => n.role && n.role.value;
  const name = (n) => (n.name && n.name.value) || '';
  const below = (n, keep) => {
    const out = [];
    const walk = (x) => {
      if (!x) return;
      // A node left out of the tree (a plain container) may hold some in it.
      if (!x.ignored && keep(x)) out.push(x);
      (x.childIds || []).forEach((id) => walk(byId.get(id)));
    };
    (n.childIds || []).forEach((id) => walk(byId.get(id)));
    return out;
  };
  const status = nodes.find((n) => !n.ignored && role(n) === 'status');
  const said = status ? below(status, (x) => role(x) === 'paragraph').map((p) =>
    below(p, (x) => role(x) === 'StaticText').map(name).join('')) : [];
  const grid = nodes.find((n) => !n.ignored && role(n) === 'grid' && name(n) === 'Board');
  const board = grid ? below(grid, (x) => role(x) === 'row').map((r) =>
    below(r, (x) => role(x) === 'gridcell').map(name)) : null;
  const root = nodes.find((n) => role(n) === 'RootWebArea');
  const skip = new Set();
  for (const n of nodes) {
    if (['status', 'grid', 'button', 'link', 'group', 'dialog', 'table'].includes(role(n))) {
      for (const x of below(n, () => true)) skip.add(x.nodeId);
    }
  }
  const text = below(root, (x) => role(x) === 'StaticText' && !skip.has(x.nodeId)).map(name);
  return {said, board, text};
}

// What was said after `before` (an earlier `said`): the region keeps its
// last few paragraphs, so the new ones are those past the longest end of
// `before` that the new list starts with.
export function newlySaid(before, now) {
  for (let k = Math.min(before.length, now.length); k > 0; k--) {
    const tail = before.slice(before.length - k);
    if (tail.every((t, i) => t === now[i])) return now.slice(k);
  }
  return now;
}

// The WCAG 2.1 A and AA violations axe-core finds on the page, each as
// "rule: what is wrong (where)".
export async function wcagViolations(page) {
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
    });
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) =>
      n.target.join(' ')).join(', ')})`);
  });
  return violations;
}
