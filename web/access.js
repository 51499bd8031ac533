// The page for a player who cannot see the screen. Beside the canvas, out
// of sight but in the accessibility tree, the board as an ARIA grid named
// "Board": a row for each of its rows from the top, a cell for each of its
// cells from the left, each named "Row R, cell C: yours" ("the computer's",
// "empty"), the cursor's cell aria-current; while a text page shows (the
// help, the end), its lines as plain text instead. What the game does is
// said in the polite live region, a paragraph for each thing said (the
// last few kept), as the host's announcer words it; "Describe the board"
// (and Alt+D, which the host takes) says the whole board.
(function() {
  'use strict';
  var grid = document.getElementById('board');
  var pageText = document.getElementById('page-text');
  var said = document.getElementById('said');
  var kept = 8;
  var names = {y: 'yours', c: "the computer's", e: 'empty'};
  var shape = '';
  var cells = [];

  function build(rows) {
    grid.textContent = '';
    cells = [];
    rows.forEach(function(length, r) {
      var row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (var c = 0; c < length; c++) {
        var cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.dataset.place = 'Row ' + (r + 1) + ', cell ' + (c + 1) + ': ';
        row.appendChild(cell);
        cells.push(cell);
      }
      grid.appendChild(row);
    });
    shape = rows.join(' ');
  }

  window.addEventListener('korvane-board', function(e) {
    var b = e.detail;
    var onPage = b.page !== '';
    pageText.hidden = !onPage;
    pageText.textContent = b.page;
    grid.hidden = onPage || b.rows.length === 0;
    if (grid.hidden) return;
    if (b.rows.join(' ') !== shape) build(b.rows);
    cells.forEach(function(cell, i) {
      var name = cell.dataset.place + names[b.holders.charAt(i)];
      if (cell.textContent !== name) cell.textContent = name;
      if (i === b.cursor) cell.setAttribute('aria-current', 'true');
      else cell.removeAttribute('aria-current');
    });
  });

  window.addEventListener('korvane-announce', function(e) {
    var text = e.detail.text.trim();
    // The start-up's dots are no words.
    if (!/[A-Za-z0-9]/.test(text)) return;
    var p = document.createElement('p');
    p.textContent = text;
    said.appendChild(p);
    while (said.childNodes.length > kept) said.removeChild(said.firstChild);
  });

  Array.prototype.forEach.call(document.querySelectorAll('.describe'), function(b) {
    b.addEventListener('click', function() {
      if (window.korvane && window.korvane.describe) window.korvane.describe();
    });
  });
})();
