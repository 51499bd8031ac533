// The JavaScript half of the browser host, linked into korvane.js: sleeping
// and waking the game (Asyncify), drawing the emulated screen on the page's
// canvas, the speaker through Web Audio, the fullscreen switch, and the
// hooks a test or the page reads on window.korvane.
//
// The C++ half (web_host.cpp and friends) calls the korvane_js_* functions;
// nothing here knows the game.

mergeInto(LibraryManager.library, {
  $Korvane: {
    hooks: null,         // window.korvane
    wake: null,          // ends the current sleep; null while the game runs
    wakeQueued: false,
    timer: 0,
    frameRequested: false,  // a changed picture waits to be drawn
    // Drawing: the screen one pixel a pixel, and enlarged by whole multiples.
    source: null,
    image: null,
    sharp: null,
    // The speaker.
    audio: null,         // AudioContext, made at the first gesture
    oscillator: null,
    gain: null,
    hz: 0,               // the tone the game has on, 0 for none
    muted: false,
    quietTimer: 0,
    amplitude: 0.18,     // as loud as the window's square wave
    rampSeconds: 0.003,  // fade in and out so that switching does not click
    keepOpenMs: 3000,    // the audio stops this long after the last tone

    setUp: function() {
      var hooks = window.korvane || {};
      window.korvane = hooks;
      Korvane.hooks = hooks;
      hooks.startedAt = performance.now();
      hooks.trace = [];         // "TIME EVENT", ms since the program started
      hooks.tones = [];         // {t, hz (0: off), audio, muted} as the speaker was told
      hooks.exitStatus = null;  // the program's status once it has ended
      hooks.recording = null;   // the script recorded with ?record, once it has ended
      hooks.summary = null;     // the line summing up the page's game, once it has ended
      hooks.waiting = false;    // the game waits for input and nothing is due
      hooks.frames = 0;         // canvas draws so far
      hooks.lastFrameAt = null;  // performance.now() of the last canvas draw
      hooks.onframe = null;     // called with lastFrameAt after each draw
      hooks.ontrace = null;     // called with each trace line as it is added
      hooks.firstFrameAt = null;
      hooks.audioState = 'none';
      // The emulated screen as it stands: {width, height, rgba}.
      hooks.frame = function() {
        var w = Module['_korvane_web_frame_width']();
        var h = Module['_korvane_web_frame_height']();
        var p = Module['_korvane_web_frame_rgba']();
        return {width: w, height: h, rgba: Array.from(HEAPU8.subarray(p, p + w * h * 4))};
      };
      hooks.setMuted = function(m) {
        Korvane.muted = !!m;
        if (Korvane.muted) Korvane.silence();
        else Korvane.sound();
        Korvane.soundChanged();
      };
      hooks.muted = function() { return Korvane.muted; };
      // The game as a link (a promise of it): this page's address with the
      // game's journal, or the recording, in the fragment, packed as a raw
      // deflate stream in base64url; korvane --replay=LINK replays it.
      hooks.shareLink = function() {
        var text = hooks.journal || hooks.recording;
        if (!text) return Promise.reject(new Error('nothing has been played yet'));
        var packed = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
        return new Response(packed).arrayBuffer().then(function(buffer) {
          var bytes = new Uint8Array(buffer);
          var binary = '';
          for (var i = 0; i < bytes.length; i++) binary += String.fromCharCode(bytes[i]);
          var data = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
          return location.origin + location.pathname + location.search + '#replay=' + data;
        });
      };
      // The replay of the page's link: the part played so far (what "Take
      // over" keeps), and "Skip to end".
      hooks.linkPlayed = function() { return UTF8ToString(Module['_korvane_web_link_played']()); };
      hooks.skipToEnd = function() {
        Module['_korvane_web_link_skip']();
        Korvane.wakeSoon();
      };
      hooks.toggleFullscreen = Korvane.toggleFullscreen;
      // The page's "Contrast" switch: a promise of the look shown, or of
      // why its code could not be loaded.
      // (The contrast look's code is in korvane-replay.wasm, which the page
      // loads first, through window.korvane.extra; the switches are taken
      // in their order.)
      var switched = Promise.resolve();
      hooks.setContrast = function(on) {
        var shown = switched.then(function() {
          return on && hooks.extra ? hooks.extra() : null;
        }).then(function() {
          Module['_korvane_web_set_contrast'](on ? 1 : 0);
        });
        switched = shown.catch(function() {});
        return shown;
      };
      // The page's "Describe the board", as Alt+D.
      hooks.describe = function() { Module['_korvane_web_describe'](); };
    },

    // The page shows the speaker's switch as the host has it.
    soundChanged: function() {
      window.dispatchEvent(new CustomEvent('korvane-sound', {detail: Korvane.muted}));
    },

    // The screen alone fills the display, or the part of the page marked
    // data-fullscreen (the screen with the page's controls).
    toggleFullscreen: function() {
      var target = document.querySelector('[data-fullscreen]') || document.getElementById('screen');
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (target.requestFullscreen) {
        target.requestFullscreen().catch(function() {});
      }
    },

    // Gamepads are polled once a frame while one is connected, and each
    // pad's state goes to the host when it changes: the standard layout's
    // A, B, X, Y, Start and D-pad (a bit each, in host::PadButton's order)
    // and the left stick.
    pads: {},
    padPolling: false,
    padButtons: [0, 1, 2, 3, 9, 12, 13, 14, 15],
    startPads: function() {
      if (Korvane.padPolling || !navigator.getGamepads) return;
      Korvane.padPolling = true;
      requestAnimationFrame(Korvane.pollPads);
    },
    // The gamepads' code is in korvane-replay.wasm: the page loads it when
    // it first sees one (window.korvane.extra), and polls on once it has;
    // when it cannot, the page is told why (korvane-no-pad), and a pad
    // connected later tries again.
    padCode: false,
    pollPads: function() {
      var seen = {};
      var list = navigator.getGamepads() || [];
      for (var i = 0; i < list.length; i++) {
        var p = list[i];
        if (!p || !p.connected) continue;
        if (!Korvane.padCode && Korvane.hooks.extra) {
          Korvane.hooks.extra().then(function() {
            Korvane.padCode = true;
            Korvane.pollPads();
          }, function(e) {
            Korvane.padPolling = false;
            window.dispatchEvent(new CustomEvent('korvane-no-pad', {detail: e.message}));
          });
          return;
        }
        seen[p.index] = true;
        var held = 0;
        Korvane.padButtons.forEach(function(b, bit) {
          if (p.buttons[b] && p.buttons[b].pressed) held |= 1 << bit;
        });
        var x = p.axes[0] || 0;
        var y = p.axes[1] || 0;
        var state = held + ' ' + x.toFixed(2) + ' ' + y.toFixed(2);
        if (Korvane.pads[p.index] === state) continue;
        Korvane.pads[p.index] = state;
        Module['_korvane_web_pad'](p.index, held, x, y);
      }
      Object.keys(Korvane.pads).forEach(function(index) {
        if (seen[index]) return;
        delete Korvane.pads[index];
        Module['_korvane_web_pad_gone'](Number(index));
      });
      if (Object.keys(seen).length) requestAnimationFrame(Korvane.pollPads);
      else Korvane.padPolling = false;
    },

    // Draws the picture; the paint that shows it is the one just after the
    // next animation frame, and after it another draw may come at once.
    drawnForPaint: false,
    drawFrame: function() {
      var K = Korvane;
      if (!K.frameRequested) return;
      K.frameRequested = false;
      Module['_korvane_web_frame']();
      K.drawnForPaint = true;
      requestAnimationFrame(function() { setTimeout(K.painted, 0); });
    },
    painted: function() {
      Korvane.drawnForPaint = false;
      Korvane.drawFrame();
    },

    now: function() {
      return performance.now() - Korvane.hooks.startedAt;
    },

    // Ends the sleep from a fresh task, never from inside compiled code.
    wakeSoon: function() {
      if (!Korvane.wake || Korvane.wakeQueued) return;
      Korvane.wakeQueued = true;
      Promise.resolve().then(function() {
        Korvane.wakeQueued = false;
        if (Korvane.wake) Korvane.wake();
      });
    },

    record: function(hz) {
      // What the speaker was told and what the page could do about it:
      // the audio's state ('none' before the first gesture) and the mute.
      var a = Korvane.audio;
      Korvane.hooks.tones.push({
        t: Korvane.now(),
        hz: hz,
        audio: a ? a.state : 'none',
        muted: Korvane.muted,
      });
    },

    // Browsers allow sound only after a key, click or tap on the page.
    unlockAudio: function() {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      if (!Korvane.audio) {
        var a = new Ctx();
        Korvane.audio = a;
        Korvane.gain = a.createGain();
        Korvane.gain.gain.value = 0;
        Korvane.gain.connect(a.destination);
        Korvane.hooks.audioState = a.state;
        a.onstatechange = function() { Korvane.hooks.audioState = a.state; };
      }
      if (Korvane.hz) Korvane.sound();
      else Korvane.rest();
    },

    sound: function() {
      var a = Korvane.audio;
      if (!a || Korvane.muted || !Korvane.hz) return;
      if (Korvane.quietTimer) clearTimeout(Korvane.quietTimer);
      Korvane.quietTimer = 0;
      if (a.state === 'suspended') a.resume();
      if (!Korvane.oscillator) {
        var o = a.createOscillator();
        o.type = 'square';
        o.connect(Korvane.gain);
        o.start();
        Korvane.oscillator = o;
      }
      var t = a.currentTime;
      Korvane.oscillator.frequency.setValueAtTime(Korvane.hz, t);
      Korvane.gain.gain.cancelScheduledValues(t);
      Korvane.gain.gain.setValueAtTime(Korvane.gain.gain.value, t);
      Korvane.gain.gain.linearRampToValueAtTime(Korvane.amplitude, t + Korvane.rampSeconds);
    },

    // A quiet game keeps no audio thread busy: the oscillator goes and the
    // audio is suspended once nothing has sounded for keepOpenMs.
    rest: function() {
      var a = Korvane.audio;
      if (Korvane.quietTimer) clearTimeout(Korvane.quietTimer);
      Korvane.quietTimer = setTimeout(function() {
        Korvane.quietTimer = 0;
        if (Korvane.hz) return;
        if (Korvane.oscillator) {
          Korvane.oscillator.stop();
          Korvane.oscillator.disconnect();
          Korvane.oscillator = null;
        }
        if (a.state === 'running') a.suspend();
      }, Korvane.keepOpenMs);
    },

    silence: function() {
      var a = Korvane.audio;
      if (!a || !Korvane.oscillator) return;
      var t = a.currentTime;
      Korvane.gain.gain.cancelScheduledValues(t);
      Korvane.gain.gain.setValueAtTime(Korvane.gain.gain.value, t);
      Korvane.gain.gain.linearRampToValueAtTime(0, t + Korvane.rampSeconds);
      Korvane.rest();
    },
  },

  // window.korvane is there from the start, before the program runs.
  $Korvane__postset: 'Korvane.setUp();',

  // The program's files (the journal, a ?record recording, the link's
  // game) kept in the page's memory by name, for the few calls of the C
  // library the program makes on them (the build has no file system of
  // emscripten's); standard output and error go to the console line by
  // line, the errors through Module.printErr, which the page reads.
  $PageFiles: {
    files: {},  // name: {data (Uint8Array), size}
    open: {},   // descriptor: {file, at, flags}
    next: 3,
    lines: {1: [], 2: []},
    text: function(name) {
      var f = PageFiles.files[name];
      return f ? new TextDecoder().decode(f.data.subarray(0, f.size)) : null;
    },
    write: function(name, text) {
      var data = new TextEncoder().encode(text);
      PageFiles.files[name] = {data: data, size: data.length};
    },
    say: function(fd, bytes) {
      var line = PageFiles.lines[fd];
      for (var i = 0; i < bytes.length; i++) {
        if (bytes[i] !== 10) {
          line.push(bytes[i]);
          continue;
        }
        var text = new TextDecoder().decode(new Uint8Array(line));
        line.length = 0;
        if (fd === 1) out(text);
        else err(text);
      }
    },
    // Writes `bytes` where descriptor `fd` stands; false for no such file.
    put: function(fd, bytes) {
      var o = PageFiles.open[fd];
      if (!o || (o.flags & 3) === 0) return false;
      var f = o.file;
      var at = o.flags & {{{ cDefine('O_APPEND') }}} ? f.size : o.at;
      var end = at + bytes.length;
      if (end > f.data.length) {
        var grown = new Uint8Array(Math.max(end, 2 * f.data.length, 4096));
        grown.set(f.data.subarray(0, f.size));
        f.data = grown;
      }
      f.data.set(bytes, at);
      f.size = Math.max(f.size, end);
      o.at = end;
      return true;
    },
  },

  __syscall_open__deps: ['$PageFiles'],
  __syscall_open: function(path, flags, varargs) {
    var name = UTF8ToString(path);
    var f = PageFiles.files[name];
    if (!f) {
      if (!(flags & {{{ cDefine('O_CREAT') }}})) return -{{{ cDefine('ENOENT') }}};
      f = PageFiles.files[name] = {data: new Uint8Array(0), size: 0};
    } else if (flags & {{{ cDefine('O_CREAT') }}} && flags & {{{ cDefine('O_EXCL') }}}) {
      return -{{{ cDefine('EEXIST') }}};
    }
    if (flags & {{{ cDefine('O_TRUNC') }}}) f.size = 0;
    var fd = PageFiles.next++;
    PageFiles.open[fd] = {file: f, at: 0, flags: flags};
    return fd;
  },

  __syscall_fcntl64__deps: ['$PageFiles'],
  __syscall_fcntl64: function(fd, cmd, varargs) {
    var o = PageFiles.open[fd];
    if (!o) return fd <= 2 ? 0 : -{{{ cDefine('EBADF') }}};
    if (cmd === {{{ cDefine('F_GETFL') }}}) return o.flags;
    if (cmd === {{{ cDefine('F_SETFL') }}}) {
      o.flags = (o.flags & 3) | (HEAP32[varargs >> 2] & ~3);
    }
    return 0;
  },

  // The console is a terminal; no file is.
  __syscall_ioctl: function(fd, op, varargs) {
    return fd <= 2 ? 0 : -{{{ cDefine('ENOTTY') }}};
  },

  fd_write__deps: ['$PageFiles'],
  fd_write__postset: '',
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var at = HEAPU32[(iov >> 2) + 2 * i];
      var length = HEAPU32[(iov >> 2) + 2 * i + 1];
      var bytes = HEAPU8.subarray(at, at + length);
      if (fd === 1 || fd === 2) PageFiles.say(fd, bytes);
      else if (!PageFiles.put(fd, bytes)) return {{{ cDefine('EBADF') }}};
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },

  fd_read__deps: ['$PageFiles'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    var o = PageFiles.open[fd];
    var read = 0;
    for (var i = 0; o && i < iovcnt; i++) {
      var at = HEAPU32[(iov >> 2) + 2 * i];
      var length = HEAPU32[(iov >> 2) + 2 * i + 1];
      var n = Math.max(0, Math.min(length, o.file.size - o.at));
      HEAPU8.set(o.file.data.subarray(o.at, o.at + n), at);
      o.at += n;
      read += n;
      if (n < length) break;
    }
    HEAPU32[pnum >> 2] = read;
    return o || fd === 0 ? 0 : {{{ cDefine('EBADF') }}};
  },

  fd_seek__deps: ['$PageFiles'],
  fd_seek: function(fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var o = PageFiles.open[fd];
    if (!o) return fd <= 2 ? {{{ cDefine('ESPIPE') }}} : {{{ cDefine('EBADF') }}};
    var at = offset_high * 0x100000000 + (offset_low >>> 0) +
        (whence === {{{ cDefine('SEEK_CUR') }}} ? o.at :
         whence === {{{ cDefine('SEEK_END') }}} ? o.file.size : 0);
    if (at < 0) return {{{ cDefine('EINVAL') }}};
    o.at = at;
    {{{ makeSetValue('newOffset', '0', 'at', 'i64') }}};
    return 0;
  },

  fd_close__deps: ['$PageFiles'],
  fd_close__sig: 'ii',
  fd_close: function(fd) {
    delete PageFiles.open[fd];
    return 0;
  },

  korvane_js_init__deps: ['$Korvane'],
  korvane_js_init: function(muted) {
    Korvane.hooks.startedAt = performance.now();
    Korvane.muted = !!muted;
    Korvane.soundChanged();
    ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, Korvane.unlockAudio, {capture: true, passive: true});
    });
    var canvas = document.getElementById('screen');
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // The page's layout can change the canvas's box with the window as it is.
    if (window.ResizeObserver) {
      new ResizeObserver(function() { Module['_korvane_web_resized'](); }).observe(canvas);
    }
    // Gamepads, plugged in before or after, from the first key, click or
    // tap on: while the page listens for them, the browser polls them 60
    // times a second, which a page nobody has touched should not cost.
    var gestures = ['keydown', 'mousedown', 'touchstart'];
    var listenForPads = function() {
      gestures.forEach(function(type) { window.removeEventListener(type, listenForPads, true); });
      window.addEventListener('gamepadconnected', Korvane.startPads);
      Korvane.startPads();
    };
    gestures.forEach(function(type) { window.addEventListener(type, listenForPads, true); });
    // The page's controls type as the keyboard does.
    Korvane.hooks.type = function(character) {
      Module['_korvane_web_type'](character.charCodeAt(0));
    };
    // A button held down keeps its events on the screen even off it.
    canvas.addEventListener('pointerdown', function(e) { canvas.setPointerCapture(e.pointerId); });
  },

  // The page's input, handed to the C++ half: keys on the document, the
  // mouse and touch over the canvas at whole CSS pixels from its top left,
  // the window losing the focus or changing its size. A key or a mouse
  // press the game takes, and every touch, go no further (no scrolling, no
  // zooming, no emulated mouse).
  korvane_js_listen__deps: ['malloc'],
  korvane_js_listen: function() {
    var canvas = document.getElementById('screen');
    var key = _malloc(64);
    document.addEventListener('keydown', function(e) {
      stringToUTF8(e.key || '', key, 64);
      var held = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
          (e.metaKey ? 8 : 0);
      if (Module['_korvane_web_key'](key, held, e.repeat ? 1 : 0)) e.preventDefault();
    }, true);
    var at = function(point) {
      var box = canvas.getBoundingClientRect();
      return [(point.clientX - box.left) | 0, (point.clientY - box.top) | 0];
    };
    ['mousedown', 'mouseup', 'mousemove'].forEach(function(type, kind) {
      canvas.addEventListener(type, function(e) {
        var p = at(e);
        if (Module['_korvane_web_mouse'](kind, p[0], p[1], e.button)) e.preventDefault();
      }, true);
    });
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type, kind) {
      canvas.addEventListener(type, function(e) {
        var t = e.changedTouches[0];
        if (t) {
          var p = at(t);
          Module['_korvane_web_touch'](kind, p[0], p[1]);
        }
        e.preventDefault();
      }, {capture: true, passive: false});
    });
    window.addEventListener('blur', function() { Module['_korvane_web_blur'](); }, true);
    window.addEventListener('resize', function() { Module['_korvane_web_resized'](); }, true);
  },

  korvane_js_canvas_box: function(box) {
    var r = document.getElementById('screen').getBoundingClientRect();
    HEAPF64[box >> 3] = r.width;
    HEAPF64[(box >> 3) + 1] = r.height;
    HEAPF64[(box >> 3) + 2] = window.devicePixelRatio || 1;
  },

  korvane_js_canvas_resize: function(w, h) {
    var canvas = document.getElementById('screen');
    canvas.width = w;
    canvas.height = h;
  },

  // Sleeps at most `ms` ms (for ever when negative) or until input wakes it.
  // `waiting` tells the hooks that the game waits for input alone.
  korvane_js_sleep__deps: ['$Korvane'],
  korvane_js_sleep: function(ms, waiting) {
    return Asyncify.handleSleep(function(wakeUp) {
      Korvane.hooks.waiting = !!waiting;
      Korvane.wake = function() {
        Korvane.wake = null;
        if (Korvane.timer) clearTimeout(Korvane.timer);
        Korvane.timer = 0;
        Korvane.hooks.waiting = false;
        wakeUp();
      };
      if (ms >= 0) {
        Korvane.timer = setTimeout(function() {
          Korvane.timer = 0;
          if (Korvane.wake) Korvane.wake();
        }, ms);
      }
    });
  },

  korvane_js_wake__deps: ['$Korvane'],
  korvane_js_wake: function() {
    Korvane.wakeSoon();
  },

  // The picture changed. The first change since the browser's last paint
  // is drawn as soon as it is whole (once the game has handed back to the
  // browser), not at the next animation frame; one that comes after a draw
  // and before the paint that shows it waits until that paint is done: at
  // most one draw for each paint.
  korvane_js_request_frame__deps: ['$Korvane'],
  korvane_js_request_frame: function() {
    var K = Korvane;
    if (K.frameRequested) return;
    K.frameRequested = true;
    if (!K.drawnForPaint) Promise.resolve().then(K.drawFrame);
  },

  // Draws `w` x `h` RGBA pixels at `rgba`: nearest-neighbour to `mx` x `my`
  // times their size, then smoothed by the browser for the rest of the way
  // into the area (ax, ay, aw, ah) of the canvas, black around it.
  korvane_js_draw__deps: ['$Korvane'],
  korvane_js_draw: function(rgba, w, h, mx, my, ax, ay, aw, ah) {
    var K = Korvane;
    if (!K.source || K.source.width !== w || K.source.height !== h) {
      K.source = document.createElement('canvas');
      K.source.width = w;
      K.source.height = h;
      K.image = K.source.getContext('2d').createImageData(w, h);
      K.sharp = document.createElement('canvas');
    }
    K.image.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    K.source.getContext('2d').putImageData(K.image, 0, 0);
    if (K.sharp.width !== w * mx || K.sharp.height !== h * my) {
      K.sharp.width = w * mx;
      K.sharp.height = h * my;
    }
    var s = K.sharp.getContext('2d');
    s.imageSmoothingEnabled = false;
    s.drawImage(K.source, 0, 0, w * mx, h * my);
    var canvas = document.getElementById('screen');
    var c = canvas.getContext('2d', {alpha: false});
    c.fillStyle = '#000';
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
    c.drawImage(K.sharp, ax, ay, aw, ah);
    K.hooks.frames++;
    K.hooks.lastFrameAt = performance.now();
    if (K.hooks.firstFrameAt === null) K.hooks.firstFrameAt = K.hooks.lastFrameAt;
    if (K.hooks.onframe) K.hooks.onframe(K.hooks.lastFrameAt);
  },

  korvane_js_tone_on__deps: ['$Korvane'],
  korvane_js_tone_on: function(hz) {
    Korvane.hz = hz;
    Korvane.sound();
    Korvane.record(hz);
    // A tone nobody hears (muted, or no sound allowed yet) is shown instead.
    if (Korvane.muted || !Korvane.audio) window.dispatchEvent(new CustomEvent('korvane-unheard'));
  },

  korvane_js_tone_off__deps: ['$Korvane'],
  korvane_js_tone_off: function() {
    Korvane.hz = 0;
    Korvane.silence();
    Korvane.record(0);
  },

  korvane_js_show_pointer: function(shown) {
    document.getElementById('screen').style.cursor = shown ? 'default' : 'none';
  },

  korvane_js_trace__deps: ['$Korvane'],
  korvane_js_trace: function(ms, text) {
    var line = Math.round(ms) + ' ' + UTF8ToString(text);
    Korvane.hooks.trace.push(line);
    if (Korvane.hooks.ontrace) Korvane.hooks.ontrace(line);
  },

  korvane_js_ended__deps: ['$Korvane', '$PageFiles'],
  korvane_js_ended: function(status, recording) {
    var name = UTF8ToString(recording);
    // The recording (a headless script) as text, for a download link.
    Korvane.hooks.recording = name ? PageFiles.text(name) : null;
    Korvane.hooks.exitStatus = status;
    Korvane.hooks.waiting = false;
    window.dispatchEvent(new CustomEvent('korvane-ended', {detail: status}));
  },

  // The summary of the game just ended, for the page's results
  // (korvane-summary); the page's test hook window.korvane.summary has it too.
  korvane_js_summary__deps: ['$Korvane'],
  korvane_js_summary: function(line) {
    var text = UTF8ToString(line);
    Korvane.hooks.summary = text;
    window.dispatchEvent(new CustomEvent('korvane-summary', {detail: text}));
  },

  // The journal's text, for the page to keep (korvane-journal); the page's
  // test hook window.korvane.journal has it too.
  korvane_js_journal__deps: ['$Korvane', '$PageFiles'],
  korvane_js_journal: function(path) {
    var text = PageFiles.text(UTF8ToString(path));
    Korvane.hooks.journal = text;
    window.dispatchEvent(new CustomEvent('korvane-journal', {detail: text}));
  },

  korvane_js_restore_journal__deps: ['$PageFiles'],
  korvane_js_restore_journal: function(path) {
    var journal = window.korvaneJournal;
    if (!journal) return 0;
    if (typeof journal.kept === 'string' && journal.kept !== '') {
      PageFiles.write(UTF8ToString(path), journal.kept);
    }
    return 1;
  },

  // The game of the page's link (window.korvaneJournal.link): its script,
  // or why it could not be unpacked.
  korvane_js_restore_link__deps: ['$PageFiles'],
  korvane_js_restore_link: function(path) {
    var link = window.korvaneJournal && window.korvaneJournal.link;
    if (!link) return 0;
    PageFiles.write(UTF8ToString(path), link.error || link.text);
    return link.error ? 2 : 1;
  },

  // What is said to a player who cannot see, for the page's live region
  // (korvane-announce; window.korvane.announced keeps it all), and the board
  // as the page lists it (korvane-board).
  korvane_js_announce__deps: ['$Korvane'],
  korvane_js_announce: function(text, page) {
    var said = {text: UTF8ToString(text), page: !!page};
    (Korvane.hooks.announced = Korvane.hooks.announced || []).push(said);
    window.dispatchEvent(new CustomEvent('korvane-announce', {detail: said}));
  },
  korvane_js_board__deps: ['$Korvane'],
  korvane_js_board: function(rows, holders, cursor, page) {
    var rowText = UTF8ToString(rows);
    var board = {
      rows: rowText ? rowText.split(' ').map(Number) : [],
      holders: UTF8ToString(holders), cursor: cursor, page: UTF8ToString(page),
    };
    Korvane.hooks.board = board;
    window.dispatchEvent(new CustomEvent('korvane-board', {detail: board}));
  },

  // The page's live region: the message line (or the text page) and the
  // side panels as words; window.korvane.said has them too.
  korvane_js_screen_text__deps: ['$Korvane'],
  korvane_js_screen_text: function(message, left, right) {
    var said = {message: UTF8ToString(message), left: UTF8ToString(left), right: UTF8ToString(right)};
    Korvane.hooks.said = said;
    window.dispatchEvent(new CustomEvent('korvane-said', {detail: said}));
  },

  korvane_js_control_focused: function() {
    var a = document.activeElement;
    return a && (a.tagName === 'BUTTON' || a.tagName === 'A') ? 1 : 0;
  },

  // Alt+Enter and the page's button: the screen alone fills the display.
  korvane_js_toggle_fullscreen__deps: ['$Korvane'],
  korvane_js_toggle_fullscreen: function() {
    Korvane.toggleFullscreen();
  },
});
