// The page's results against the computer. The line summing up each game
// that ends on the page is kept in the browser's storage beside its game
// (the 50 newest, as the desktop keeps its games), and the bar's "Results"
// shows them as a table: at each level the games won, lost and tied, the
// best score (the player's highest count in a game won) and the longest
// run of wins, counted as korvane --results counts the kept games. A game
// counts at the level last chosen in it, only when played to its end: a
// game quit part-way is no loss, a demo none of the player's.
(function() {
  'use strict';
  var key = 'korvane-results';
  var keep = 50;

  function kept() {
    try {
      return (window.localStorage.getItem(key) || '').split('\n').filter(Boolean);
    } catch (e) {
      return [];
    }
  }

  // "# summary level=4 player=40 pc=48 end=finished" as its fields.
  function fields(line) {
    var m = /^# summary ((?:[a-z]+=[0-9a-z]+ ?)*)$/.exec(line);
    if (!m) return null;
    var f = {};
    m[1].trim().split(' ').forEach(function(pair) {
      var eq = pair.indexOf('=');
      f[pair.slice(0, eq)] = pair.slice(eq + 1);
    });
    return f;
  }

  // The results of `lines`, the oldest first: levels 1 to 4.
  function resultsOf(lines) {
    var levels = [1, 2, 3, 4].map(function(level) {
      return {level: level, won: 0, lost: 0, tied: 0, best: null, streak: 0, run: 0};
    });
    lines.forEach(function(line) {
      var f = fields(line);
      if (!f || f.end !== 'finished' || f.demo === '1') return;
      var r = levels[Number(f.level) - 1];
      var player = Number(f.player);
      var pc = Number(f.pc);
      if (!r || !/^[0-9]+$/.test(f.player) || !/^[0-9]+$/.test(f.pc)) return;
      if (player > pc) {
        r.won++;
        r.best = r.best === null ? player : Math.max(r.best, player);
        r.streak = Math.max(r.streak, ++r.run);
      } else {
        if (player < pc) r.lost++;
        else r.tied++;
        r.run = 0;
      }
    });
    return levels.map(function(r) {
      return {level: r.level, won: r.won, lost: r.lost, tied: r.tied, best: r.best,
        streak: r.streak};
    });
  }

  window.addEventListener('korvane-summary', function(e) {
    try {
      window.localStorage.setItem(key, kept().concat([e.detail]).slice(-keep).join('\n'));
    } catch (ignored) {
      // A storage that refuses it keeps the results it had.
    }
    if (!panel.hidden) fill();
  });

  var panel = document.createElement('div');
  panel.id = 'results';
  panel.hidden = true;
  var table = document.createElement('table');
  var caption = table.createCaption();
  caption.textContent = 'Your results at each level';
  var head = table.createTHead().insertRow();
  ['Level', 'Won', 'Lost', 'Tied', 'Best', 'Most wins in a row'].forEach(function(name) {
    var th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.appendChild(th);
  });
  var body = table.createTBody();
  var note = document.createElement('p');
  note.textContent = 'From the games played to their end on this page (demos not counted). ' +
      'Best: your highest count in a game won.';
  var close = document.createElement('button');
  close.textContent = 'Close';
  panel.appendChild(table);
  panel.appendChild(note);
  panel.appendChild(close);

  function fill() {
    body.textContent = '';
    resultsOf(kept()).forEach(function(r) {
      var row = body.insertRow();
      var th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(r.level);
      row.appendChild(th);
      [r.won, r.lost, r.tied, r.best === null ? '\u2013' : r.best, r.streak].forEach(function(v) {
        row.insertCell().textContent = String(v);
      });
    });
  }

  var button = document.createElement('button');
  button.id = 'show-results';
  button.textContent = 'Results';
  button.setAttribute('aria-controls', 'results');
  button.setAttribute('aria-expanded', 'false');
  function show(shown) {
    if (shown) fill();
    panel.hidden = !shown;
    button.setAttribute('aria-expanded', shown ? 'true' : 'false');
  }
  // On the bar, the button gives the keys back as the bar's controls do.
  button.addEventListener('click', function() { show(panel.hidden); });
  // Closed with the mouse or a finger, the keys go back to the screen;
  // from the keyboard, the focus to the bar's button.
  close.addEventListener('click', function(e) {
    show(false);
    var screen = document.getElementById('screen');
    if (e.detail > 0 && screen) screen.focus();
    else button.focus();
  });

  var app = document.getElementById('app');
  var bar = document.getElementById('bar');
  if (app) app.appendChild(panel);
  if (bar) bar.insertBefore(button, document.getElementById('show-controls'));

  // For the page's tests: the results as the table shows them.
  window.korvaneResults = function() { return resultsOf(kept()); };
})();
