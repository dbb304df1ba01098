// The page around the game: the command line it starts with (the game server and the Facebook
// stand-in at this page's own origin, the screen at the viewport's size), the data folder on
// IndexedDB, sound from the first tap, and window.lumora for tests that drive the game.
'use strict';
(function () {
  var origin = window.location.origin;
  var query = new URLSearchParams(window.location.search);
  var ratio = window.devicePixelRatio || 1;
  var width = Math.round(document.documentElement.clientWidth * ratio);
  var height = Math.round(document.documentElement.clientHeight * ratio);
  var args = ['--host', origin + '/', '--graph', origin + '/graph/',
              '--screen', width + 'x' + height, '--data-dir', '/data'];
  // A tester's way to pick the stand-in's account, as --fb-user does natively.
  if (query.get('fb-user')) args.push('--fb-user', query.get('fb-user'));

  var dataDir = '/data';
  var saving = false;
  function save() {
    if (saving || !Module.FS) return;
    saving = true;
    Module.FS.syncfs(false, function () { saving = false; });
  }

  var Module = window.Module = {
    arguments: args,
    virtualClock: query.get('automation') === '1',
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      // Downloaded pictures are kept across reloads: the folder is read back before main.
      Module.FS.mkdir(dataDir);
      Module.FS.mount(Module.IDBFS, {}, dataDir);
      Module.addRunDependency('data-folder');
      Module.FS.syncfs(true, function (error) {
        if (error) console.warn('the data folder could not be read back', error);
        Module.removeRunDependency('data-folder');
      });
      Module.ENV.LIBTHAI_DICTDIR = '/usr/share/libthai';
    }],
    onGameReady: function () {
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
      Module.titleShownAt = performance.now();
      setInterval(save, 3000);
      loadScreens();
    },
    // Counts the packages and the data folder still loading; the last one let in lifts the
    // wait over the title.
    monitorRunDependencies: function (left) {
      if (left === 0 && screensAsked && !Module.everythingLoaded) {
        Module.everythingLoaded = true;
        document.getElementById('waiting').style.display = 'none';
      }
    },
  };

  // Every picture but the title's comes once the title is up. Until then the title takes no
  // touch, so that no screen asks for a picture that has not come.
  var screensAsked = false;
  function loadScreens() {
    screensAsked = true;
    document.getElementById('waiting').style.display = 'block';
    var script = document.createElement('script');
    script.src = 'lumora_screens.js';
    document.body.appendChild(script);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);

  // Browsers start sound only after a tap.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true });
  });

  // The automation driver's commands, one JSON object a call, answered as an object.
  function command(cmd) {
    if (!Module.lumoraDriver) throw new Error('the game has not started');
    var line = typeof cmd === 'string' ? cmd : JSON.stringify(cmd);
    var reply = Module.ccall('lumora_command', 'number', ['number', 'string'],
                             [Module.lumoraDriver, line]);
    var text = Module.UTF8ToString(reply);
    Module.ccall('lumora_free', null, ['number'], [reply]);
    return JSON.parse(text);
  }
  // Runs frames of virtual time, with the page's own loop delivering replies in between, until
  // no transfer has been in flight for two looks in a row (or the real-time limit passes).
  function settle(timeoutMs) {
    var until = Date.now() + (timeoutMs || 5000);
    var quiet = 0;
    return new Promise(function (resolve) {
      (function look() {
        command({ cmd: 'advance', ms: 1000 / 60 });
        var reply = command({ cmd: 'settle', timeout_ms: 0 });
        quiet = reply.pending === 0 ? quiet + 1 : 0;
        if (quiet >= 2 || Date.now() > until) return resolve(reply);
        setTimeout(look, 10);
      })();
    });
  }
  // A point in content units as a point of the page, for touches.
  function pagePoint(x, y) {
    var a = Module.contentArea;
    var scale = document.documentElement.clientWidth / a.screenWidth;
    return { x: (a.offsetX + x * a.pixelsPerUnit) * scale, y: (a.offsetY + y * a.pixelsPerUnit) * scale };
  }
  window.lumora = {
    command: command,
    settle: settle,
    ready: function () { return !!Module.lumoraDriver && !!Module.contentArea && !!Module.everythingLoaded; },
    pagePoint: pagePoint,
    save: function () {
      return new Promise(function (resolve) { Module.FS.syncfs(false, resolve); });
    },
  };
})();
