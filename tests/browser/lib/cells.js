// The board's 88 cells as the game lays them out on each adapter, the cell
// the game's mouse step selects for a mouse driver position, and where on
// the page a cell's centre is shown. Worked out here from the board's rules
// (not asked of the page), so that a fault in the page's pointer mapping
// cannot hide behind the same fault here.

const screens = {
  vga: {width: 640, height: 480, xasp: 10000},
  ega: {width: 640, height: 350, xasp: 7750},
  herc: {width: 720, height: 348, xasp: 7500},
};

// The cells of `adapter`'s board: `cells[n]` is cell n's centre in screen
// pixels (element 0 unused), with the screen's size.
export function boardCells(adapter = 'vga') {
  const {width, height, xasp} = screens[adapter];
  const xmax = width - 1;
  const ymax = height - 1;
  const r = Math.trunc(Math.trunc(xmax * 9 / 20) / 12);
  const x1 = Math.trunc(xmax / 20) + r;
  const y1 = Math.trunc(ymax / 2);
  const yoff = Math.trunc(r * 1.732 * xasp / 10000);
  const cells = [null];
  for (let i = 1; i <= 12; i++) cells.push({x: x1 + 2 * r * (i - 1), y: y1});
  for (let j = 1; j <= 4; j++) {
    for (let i = 1; i <= 12 - j; i++) {
      const x = x1 + j * r + 2 * r * (i - 1);
      cells.push({x, y: y1 + j * yoff}, {x, y: y1 - j * yoff});
    }
  }
  return {width, height, cells};
}

// The hit map: row k from the top (5 the middle), its cells from the left.
const hitMap = (() => {
  const rows = Array.from({length: 10}, () => []);
  let n = 0;
  for (let c = 1; c <= 12; c++) rows[5].push(++n);
  for (let j = 1; j <= 4; j++) {
    for (let c = 1; c <= 12 - j; c++) {
      rows[5 + j].push(++n);
      rows[5 - j].push(++n);
    }
  }
  return rows;
})();

// The cell the game puts the cursor on for driver position (x, y): nine
// equal bands of 0..192 for the rows, and within a row equal bands of
// 0..632 for its cells, the last band taking what lies beyond.
export function cellSelected(x, y) {
  const row = Math.min(Math.trunc(9 * y / 192) + 1, 9);
  const cells = hitMap[row];
  return cells[Math.min(Math.trunc(cells.length * x / 632) + 1, cells.length) - 1];
}

// The cells the "mouse X Y" lines of a recording select, in order.
export function recordedCells(recording) {
  return recording.split('\n').filter((l) => l.startsWith('mouse '))
    .map((l) => l.split(' ').map(Number)).map(([, x, y]) => cellSelected(x, y));
}

// Where on the page (the picture area `area`, in CSS pixels) the centre of
// cell `n` of `board` is shown.
export function cellOnPage(area, board, n) {
  const c = board.cells[n];
  return {x: area.x + (c.x + 0.5) * area.w / board.width,
    y: area.y + (c.y + 0.5) * area.h / board.height};
}

// Where a player points to have the game take driver position (x, y): the
// centre of the VGA board's cell that position selects.
export function onCell(area, x, y) {
  return cellOnPage(area, boardCells('vga'), cellSelected(x, y));
}
