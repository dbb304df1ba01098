// The browser's side of engine/web: fetch with AbortController, the viewport, the HTML input
// over the text field being edited, and the automation handle. Callbacks from the browser only
// note what happened in these tables; the game reads them from its own frame.
mergeInto(LibraryManager.library, {
  $lumoraWeb: {
    transfers: {},
    nextId: 1,
    input: null,
    typed: null,
    submitted: false,
    composing: false,
    // Copies a JavaScript byte array into memory the caller frees.
    copyOut: function (bytes) {
      var at = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, at);
      return at;
    },
    copyText: function (text) {
      var n = lengthBytesUTF8(text) + 1;
      var at = _malloc(n);
      stringToUTF8(text, at, n);
      return at;
    },
    end: function (t, status, chunks, length) {
      if (t.state === 2) return;
      t.state = 2;
      t.status = status;
      if (status > 0) {
        var body = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (c) { body.set(c, at); at += c.length; });
        t.body = body;
      }
    },
  },

  lumora_viewport_width__deps: ['$lumoraWeb'],
  lumora_viewport_width: function () {
    return Math.round(document.documentElement.clientWidth || window.innerWidth);
  },
  lumora_viewport_height: function () {
    return Math.round(document.documentElement.clientHeight || window.innerHeight);
  },
  lumora_page_ready: function (pixelsPerUnit, offsetX, offsetY, screenWidth, screenHeight) {
    Module.contentArea = { pixelsPerUnit: pixelsPerUnit, offsetX: offsetX, offsetY: offsetY,
                           screenWidth: screenWidth, screenHeight: screenHeight };
    if (Module.onGameReady) Module.onGameReady();
  },
  lumora_page_virtual_clock: function () {
    return Module.virtualClock ? 1 : 0;
  },

  lumora_fetch_start__deps: ['$lumoraWeb'],
  lumora_fetch_start: function (method, url, headers, body, bodyLength, replyLimit) {
    var W = lumoraWeb;
    var id = W.nextId++;
    var controller = new AbortController();
    var t = { state: 0, progressed: false, status: 0, body: null, controller: controller };
    W.transfers[id] = t;
    var init = { method: UTF8ToString(method), signal: controller.signal, headers: {},
                 credentials: 'same-origin', cache: 'no-store' };
    UTF8ToString(headers).split('\n').forEach(function (line) {
      var colon = line.indexOf(':');
      if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (init.method === 'POST') init.body = HEAPU8.slice(body, body + bodyLength);
    var failed = function () { W.end(t, 0, null, 0); };
    var chunks = [];
    var length = 0;
    fetch(UTF8ToString(url), init).then(function (response) {
      if (t.state === 2) return;
      t.state = 1;
      t.progressed = true;
      var announced = Number(response.headers.get('Content-Length'));
      // Refused before a byte of it is read, like the native transport.
      if (announced > replyLimit) { controller.abort(); failed(); return; }
      if (!response.body) {
        return response.arrayBuffer().then(function (b) {
          var bytes = new Uint8Array(b);
          if (bytes.length > replyLimit) { failed(); return; }
          W.end(t, response.status, [bytes], bytes.length);
        });
      }
      var reader = response.body.getReader();
      var pump = function () {
        return reader.read().then(function (piece) {
          if (t.state === 2) return;
          if (piece.done) { W.end(t, response.status, chunks, length); return; }
          t.progressed = true;
          length += piece.value.length;
          if (length > replyLimit) { controller.abort(); failed(); return; }
          chunks.push(piece.value);
          return pump();
        });
      };
      return pump();
    }).catch(failed);
    return id;
  },
  lumora_fetch_state__deps: ['$lumoraWeb'],
  lumora_fetch_state: function (id, progressed) {
    var t = lumoraWeb.transfers[id];
    if (!t) { HEAP32[progressed >> 2] = 0; return 2; }
    HEAP32[progressed >> 2] = t.progressed ? 1 : 0;
    t.progressed = false;
    return t.state;
  },
  lumora_fetch_take__deps: ['$lumoraWeb'],
  lumora_fetch_take: function (id, status, length) {
    var W = lumoraWeb;
    var t = W.transfers[id];
    delete W.transfers[id];
    HEAP32[status >> 2] = t ? t.status : 0;
    HEAP32[length >> 2] = t && t.body ? t.body.length : 0;
    return t && t.body ? W.copyOut(t.body) : 0;
  },
  lumora_fetch_abort__deps: ['$lumoraWeb'],
  lumora_fetch_abort: function (id) {
    var t = lumoraWeb.transfers[id];
    delete lumoraWeb.transfers[id];
    if (t) { t.state = 2; t.controller.abort(); }
  },

  lumora_input_show__deps: ['$lumoraWeb'],
  lumora_input_show: function (x, y, width, height, fontPixels, text, secure, keyboard) {
    var W = lumoraWeb;
    if (!W.input) {
      var input = document.createElement('input');
      input.id = 'lumora-input';
      input.autocomplete = 'off';
      input.setAttribute('autocapitalize', 'off');
      input.spellcheck = false;
      // While a syllable is composed the field cannot show it: the input shows its own text.
      input.addEventListener('compositionstart', function () {
        W.composing = true;
        input.classList.add('composing');
      });
      input.addEventListener('compositionend', function () {
        W.composing = false;
        input.classList.remove('composing');
        W.typed = input.value;
      });
      // Composed text reaches the field once it is settled, so a half-built syllable never
      // counts against the field's limit.
      input.addEventListener('input', function (e) {
        if (!e.isComposing && !W.composing) W.typed = input.value;
      });
      input.addEventListener('keydown', function (e) {
        if (e.key === 'Enter' && !e.isComposing) { W.typed = input.value; W.submitted = true; }
      });
      document.body.appendChild(input);
      W.input = input;
    }
    var el = W.input;
    var kind = UTF8ToString(keyboard);
    el.type = secure ? 'password' : 'text';
    var modes = { number: 'numeric', decimal: 'decimal', phone: 'tel', email: 'email', url: 'url' };
    el.inputMode = modes[kind] || 'text';
    var s = el.style;
    s.left = x + 'px'; s.top = y + 'px'; s.width = width + 'px'; s.height = height + 'px';
    s.fontSize = fontPixels + 'px';
    s.display = 'block';
    el.value = UTF8ToString(text);
    W.typed = null;
    W.submitted = false;
    if (document.activeElement !== el) el.focus({ preventScroll: true });
  },
  lumora_input_hide__deps: ['$lumoraWeb'],
  lumora_input_hide: function () {
    var el = lumoraWeb.input;
    if (!el) return;
    el.style.display = 'none';
    el.blur();
  },
  lumora_input_set__deps: ['$lumoraWeb'],
  lumora_input_set: function (text) {
    if (lumoraWeb.input) lumoraWeb.input.value = UTF8ToString(text);
  },
  lumora_input_take__deps: ['$lumoraWeb'],
  lumora_input_take: function (submitted) {
    var W = lumoraWeb;
    HEAP32[submitted >> 2] = W.submitted ? 1 : 0;
    W.submitted = false;
    if (W.typed === null) return 0;
    var text = W.typed;
    W.typed = null;
    return W.copyText(text);
  },

  lumora_automation_ready: function (driver) {
    Module.lumoraDriver = driver;
    if (Module.onAutomationReady) Module.onAutomationReady();
  },
});
