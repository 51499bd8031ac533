// The page's journal: the game in progress kept in the browser after each
// input, so that a reload, a closed tab, a crashed one or a killed browser
// goes on with it, replayed to where it was. It is kept in IndexedDB, each
// write on disk when it completes (durability "strict"), else (no IndexedDB,
// or one that fails or does not answer) in localStorage. The options make the
// game, so each query string has its games; each tab plays one of them, held
// with a Web Lock for as long as the tab has it: a reload goes on with the
// tab's own game, and a tab opened while another plays the kept game plays
// one of its own (or one a closed tab left) and says so. A game that has
// ended is dropped; the bar's "New game" drops the one in progress and starts
// afresh. A storage that refuses it (full, or private mode) leaves the game
// playing and says so on the bar, once. Once a game is kept, the service
// worker is asked to keep the replay's code too, for a reload offline.
// "Share" copies the game as a link; opened on one, the page replays its game
// (the kept one stays), with "Take over" (the part played becomes this tab's
// game, and the page reloads) and "Skip to end". The program takes
// window.korvaneJournal once its `ready` (this tab's game read, the link
// unpacked).
(function() {
  'use strict';
  // The games of these options: the first under `base`, others under
  // `base` + "#tab-" + a name of their own ("#" is never in a query).
  var base = 'korvane-journal' + location.search;
  var ownKey = 'korvane-tab' + location.search;  // this tab's game, in sessionStorage
  var linked = location.hash.indexOf('#replay=') === 0;
  var tell = function(text) {
    var bar = document.getElementById('status');
    if (bar) bar.textContent = text;
  };
  // The script of a link's base64url data (a promise), as long as a script may be.
  function unpack(data) {
    if (!/^[A-Za-z0-9_-]+$/.test(data) || data.length % 4 === 1) {
      return Promise.reject(new Error('its recording is not base64url'));
    }
    var binary = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    // The decompressor unpacks whatever it is given at once: given a
    // kilobyte at a time, as it asks, a short link that would unpack to
    // far more than a recording may is stopped soon after that much.
    var at = 0;
    var reader = new ReadableStream({
      pull: function(c) {
        if (at < bytes.length) c.enqueue(bytes.subarray(at, at += 1024));
        else c.close();
      },
    }, {highWaterMark: 0}).pipeThrough(new DecompressionStream('deflate-raw')).getReader();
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
        if (size > KORVANE_SCRIPT_BYTES) {  // the program's limit, written in by the build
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

  // Where the games are: IndexedDB's store "journals" (a name to its
  // text), else localStorage. A game found in localStorage as well is the
  // newer (a page that could not use IndexedDB, or an older one, kept it
  // there): it is moved over at its first write.
  function session(get, value) {
    try {
      if (get) return window.sessionStorage.getItem(ownKey);
      window.sessionStorage.setItem(ownKey, value);
    } catch (e) {
      // A tab that cannot remember its game takes one as a new tab does.
    }
    return null;
  }
  function local(action, name, text) {
    try {
      if (action === 'get') return window.localStorage.getItem(name);
      if (action === 'set') window.localStorage.setItem(name, text);
      else if (action === 'remove') window.localStorage.removeItem(name);
      else return Object.keys(window.localStorage);
    } catch (e) {
      if (action === 'set') throw e;
    }
    return null;
  }
  var request = function(r) {
    return new Promise(function(resolve, reject) {
      r.onsuccess = function() { resolve(r.result); };
      r.onerror = function() { reject(r.error); };
    });
  };
  // An open that does not answer within openMs (WebKit has left a first
  // one unanswered; another tab's connection can block one) is given up
  // for localStorage, as one that fails or throws is.
  var openMs = 4000;
  var database = new Promise(function(resolve) {
    var late = false;
    setTimeout(function() {
      late = true;
      resolve(null);
    }, openMs);
    try {
      var opening = indexedDB.open('korvane', 1);
      opening.onupgradeneeded = function() { opening.result.createObjectStore('journals'); };
      request(opening).then(function(db) {
        if (late) db.close();
        resolve(db);
      }, function() { resolve(null); });
    } catch (e) {
      resolve(null);  // no IndexedDB, or one the browser refuses this page
    }
  });
  function transaction(db, mode) {
    return db.transaction('journals', mode, {durability: 'strict'}).objectStore('journals');
  }
  function read(name) {
    var there = local('get', name);
    if (there !== null) return Promise.resolve(there);
    return database.then(function(db) {
      return db ? request(transaction(db, 'readonly').get(name)) : null;
    }).then(function(text) { return typeof text === 'string' ? text : null; }, function() {
      return null;
    });
  }
  // The names of the games of these options.
  function names() {
    var mine = function(n) { return n === base || n.indexOf(base + '#tab-') === 0; };
    return database.then(function(db) {
      return db ? request(transaction(db, 'readonly').getAllKeys()) : [];
    }).catch(function() { return []; }).then(function(inDatabase) {
      var all = inDatabase.concat(local('keys') || []).filter(mine);
      return all.filter(function(n, i) { return all.indexOf(n) === i; });
    });
  }
  // Writes `text` as game `name`, durably where it can; resolves once it is
  // kept, rejects with what refused it.
  function write(name, text) {
    return database.then(function(db) {
      if (!db) throw null;
      var store = transaction(db, 'readwrite');
      store.put(text, name);
      return new Promise(function(resolve, reject) {
        store.transaction.oncomplete = resolve;
        store.transaction.onerror = store.transaction.onabort = function() {
          reject(store.transaction.error);
        };
      });
    }).then(function() {
      local('remove', name);
    }, function() {
      local('set', name, text);  // IndexedDB failed: localStorage, if it takes it
    });
  }
  function remove(name) {
    local('remove', name);
    return database.then(function(db) {
      if (!db) return null;
      var store = transaction(db, 'readwrite');
      store.delete(name);
      return new Promise(function(resolve) {
        store.transaction.oncomplete = store.transaction.onerror = resolve;
      });
    }).catch(function() {});
  }

  // The game `name`, held for as long as this page is open; resolves to
  // whether it was free (waiting up to `waitMs` for it). Without Web Locks
  // every game is free: the tabs then share the options' one game.
  function hold(name, waitMs) {
    if (!navigator.locks) return Promise.resolve(true);
    var options = waitMs ? {signal: AbortSignal.timeout(waitMs)} : {ifAvailable: true};
    return new Promise(function(resolve) {
      navigator.locks.request(name, options, function(lock) {
        resolve(!!lock);
        return lock ? new Promise(function() {}) : null;
      }).catch(function() { resolve(false); });
    });
  }
  // This tab's game: the one it played before a reload (given a moment, as
  // the page before it lets it go), else the first free one that holds a
  // game (the options' own first), else the options' own, else a new one.
  // Resolves to {name, elsewhere}: `elsewhere` when a game this tab would
  // have gone on with is another tab's.
  function claim() {
    var before = session(true);
    var mine = before === base || (before && before.indexOf(base + '#tab-') === 0) ? before : null;
    var busy = false;
    var take = function(name) {
      session(false, name);
      return {name: name, elsewhere: busy};
    };
    return (mine ? hold(mine, 1000) : Promise.resolve(false)).then(function(got) {
      if (got) return take(mine);
      busy = !!mine;
      return names().then(function(all) {
        var order = [base].concat(all.filter(function(n) { return n !== base && n !== mine; }));
        var found = Promise.resolve(null);
        order.forEach(function(n) {
          found = found.then(function(name) {
            if (name) return name;
            return read(n).then(function(text) {
              if (!text) return null;
              return hold(n).then(function(free) {
                busy = busy || !free;
                return free ? n : null;
              });
            });
          });
        });
        return found;
      }).then(function(name) {
        if (name) return take(name);
        return hold(base).then(function(free) {
          if (free) return take(base);
          busy = true;
          var name = base + '#tab-' + Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
          return hold(name).then(function() { return take(name); });
        });
      });
    });
  }

  // After each input the game's journal is written; one write at a time,
  // the latest text waiting for the one before to be done.
  var key = null;
  var refused = false;
  var writing = Promise.resolve();
  var waiting = null;
  var keptOnce = false;
  function keep(text) {
    if (refused || key === null) return;
    var first = waiting === null;
    waiting = text;
    if (!first) return;
    writing = writing.then(function() {
      var latest = waiting;
      waiting = null;
      return latest === null ? null : write(key, latest);
    }).then(function() {
      if (keptOnce) return;
      keptOnce = true;
      // A reload offline will need the replay's code.
      if (navigator.serviceWorker) {
        navigator.serviceWorker.ready.then(function(r) {
          if (r.active) r.active.postMessage('keep-replay');
        });
      }
    }, function(e) {
      refused = true;
      tell('This game is not kept in the browser (' + (e && e.name ? e.name : String(e)) +
             '): a reload starts afresh. It plays on.');
    });
  }
  function drop() {
    waiting = null;
    refused = true;  // nothing more of this game is kept
    writing = writing.then(function() { return key === null ? null : remove(key); });
    return writing;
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
      drop().then(function() {
        history.replaceState(null, '', location.pathname + location.search);
        location.reload();
      });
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
  var journal = {kept: null, key: null, ready: null};
  // What is kept of this tab's game (for the tests: a promise of its text,
  // once every write before has been done).
  journal.stored = function() {
    return writing.then(function() { return key === null ? null : read(key); });
  };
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
    // The part played becomes this tab's game (taken as a reload takes it).
    button('take-over', 'Take over', function() {
      var played = window.korvane.linkPlayed();
      claim().then(function(got) {
        return write(got.name, played);
      }).then(function() {
        history.replaceState(null, '', location.pathname + location.search);
        location.reload();
      }, function() {
        tell('The browser keeps no game here, so none can be taken over.');
      });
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
  } else {
    var elsewhere = false;
    journal.ready = claim().then(function(got) {
      key = journal.key = got.name;
      elsewhere = got.elsewhere;
      return read(key);
    }).then(function(text) {
      journal.kept = text;
      if (!elsewhere) return;
      var said = text ? 'this tab goes on with another game kept here.' :
          'this tab plays a game of its own, kept apart.';
      // Once the program has started (it tells the sound switch first).
      window.addEventListener('korvane-sound', function() {
        tell('The kept game is being played in another tab: ' + said);
      }, {once: true});
    });
  }

  window.korvaneJournal = journal;
})();
