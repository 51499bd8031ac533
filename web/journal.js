// The page's journal: the game in progress kept in the browser's storage
// after each input (one entry for each query string, since the options make
// the game), so that a reload, a closed tab or a crashed one goes on with
// it, replayed to where it was. A game that has ended is dropped; the bar's
// "New game" drops the one in progress and starts afresh. A storage that
// refuses it (full, or private mode) leaves the game playing and says so on
// the bar, once. "Share" copies the game as a link; opened on one, the page
// replays its game (the kept one stays), with "Take over" (the part played
// becomes the kept game, and the page reloads) and "Skip to end". The
// program takes window.korvaneJournal once its `ready` (the link unpacked).
(function() {
  'use strict';
  var key = 'korvane-journal' + location.search;
  var linked = location.hash.indexOf('#replay=') === 0;
  // The script of a link's base64url data (a promise), as long as a script may be.
  function unpack(data) {
    if (!/^[A-Za-z0-9_-]+$/.test(data) || data.length % 4 === 1) {
      return Promise.reject(new Error('its recording is not base64url'));
    }
    var binary = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'))
        .getReader();
    var parts = [];
    var size = 0;
    function more() {
      return reader.read().then(function(got) {
        if (got.done) {
          return new Blob(parts).text().then(function(text) {
            if (!text) throw new Error('it holds no recording');
            return text;
          });
        }
        size += got.value.length;
        if (size > 1 << 20) {
          reader.cancel();
          throw new Error('it holds more than a recording may');
        }
        parts.push(got.value);
        return more();
      });
    }
    return more().catch(function(e) {
      throw /recording/.test(e.message) ? e : new Error('it is damaged or cut short');
    });
  }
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
  window.addEventListener('korvane-ended', function(e) { if (e.detail !== 64 && !linked) drop(); });

  var bar = document.getElementById('bar');
  if (bar) {
    var fresh = document.createElement('button');
    fresh.id = 'new-game';
    fresh.textContent = 'New game';
    fresh.addEventListener('click', function() {
      drop();
      history.replaceState(null, '', location.pathname + location.search);
      location.reload();
    });
    bar.insertBefore(fresh, document.getElementById('show-controls'));
    // The game as a link, copied where the browser lets the page copy.
    var share = document.createElement('button');
    share.id = 'share';
    share.textContent = 'Share';
    share.addEventListener('click', function() {
      var status = document.getElementById('status');
      (linked ? Promise.resolve(location.href) : window.korvane.shareLink()).then(function(link) {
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
  var journal = {kept: kept, ready: Promise.resolve()};
  if (linked) {
    journal.link = {};
    journal.ready = unpack(location.hash.slice('#replay='.length)).then(function(text) {
      journal.link.text = text;
    }, function(e) {
      journal.link.error = 'the link cannot be replayed: ' + e.message;
    });
    var controls = [];
    var button = function(id, text, action) {
      var b = document.createElement('button');
      b.id = id;
      b.textContent = text;
      b.hidden = true;
      b.addEventListener('click', action);
      if (bar) bar.insertBefore(b, document.getElementById('show-controls'));
      controls.push(b);
    };
    button('take-over', 'Take over', function() {
      var status = document.getElementById('status');
      try {
        window.localStorage.setItem(key, window.korvane.linkPlayed());
      } catch (e) {
        if (status) status.textContent = 'The browser keeps no game here, so none can be taken over.';
        return;
      }
      history.replaceState(null, '', location.pathname + location.search);
      location.reload();
    });
    button('skip-to-end', 'Skip to end', function() { window.korvane.skipToEnd(); });
    // Once the program has started (it tells the sound switch first).
    window.addEventListener('korvane-sound', function() {
      controls.forEach(function(b) { b.hidden = false; });
      var status = document.getElementById('status');
      if (status) status.textContent = 'The game of this link replays at its pace.';
    });
    window.addEventListener('korvane-ended', function(e) {
      // A game that has ended has nothing to take over; one shared while
      // it went on ends with its script (124) and can be.
      controls.forEach(function(b) { b.hidden = b.id !== 'take-over' || e.detail !== 124; });
    });
  }

  window.korvaneJournal = journal;
})();
