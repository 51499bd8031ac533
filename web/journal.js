// The page's journal: the game in progress kept in the browser's storage
// after each input (one entry for each query string, since the options make
// the game), so that a reload, a closed tab or a crashed one goes on with
// it, replayed to where it was. A game that has ended is dropped; the bar's
// "New game" drops the one in progress and starts afresh. A storage that
// refuses it (full, or private mode) leaves the game playing and says so on
// the bar, once. The program finds window.korvaneJournal when it starts,
// and with it the kept game. "Share" copies the game as a link
// (window.korvane.shareLink()), which korvane --replay=LINK replays.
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
    // The game as a link, copied where the browser lets the page copy.
    var share = document.createElement('button');
    share.id = 'share';
    share.textContent = 'Share';
    share.addEventListener('click', function() {
      var status = document.getElementById('status');
      window.korvane.shareLink().then(function(link) {
        var said = function(text) { if (status) status.textContent = text; };
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(link).then(function() {
            said('A link to this game is copied (' + link.length + ' characters).');
          }, function() { said(link); });
        } else {
          said(link);
        }
      }, function(e) { if (status) status.textContent = 'No link yet: ' + e.message + '.'; });
    });
    bar.insertBefore(share, fresh);
  }
  // A link to a recorded game opens in the desktop game, not here yet.
  if (location.hash.indexOf('#replay=') === 0) {
    var told = false;
    // Once the program has started (it tells the sound switch first).
    window.addEventListener('korvane-sound', function() {
      var status = document.getElementById('status');
      if (told || !status) return;
      told = true;
      status.textContent = 'This page plays a new game: the recorded game of this link ' +
          'replays with korvane --replay=LINK.';
    });
  }

  window.korvaneJournal = {kept: kept};
})();
