// The page's journal: the game in progress kept in the browser's storage
// after each input (one entry for each query string, since the options make
// the game), so that a reload, a closed tab or a crashed one goes on with
// it, replayed to where it was. A game that has ended is dropped; the bar's
// "New game" drops the one in progress and starts afresh. A storage that
// refuses it (full, or private mode) leaves the game playing and says so on
// the bar, once. The program finds window.korvaneJournal when it starts,
// and with it the kept game.
(function() {
  'use strict';
  var key = 'korvane-journal' + location.search;
  var kept = null;
  try {
    kept = window.localStorage.getItem(key);
  } catch (e) {
    kept = null;
  }

  var refused = false;
  function keep(text) {
    if (refused) return;
    try {
      window.localStorage.setItem(key, text);
    } catch (e) {
      refused = true;
      var status = document.getElementById('status');
      if (status) {
        status.textContent = 'This game is not kept in the browser (' +
            (e && e.name ? e.name : String(e)) + '): a reload starts afresh. It plays on.';
      }
    }
  }
  function drop() {
    try {
      window.localStorage.removeItem(key);
    } catch (e) {
      // Nothing was kept, then.
    }
  }
  window.addEventListener('korvane-journal', function(e) { keep(e.detail); });
  // A refused start (64) keeps the game for "New game" to drop.
  window.addEventListener('korvane-ended', function(e) { if (e.detail !== 64) drop(); });

  var bar = document.getElementById('bar');
  if (bar) {
    var fresh = document.createElement('button');
    fresh.id = 'new-game';
    fresh.textContent = 'New game';
    fresh.addEventListener('click', function() {
      drop();
      location.reload();
    });
    bar.insertBefore(fresh, document.getElementById('show-controls'));
  }

  window.korvaneJournal = {kept: kept};
})();
