// The page around the game: loading with its progress, "Click to play", the
// frame shown on the screen canvas as the game places it, the pointer and
// touch, the on-screen controls, the hint to turn a phone sideways, the
// message dialog, full screen, the offline copy of the site, and the end of
// the game. zerant.js calls into Module.zerantPage; the game is called
// through the functions it exports (shell/web/web_main.cpp).
(function () {
  "use strict";

  const byId = (id) => document.getElementById(id);
  const stage = byId("stage");
  const frameCanvas = byId("canvas");
  let screenCanvas = byId("screen");  // a new one where a screen worker failed
  const start = byId("start");
  const startLabel = byId("start-label");
  const startHint = byId("start-hint");
  const progress = byId("progress");
  const progressBar = byId("progress-bar");
  const progressText = byId("progress-text");
  const dialog = byId("dialog");
  const dialogCaption = byId("dialog-caption");
  const dialogText = byId("dialog-text");
  const dialogOk = byId("dialog-ok");
  const fullScreenButton = byId("fullscreen");
  const settingsButton = byId("settings");
  const turnHint = byId("turn");
  const controls = Array.from(document.querySelectorAll(".control"));

  const coarsePointer = window.matchMedia("(pointer: coarse)");
  let started = false;

  // The sound's audio context takes the browser a good while to make: it is
  // made while the game downloads and compiles, once the program has asked
  // for its files (SDL's audio finds it in Module.SDL2), and started by the
  // click on "Click to play", as browsers ask.
  let audioContext = null;
  function makeAudioContext() {
    try {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (AudioContextClass && !audioContext) {
        audioContext = new AudioContextClass();
        Module.SDL2 = Module.SDL2 || {};
        Module.SDL2.audioContext = audioContext;
      }
    } catch (error) {
      audioContext = null;  // no sound here; SDL's audio says so when opened
    }
  }

  // iOS starts sound only from inside a touch's (or a key's) own handler, and
  // suspends it again after a call or an alarm: every such event resumes it.
  function resumeSound() {
    if (audioContext && audioContext.state !== "running" && audioContext.state !== "closed") {
      audioContext.resume().catch(() => {});
    }
  }
  for (const type of ["touchend", "pointerup", "keydown"]) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  }
  // A double tap or a pinch never zooms the page.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  // Calls a function the game exports, once the game runs.
  function call(name, ...args) {
    if (started && !page.ended && typeof Module["_" + name] === "function") {
      Module["_" + name](...args);
    }
  }

  // The command line of the page: words after "?", separated by "&" or "+"
  // ("index.html?PILOT_KEYS" turns on the cheat keys).
  function pageArguments() {
    const query = location.search.replace(/^\?/, "");
    if (!query) return [];
    return query.split(/[&+]/).filter(Boolean).map(decodeURIComponent);
  }

  // ---- Flights: a shared link, a dropped file, downloads and links ------

  // A link to a flight carries its bytes after "#watch=", in base64 with the
  // URL's letters ("-" and "_", no padding): the page needs no server for
  // it, and it opens offline once the site is kept.
  const WATCH_PREFIX = "#watch=";
  function toBase64Url(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  function fromBase64Url(text) {
    const plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = new Uint8Array(plain.length);
    for (let i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }
  function flightLink(bytes) {
    return location.origin + location.pathname + WATCH_PREFIX + toBase64Url(bytes);
  }

  // A flight the page received goes into the game's files under a name of
  // its own; the game reads it from there.
  function writeFlight(name, bytes) {
    const folder = "/flights";
    try { FS.mkdir(folder); } catch (error) { /* made before */ }
    const safe = String(name).replace(/^.*[\\/]/, "").replace(/[^A-Za-z0-9._ -]/g, "_") ||
      "flight.zrec";
    const path = folder + "/" + (/\.zrec$/i.test(safe) ? safe : safe + ".zrec");
    FS.writeFile(path, bytes);
    return path;
  }

  // The flight of a shared link, written before the game starts and given
  // to it as its command line gives a file.
  function sharedFlightPath() {
    if (!location.hash.startsWith(WATCH_PREFIX)) return null;
    try {
      return writeFlight("shared flight.zrec", fromBase64Url(location.hash.slice(WATCH_PREFIX.length)));
    } catch (error) {
      page.showMessage(true, "Zerant", "The link does not hold a whole flight: " +
        String(error && error.message || error));
      return null;
    }
  }

  function watchFlight(path) {
    if (started && !page.ended) Module.ccall("zerant_watch_file", null, ["string"], [path]);
  }
  // A link to a flight opened where the game already runs changes only the
  // address's "#": the flight plays in the running game.
  window.addEventListener("hashchange", () => {
    if (!started || page.ended) return;
    const path = sharedFlightPath();
    if (path) watchFlight(path);
  });

  // A recording dropped on the page plays at once (or when the game starts).
  let droppedFlight = null;
  function onDragOver(event) {
    if (!event.dataTransfer || Array.from(event.dataTransfer.types).indexOf("Files") < 0) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
  }
  function onDrop(event) {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    file.arrayBuffer().then((buffer) => {
      const path = writeFlight(file.name, new Uint8Array(buffer));
      if (started) watchFlight(path);
      else droppedFlight = path;
    }).catch((error) => {
      page.showMessage(true, "Zerant", "The file " + file.name + " cannot be read: " +
        String(error && error.message || error));
    });
  }
  document.addEventListener("dragover", onDragOver);
  document.addEventListener("drop", onDrop);

  // ---- Progress files: the chooser, a dropped file, keeping storage --

  // A progress file goes into the game's files under its own name, and the
  // game imports it (docs/progress-files.md); the game says what it did.
  function importProgress(name, bytes) {
    const folder = "/imports";
    try { FS.mkdir(folder); } catch (error) { /* made before */ }
    const safe = String(name).replace(/^.*[\\/]/, "").replace(/[^A-Za-z0-9._ -]/g, "_");
    const path = folder + "/" + (/\.zsave$/i.test(safe) ? safe : safe + ".zsave");
    FS.writeFile(path, bytes);
    Module.ccall("zerant_import_progress", null, ["string"], [path]);
  }
  function readProgressFile(file) {
    if (!started || page.ended) {
      page.showMessage(false, "Zerant", "Start the game first, then bring " + file.name +
        " again: the game imports it as it runs.");
      return;
    }
    file.arrayBuffer().then((buffer) => importProgress(file.name, new Uint8Array(buffer)))
      .catch((error) => {
        page.showMessage(true, "Zerant", "The file " + file.name + " cannot be read: " +
          String(error && error.message || error));
      });
  }
  // A dropped progress file is imported; a recording goes on to be watched.
  function onProgressDrop(event) {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file || !/\.zsave$/i.test(file.name)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    readProgressFile(file);
  }
  document.addEventListener("drop", onProgressDrop, true);

  // The settings panel's Import opens the chooser; the player's click or
  // key that asked for it is still fresh, so the browser lets it open.
  function pickFile(extension) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = extension;
    input.style.display = "none";
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      input.remove();
      if (file) readProgressFile(file);
    });
    document.body.appendChild(input);
    input.click();
  }

  // Whether the browser keeps the site's storage: asked once the player has
  // won a mission (the game asks), and known from the start where it says.
  let storageKept = -1;
  let storageAsked = false;
  if (navigator.storage && navigator.storage.persisted) {
    navigator.storage.persisted().then((kept) => { storageKept = kept ? 1 : 0; })
      .catch(() => {});
  }
  function keepStorage() {
    if (storageAsked || !navigator.storage || !navigator.storage.persist) return;
    storageAsked = true;
    navigator.storage.persist().then((kept) => { storageKept = kept ? 1 : 0; })
      .catch(() => {});
  }

  function notice(text) {
    if (started && !page.ended) Module.ccall("zerant_notice", null, ["string"], [text]);
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The phone's share sheet where the browser has one, else the clipboard;
  // where neither works the link is shown to be copied by hand.
  function share(title, bytes) {
    const link = flightLink(bytes);
    page.lastSharedLink = link;
    const showLink = () => page.showMessage(false, "Zerant",
      "Copy this link to share the flight:\n" + link);
    const copy = () => {
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        showLink();
        return;
      }
      navigator.clipboard.writeText(link)
        .then(() => notice("Link copied: it plays the flight"))
        .catch(showLink);
    };
    if (navigator.share && coarsePointer.matches) {
      navigator.share({ title: "Zerant: " + title, url: link }).catch((error) => {
        if (!error || error.name !== "AbortError") copy();
      });
    } else {
      copy();
    }
  }

  function pixelRatio() {
    return window.devicePixelRatio || 1;
  }

  // ---- The frame on the screen canvas --------------------------------

  // The way the frame reaches the screen, chosen at the first frame:
  // "webgl", "worker" (the canvas in the screen worker) or "canvas" (the
  // canvas on the page's thread).
  let way = null;
  // The frame's pixels as the canvas takes them: an ImageData over the
  // module's own memory where the game keeps its frame, made again only
  // when that memory or the frame's place in it changes (no copy, nothing
  // made anew per frame).
  let framePicture = null;
  // The placement last shown, and the stage it was shown on.
  const shown = { x: NaN, y: NaN, w: NaN, h: NaN, nearest: false, ratio: NaN, area: null };
  // Where the frame lies on the stage, in CSS pixels (for the controls).
  let frameBox = null;

  function pictureOver(heap, address, width, height) {
    const p = framePicture;
    if (!p || p.data.buffer !== heap.buffer || p.data.byteOffset !== address || p.width !== width ||
        p.height !== height) {
      framePicture = new ImageData(new Uint8ClampedArray(heap.buffer, address, width * height * 4),
                                   width, height);
    }
    return framePicture;
  }

  // The canvas's work for a frame, the same on the page's thread and in the
  // screen worker: the screen canvas takes the frame's own pixels and the
  // browser enlarges it to the rectangle, filtered or (when not `filtered`)
  // nearest-neighbour all the way; where it is first enlarged by `whole`
  // nearest-neighbour and then filtered, a frame canvas takes the pixels
  // and the screen canvas the enlargement. `canvases` holds the canvases and
  // their contexts; `frameCanvas()` makes the frame canvas when first asked.
  function paintFrame(canvases, picture, whole, filtered) {
    const size = (canvas, width, height) => {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
    };
    const { width, height } = picture;
    if (!canvases.screenContext) canvases.screenContext = canvases.screen.getContext("2d", { alpha: false });
    if (filtered && whole > 1) {
      if (!canvases.frame) canvases.frame = canvases.frameCanvas();
      if (!canvases.frameContext) canvases.frameContext = canvases.frame.getContext("2d", { alpha: false });
      size(canvases.frame, width, height);
      canvases.frameContext.putImageData(picture, 0, 0);
      size(canvases.screen, width * whole, height * whole);
      canvases.screenContext.imageSmoothingEnabled = false;
      canvases.screenContext.drawImage(canvases.frame, 0, 0, width * whole, height * whole);
    } else {
      size(canvases.screen, width, height);
      canvases.screenContext.putImageData(picture, 0, 0);
    }
  }

  // The surface's own rows as the canvas takes them: `height` rows of
  // `width` pixels from `offset` of `source` (bytes), `pitch` bytes apart,
  // each pixel bytes B, G, R (`layout` 3) or B, G, R, X (4), into `out` (a
  // Uint32Array over RGBA bytes, R | G << 8 | B << 16 | A << 24 on every
  // little-endian machine). Returns whether any pixel differs from the one
  // it replaces.
  function convertRows(source, offset, pitch, layout, width, height, out) {
    let differs = 0;
    let o = 0;
    for (let y = 0; y < height; y++) {
      let i = offset + y * pitch;
      for (let x = 0; x < width; x++, i += layout) {
        const pixel = 0xFF000000 | source[i + 2] | source[i + 1] << 8 | source[i] << 16;
        differs |= out[o] ^ pixel;
        out[o++] = pixel;
      }
    }
    return differs !== 0;
  }

  // The screen worker: a worker's thread that owns the screen canvas (handed
  // over as an OffscreenCanvas) and does the canvas's work for each frame,
  // which the browser then shows without the page's thread: the surface's
  // rows converted, and painted unless they are the frame before's. It gets
  // each frame's rows in a buffer of its own, and gives the buffer back.
  function screenWorkerMain() {
    const canvases = { screen: null, frame: null, screenContext: null, frameContext: null,
                       frameCanvas: () => new OffscreenCanvas(1, 1) };
    let picture = null;
    let words = null;
    let painted = "";
    self.onmessage = (event) => {
      const m = event.data;
      if (m.screen) {
        canvases.screen = m.screen;
        canvases.screen.addEventListener("contextrestored", () => {
          painted = "";
          self.postMessage({ restored: true });
        });
        return;
      }
      if (!picture || picture.width !== m.width || picture.height !== m.height) {
        picture = new ImageData(m.width, m.height);
        words = new Uint32Array(picture.data.buffer);
        painted = "";
      }
      const changed = convertRows(new Uint8Array(m.rows), 0, m.pitch, m.layout, m.width, m.height,
                                  words);
      const how = m.whole + " " + m.filtered;
      if (changed || painted !== how) {
        paintFrame(canvases, picture, m.whole, m.filtered);
        painted = how;
      }
      self.postMessage({ rows: m.rows }, [m.rows]);
    };
  }

  // Whether the screen canvas's work goes to a worker: where the browser
  // hands a canvas to one and draws on an OffscreenCanvas's 2-D context,
  // unless the page asks for the page's own thread
  // (`window.zerantCanvasOnPage`, for tests and measurements). Not in
  // WebKit: there the worker's canvas held the page's thread to 30 ticks a
  // second (WebKitGTK, drawing in software), where the page's own canvas
  // keeps 40.
  const screenWorker = { worker: null, free: [], sent: 0, waiting: false };
  const BUFFERS = 2;  // frames on their way to the worker at most
  function startScreenWorker() {
    const webkit = /AppleWebKit/.test(navigator.userAgent) &&
      !/Chrome|Chromium|CriOS|Edg/.test(navigator.userAgent);
    if (window.zerantCanvasOnPage || webkit || !window.Worker || !window.OffscreenCanvas ||
        !screenCanvas.transferControlToOffscreen) {
      return false;
    }
    let url = null;
    try {
      if (!new OffscreenCanvas(1, 1).getContext("2d")) return false;
      url = URL.createObjectURL(new Blob(["\"use strict\";\n", convertRows.toString(), "\n",
                                          paintFrame.toString(), "\n(", screenWorkerMain.toString(),
                                          ")();\n"], { type: "text/javascript" }));
      const worker = new Worker(url);
      const offscreen = screenCanvas.transferControlToOffscreen();
      worker.postMessage({ screen: offscreen }, [offscreen]);
      worker.onmessage = (event) => {
        if (event.data.restored) {
          draw();
          return;
        }
        screenWorker.sent--;
        screenWorker.free.push(event.data.rows);
        if (screenWorker.waiting) {
          screenWorker.waiting = false;
          draw();
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        canvasOnThePage("the screen worker stopped: " + (event.message || "an error"));
      };
      screenWorker.worker = worker;
      return true;
    } catch (error) {
      console.warn("The canvas is drawn on the page's thread: " + error);
      return false;
    } finally {
      if (url) setTimeout(() => URL.revokeObjectURL(url), 10000);
    }
  }

  // A worker that cannot draw leaves the screen canvas behind it: a new one
  // takes its place, drawn on the page's thread.
  function canvasOnThePage(why) {
    console.warn("The canvas is drawn on the page's thread: " + why);
    if (screenWorker.worker) screenWorker.worker.terminate();
    screenWorker.worker = null;
    const fresh = screenCanvas.cloneNode(false);
    screenCanvas.replaceWith(fresh);
    screenCanvas = fresh;
    screenCanvas.addEventListener("contextrestored", canvasRestored);
    pageCanvases.screenContext = null;
    shown.x = NaN;  // the new canvas is placed anew
    way = "canvas";
    draw();
  }

  // The frame's rows copied into a buffer for the worker, when one is free
  // (no more than BUFFERS frames on their way); else the frame after the
  // worker gives one back is the last one the game presented.
  function sendFrame(heap, address, pitch, layout, width, height, whole, filtered) {
    const bytes = pitch * height;
    let rows = screenWorker.free.pop();
    if (rows && rows.byteLength !== bytes) rows = null;
    if (!rows) {
      if (screenWorker.sent >= BUFFERS) {
        screenWorker.waiting = true;
        return;
      }
      rows = new ArrayBuffer(bytes);
    }
    new Uint8Array(rows).set(heap.subarray(address, address + bytes));
    screenWorker.sent++;
    screenWorker.worker.postMessage({ rows, pitch, layout, width, height, whole, filtered }, [rows]);
  }

  // The surface's rows converted on the page's thread, where the canvas is
  // drawn there after its worker failed: into an ImageData of the page's.
  let pageConverted = null;
  function convertedOnPage(heap, address, pitch, layout, width, height) {
    if (!pageConverted || pageConverted.width !== width || pageConverted.height !== height) {
      pageConverted = new ImageData(width, height);
    }
    convertRows(heap, address, pitch, layout, width, height,
                new Uint32Array(pageConverted.data.buffer));
    return pageConverted;
  }

  // The game's frame (at `address` of the module's memory `heap`, in rows
  // `pitch` bytes apart laid out as `layout` says: 0 RGBA, else the
  // surface's own) at (x, y, w, h) of its part of the stage, in device
  // pixels, through the canvas: in the screen worker, or on the page's
  // thread.
  function showFrame(heap, address, pitch, layout, width, height, x, y, w, h, whole, filtered) {
    if (way === "worker") {
      sendFrame(heap, address, pitch, layout, width, height, whole, filtered);
    } else {
      const picture = layout === 0 ? pictureOver(heap, address, width, height)
        : convertedOnPage(heap, address, pitch, layout, width, height);
      paintFrame(pageCanvases, picture, whole, filtered);
    }
    placeScreen(x, y, w, h, !filtered);
  }
  const pageCanvases = { get screen() { return screenCanvas; }, frame: frameCanvas,
                         screenContext: null, frameContext: null, frameCanvas: () => frameCanvas };

  // A canvas whose context the browser lost and gave back is blank: the
  // last frame goes on it again.
  function canvasRestored() {
    if (way === "canvas") draw();
  }
  screenCanvas.addEventListener("contextrestored", canvasRestored);

  // The screen canvas over (x, y, w, h) of the game's part of the stage, in
  // device pixels; the browser enlarges it nearest-neighbour when `nearest`.
  function placeScreen(x, y, w, h, nearest) {
    const ratio = pixelRatio();
    if (x === shown.x && y === shown.y && w === shown.w && h === shown.h &&
        nearest === shown.nearest && ratio === shown.ratio && gameArea === shown.area) {
      return;
    }
    Object.assign(shown, { x, y, w, h, nearest, ratio, area: gameArea });
    frameBox = { left: gameArea.left + x / ratio, top: gameArea.top + y / ratio,
                 width: w / ratio, height: h / ratio };
    screenCanvas.style.left = frameBox.left + "px";
    screenCanvas.style.top = frameBox.top + "px";
    screenCanvas.style.width = frameBox.width + "px";
    screenCanvas.style.height = frameBox.height + "px";
    screenCanvas.classList.toggle("nearest", nearest);
    placeButtons();
  }

  // ---- The frame through WebGL ---------------------------------------

  // Where the browser has WebGL, the frame's pixels go from the module's
  // memory straight into a texture (one upload), and a shader enlarges them
  // on the screen canvas at its own size in device pixels: the same sharp
  // enlargement as the canvas's (whole-pixel blocks, then filtered to the
  // rectangle) and the desktop's, with no second canvas and no copy on the
  // page's thread. Only a graphics card's WebGL is used: WebGL drawn in
  // software (a machine without one) stalls the page on every frame and
  // comes out several times slower than the canvas. Without it (or when the
  // page asks for the canvas: `window.zerantCanvasOnly`), the two canvases
  // do it; `window.zerantWebGLAnyway` takes a software WebGL too (tests).
  const VERTEX_SHADER = `
    attribute vec2 corner;
    void main() { gl_Position = vec4(corner, 0.0, 1.0); }`;
  // Output pixel i has its centre at i + 0.5; in the enlarged picture
  // (prescale x source pixels) that is p = (i + 0.5) x enlarged / target - 0.5
  // from the first pixel's centre, mixing enlarged pixels floor(p) and
  // floor(p) + 1, each the source pixel it was enlarged from; past either end
  // the edge pixel repeats. Unfiltered, each output pixel is the source pixel
  // its centre falls in.
  const FRAGMENT_SHADER = `
    precision highp float;
    uniform sampler2D frame;
    uniform vec2 source;
    uniform vec2 target;
    uniform float prescale;
    uniform float filtered;
    vec3 taps(float centre, float sourceSize, float targetSize) {
      if (filtered < 0.5) {
        float index = min(floor(centre * sourceSize / targetSize), sourceSize - 1.0);
        return vec3(index, index, 0.0);
      }
      float enlarged = prescale * sourceSize;
      float p = centre * enlarged / targetSize - 0.5;
      float left = floor(p);
      if (left < 0.0) return vec3(0.0, 0.0, 0.0);
      if (left >= enlarged - 1.0) return vec3(sourceSize - 1.0, sourceSize - 1.0, 0.0);
      return vec3(floor(left / prescale), floor((left + 1.0) / prescale), p - left);
    }
    vec4 texel(float x, float y) {
      return texture2D(frame, vec2((x + 0.5) / source.x, (y + 0.5) / source.y));
    }
    void main() {
      vec3 across = taps(gl_FragCoord.x, source.x, target.x);
      vec3 down = taps(target.y - gl_FragCoord.y, source.y, target.y);
      vec4 upper = mix(texel(across.x, down.x), texel(across.y, down.x), across.z);
      vec4 lower = mix(texel(across.x, down.y), texel(across.y, down.y), across.z);
      gl_FragColor = vec4(mix(upper, lower, down.z).rgb, 1.0);
    }`;

  const webgl = { context: null, lost: false, uniforms: null, textureWidth: 0,
                  textureHeight: 0 };
  // Where the last frame lies in the module's memory.
  const lastFrame = { heap: null, address: 0, pitch: 0, layout: 0, width: 0, height: 0, x: 0, y: 0,
                      w: 0, h: 0, whole: 1, filtered: true };

  function compileShader(gl, type, text) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, text);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
      throw new Error(gl.getShaderInfoLog(shader) || "shader not compiled");
    }
    return shader;
  }
  // The program, the quad and the texture: made at the start and again when
  // a lost context comes back.
  function prepareWebGL(gl) {
    const program = gl.createProgram();
    gl.attachShader(program, compileShader(gl, gl.VERTEX_SHADER, VERTEX_SHADER));
    gl.attachShader(program, compileShader(gl, gl.FRAGMENT_SHADER, FRAGMENT_SHADER));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
      throw new Error(gl.getProgramInfoLog(program) || "program not linked");
    }
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    const corner = gl.getAttribLocation(program, "corner");
    gl.enableVertexAttribArray(corner);
    gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                                 [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) {
      gl.texParameteri(gl.TEXTURE_2D, name, value);
    }
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
    webgl.uniforms = {};
    for (const name of ["frame", "source", "target", "prescale", "filtered"]) {
      webgl.uniforms[name] = gl.getUniformLocation(program, name);
    }
    gl.uniform1i(webgl.uniforms.frame, 0);
    webgl.textureWidth = 0;
    webgl.textureHeight = 0;
  }
  const WEBGL_OPTIONS = { alpha: false, antialias: false, depth: false, stencil: false,
                          premultipliedAlpha: false, failIfMajorPerformanceCaveat: true };
  // The renderers that draw WebGL on the processor (not every browser says
  // so through failIfMajorPerformanceCaveat).
  const SOFTWARE_RENDERER = /swiftshader|llvmpipe|softpipe|software|basic render/i;
  // Whether WebGL here is drawn by a graphics card: asked of a canvas of its
  // own, since a canvas that had a WebGL context can never take the 2-D one.
  function hardwareWebGL() {
    const gl = document.createElement("canvas").getContext("webgl", WEBGL_OPTIONS);
    if (!gl) return false;
    const names = gl.getExtension("WEBGL_debug_renderer_info");
    const renderer = String(gl.getParameter(names ? names.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return !SOFTWARE_RENDERER.test(renderer);
  }
  function startWebGL() {
    if (window.zerantCanvasOnly) return null;
    try {
      if (!window.zerantWebGLAnyway && !hardwareWebGL()) return null;
      const gl = screenCanvas.getContext("webgl", { ...WEBGL_OPTIONS,
                                                    failIfMajorPerformanceCaveat: false });
      if (!gl) return null;
      prepareWebGL(gl);
      screenCanvas.addEventListener("webglcontextlost", (event) => {
        event.preventDefault();  // asks for it back
        webgl.lost = true;
      });
      screenCanvas.addEventListener("webglcontextrestored", () => {
        try {
          prepareWebGL(gl);
          webgl.lost = false;
          draw();
        } catch (error) {
          console.warn("WebGL did not come back: " + error);
        }
      });
      return gl;
    } catch (error) {
      console.warn("No WebGL, the canvas shows the game: " + error);
      return null;
    }
  }

  // The game's frame through WebGL.
  function presentPixels(heap, address, width, height, x, y, w, h, whole, filtered) {
    const gl = webgl.context;
    if (webgl.lost) return;  // the frame shows once the context is back
    if (screenCanvas.width !== w || screenCanvas.height !== h) {
      screenCanvas.width = w;
      screenCanvas.height = h;
    }
    gl.viewport(0, 0, w, h);
    const pixels = heap.subarray(address, address + width * height * 4);
    if (webgl.textureWidth !== width || webgl.textureHeight !== height) {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      webgl.textureWidth = width;
      webgl.textureHeight = height;
    } else {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    }
    gl.uniform2f(webgl.uniforms.source, width, height);
    gl.uniform2f(webgl.uniforms.target, w, h);
    gl.uniform1f(webgl.uniforms.prescale, Math.max(1, whole));
    gl.uniform1f(webgl.uniforms.filtered, filtered ? 1 : 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    placeScreen(x, y, w, h, false);
  }

  function chooseWay() {
    webgl.context = startWebGL();
    if (webgl.context) return "webgl";
    return startScreenWorker() ? "worker" : "canvas";
  }

  // Whether the game hands over its surface's own rows rather than RGBA:
  // the screen worker converts them (beside the page's thread).
  function takesRows() {
    if (!way) way = chooseWay();
    return way === "worker";
  }

  // The game's frame at `address` of the module's memory `heap`: `height`
  // rows of `width` pixels, `pitch` bytes apart, RGBA (`layout` 0) or the
  // surface's own (bytes B, G, R: 3; B, G, R, X: 4); at (x, y, w, h) of its
  // part of the stage in device pixels: through WebGL where it draws, else
  // through the canvas. A frame whose pixels are those of the last (`same`),
  // drawn the same size the same way, is already on the screen: only its
  // place is checked.
  function present(heap, address, pitch, layout, width, height, x, y, w, h, whole, filtered, same) {
    if (!way) way = chooseWay();
    const f = lastFrame;
    const drawn = same && f.heap !== null && f.layout === layout && f.width === width &&
      f.height === height && f.w === w && f.h === h && f.whole === whole && f.filtered === filtered;
    f.heap = heap;
    f.address = address;
    f.pitch = pitch;
    f.layout = layout;
    f.width = width;
    f.height = height;
    f.x = x;
    f.y = y;
    f.w = w;
    f.h = h;
    f.whole = whole;
    f.filtered = filtered;
    if (drawn) {
      placeScreen(x, y, w, h, way === "webgl" ? false : !filtered);
    } else {
      draw();
    }
    page.framePresented();
  }

  // The last frame drawn again: a new one, or the one a lost context lost.
  function draw() {
    const f = lastFrame;
    if (!f.heap) return;
    const heap = f.heap.buffer.byteLength ? f.heap : Module.HEAPU8;
    if (way === "webgl" && f.layout === 0) {
      presentPixels(heap, f.address, f.width, f.height, f.x, f.y, f.w, f.h, f.whole, f.filtered);
    } else if (way !== "webgl") {
      showFrame(heap, f.address, f.pitch, f.layout, f.width, f.height, f.x, f.y, f.w, f.h, f.whole,
                f.filtered);
    }
  }

  // The last frame's own pixels (RGBA, the game's 800 x 600), for tests:
  // as the canvas on the page's thread holds them at their own size, or as
  // WebGL took them from the module's memory, or as the screen worker
  // converts the surface's rows.
  function framePixels() {
    const { address, pitch, layout, width, height } = lastFrame;
    const heap = Module.HEAPU8;
    if (layout !== 0) {
      const rgba = new Uint8Array(width * height * 4);
      convertRows(heap, address, pitch, layout, width, height, new Uint32Array(rgba.buffer));
      return { width, height, rgba };
    }
    if (way !== "canvas") {
      return { width, height, rgba: heap.slice(address, address + width * height * 4) };
    }
    const canvas = screenCanvas.width === width && screenCanvas.height === height
      ? screenCanvas : frameCanvas;
    const rgba = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    return { width, height, rgba: new Uint8Array(rgba.buffer) };
  }

  function stageResized() {
    arrangeStage();
    call("zerant_page_resized");
    checkOrientation();
  }
  window.addEventListener("resize", stageResized);
  document.addEventListener("fullscreenchange", stageResized);
  document.addEventListener("webkitfullscreenchange", stageResized);
  // A phone's address bar that shows or hides changes the visible part only.
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", stageResized);
    window.visualViewport.addEventListener("scroll", arrangeStage);
  }

  // ---- Where things go on the stage ----------------------------------

  // The game's part of the stage, in CSS pixels: clear of a phone's notch
  // and home indicator (the safe area), and of the strips at the sides the
  // on-screen controls need when the picture would leave them too little.
  // The game places its frame in this part; the page keeps the rest.
  let gameArea = { left: 0, top: 0, width: 800, height: 600 };
  const safeProbe = byId("safe-area");
  // The panel in flight (bars and texts) lies in the frame's rows from here
  // down; no page control may cover it.
  const PANEL_TOP = 540;
  const FRAME_ASPECT = 4 / 3;
  // A control's size on the stage, largest first: never under 44 CSS px, the
  // smallest a finger hits surely.
  const CONTROL_SIZES = [64, 56, 52, 48, 44];
  const CONTROL_GAP = 10;
  // The size at which the picture is shrunk to make room, when the strips
  // take no pair of controls side by side.
  const SHRUNK_CONTROL_SIZE = 48;
  let controlSize = CONTROL_SIZES[0];

  // The stage covers what the browser shows of the page: on a phone, less
  // while the address bar shows. The page is never zoomed (no pinch, no
  // double tap), so only a visible part at scale 1 is followed.
  function fitStageToVisibleArea() {
    const view = window.visualViewport;
    const follow = view && Math.abs(view.scale - 1) < 0.01 && !fullScreenNow();
    stage.style.top = follow ? view.offsetTop + "px" : "";
    stage.style.height = follow ? view.height + "px" : "";
    stage.style.bottom = follow ? "auto" : "";
  }

  function safeInsets() {
    const style = getComputedStyle(safeProbe);
    const inset = (side) => parseFloat(style["padding" + side]) || 0;
    return { top: inset("Top"), right: inset("Right"), bottom: inset("Bottom"), left: inset("Left") };
  }
  // A pair of controls side by side, with a gap on each side of each.
  function padWidth(size) {
    return 2 * size + 3 * CONTROL_GAP;
  }

  function controlsShown() {
    return stage.classList.contains("touch");
  }

  // The game's part of the stage and the controls' size, from the stage's
  // size and what shows on it now.
  function arrangeStage() {
    fitStageToVisibleArea();
    const inset = safeInsets();
    const safe = { left: inset.left, top: inset.top,
                   width: Math.max(1, stage.clientWidth - inset.left - inset.right),
                   height: Math.max(1, stage.clientHeight - inset.top - inset.bottom) };
    let area = safe;
    if (controlsShown()) {
      // The strip beside a picture that fills the height.
      const strip = (safe.width - Math.min(safe.width, safe.height * FRAME_ASPECT)) / 2;
      const fitting = CONTROL_SIZES.find((size) => padWidth(size) <= strip);
      if (fitting !== undefined) {
        controlSize = fitting;
      } else {
        // Too narrow a strip: the picture is made a little smaller instead.
        controlSize = SHRUNK_CONTROL_SIZE;
        const reserved = padWidth(controlSize);
        area = { left: safe.left + reserved, top: safe.top,
                 width: Math.max(1, safe.width - 2 * reserved), height: safe.height };
      }
    }
    gameArea = area;
    for (const side of ["top", "right", "bottom", "left"]) {
      stage.style.setProperty("--safe-" + side, inset[side] + "px");
    }
    stage.style.setProperty("--control-size", controlSize + "px");
    stage.style.setProperty("--control-gap", CONTROL_GAP + "px");
    placeButtons();
  }

  // The gear and "Full screen" stand beside the picture where there is room,
  // else at its top right corner, never over the panel at its bottom.
  function placeButtons() {
    const inset = safeInsets();
    const right = frameBox ? stage.clientWidth - inset.right - (frameBox.left + frameBox.width) : 0;
    const widest = Math.max(fullScreenButton.offsetWidth, settingsButton.offsetWidth);
    const beside = !controlsShown() && frameBox && right >= widest + 16;
    stage.classList.toggle("buttons-beside", !!beside);
    // The on-screen controls stay clear of the panel: beside the picture,
    // or else above the panel's top.
    const pads = [byId("pad-left"), byId("pad-right")];
    let bottom = "";
    if (controlsShown() && frameBox) {
      const padLeft = pads[0].getBoundingClientRect();
      const padRight = pads[1].getBoundingClientRect();
      const overPicture = padLeft.right > frameBox.left + 0.5 ||
        padRight.left < frameBox.left + frameBox.width - 0.5;
      if (overPicture) {
        const panelTop = frameBox.top + frameBox.height * (PANEL_TOP / 600);
        bottom = stage.clientHeight - panelTop + CONTROL_GAP + "px";
      }
    }
    for (const pad of pads) pad.style.bottom = bottom;
  }

  // ---- Touch or keys: the on-screen controls -------------------------

  let touchInput = false;
  let gamePointerShown = true;

  function updateControls() {
    const shown = touchInput && started && !page.ended && !gamePointerShown;
    const changed = shown !== controlsShown();
    stage.classList.toggle("touch", shown);
    stage.classList.toggle("pointer", gamePointerShown);
    if (changed) stageResized();
  }

  function useTouch(on) {
    if (touchInput === on) return;
    touchInput = on;
    if (!on) releaseControls();
    updateControls();
    if (on) watchGamepads();
  }

  // Each control holds its key while any finger is on it.
  const heldBy = new Map();  // control element -> pointer ids on it
  function pressControl(button, pointerId, down) {
    const fingers = heldBy.get(button) || new Set();
    const wasHeld = fingers.size > 0;
    if (down) fingers.add(pointerId);
    else fingers.delete(pointerId);
    heldBy.set(button, fingers);
    const held = fingers.size > 0;
    if (held === wasHeld) return;
    button.classList.toggle("held", held);
    call("zerant_control", Number(button.dataset.control), held ? 1 : 0);
  }
  function releaseControls() {
    for (const [button, fingers] of heldBy) {
      for (const id of Array.from(fingers)) pressControl(button, id, false);
    }
  }
  for (const button of controls) {
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      event.stopPropagation();
      useTouch(true);
      try { button.setPointerCapture(event.pointerId); } catch (error) { /* gone already */ }
      pressControl(button, event.pointerId, true);
    });
    for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
      button.addEventListener(type, (event) => pressControl(button, event.pointerId, false));
    }
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }

  // A gamepad used while the controls show hides them, as a key does. A few
  // looks a second are enough, and cost the game's thread nothing to speak of.
  const GAMEPAD_LOOK_MS = 200;
  function watchGamepads() {
    if (!navigator.getGamepads) return;
    const look = () => {
      if (!touchInput) return;
      for (const pad of navigator.getGamepads()) {
        if (!pad) continue;
        const pressed = pad.buttons.some((b) => b.pressed) ||
          pad.axes.some((value) => Math.abs(value) > 0.5);
        if (pressed) {
          useTouch(false);
          return;
        }
      }
      setTimeout(look, GAMEPAD_LOOK_MS);
    };
    setTimeout(look, GAMEPAD_LOOK_MS);
  }

  // ---- The pointer on the picture ------------------------------------

  const POINTER = { move: 0, press: 1, release: 2, wheel: 3 };
  // The browser numbers the middle button 1 and the right one 2; the game
  // the other way round.
  const GAME_BUTTON = { 0: 1, 1: 3, 2: 2 };

  function onPage(event) {
    return !event.target.closest("#controls, #dialog, #start, #fullscreen, #settings, #home-hint");
  }
  function pointer(action, event, button) {
    const ratio = pixelRatio();
    call("zerant_pointer", action, Math.floor((event.clientX - gameArea.left) * ratio),
         Math.floor((event.clientY - gameArea.top) * ratio), button,
         event.pointerType === "touch" ? 1 : 0);
  }
  stage.addEventListener("pointerdown", (event) => {
    if (!onPage(event)) return;
    useTouch(event.pointerType === "touch");
    if (!event.isPrimary) return;
    try { stage.setPointerCapture(event.pointerId); } catch (error) { /* gone already */ }
    pointer(POINTER.press, event, GAME_BUTTON[event.button] || 1);
  });
  stage.addEventListener("pointermove", (event) => {
    if (event.isPrimary && onPage(event)) pointer(POINTER.move, event, 0);
  });
  for (const type of ["pointerup", "pointercancel"]) {
    stage.addEventListener(type, (event) => {
      if (event.isPrimary && onPage(event)) pointer(POINTER.release, event, GAME_BUTTON[event.button] || 1);
    });
  }
  stage.addEventListener("wheel", (event) => {
    if (!onPage(event)) return;
    event.preventDefault();
    if (event.deltaY !== 0) call("zerant_pointer", POINTER.wheel, 0, 0, event.deltaY < 0 ? 1 : -1, 0);
  }, { passive: false });

  // Any click gives the game its keys back: nothing else on the page keeps
  // the focus (the dialog's button does, while it shows).
  window.addEventListener("pointerdown", (event) => {
    const focused = document.activeElement;
    if (focused && focused !== document.body && !dialog.contains(focused) && focused !== start) {
      focused.blur();
    }
    if (event.target.closest("#fullscreen, #settings, #home-hint")) event.preventDefault();
  }, true);

  // ---- Keys ----------------------------------------------------------

  // The game's keys come through SDL's listeners on the window. While the
  // dialog shows, its button has them and the game none.
  for (const type of ["keydown", "keyup", "keypress"]) {
    window.addEventListener(type, (event) => {
      if (!dialog.hidden) event.stopPropagation();
      if (type === "keydown") useTouch(false);
    }, true);
  }

  // ---- Phones held upright -------------------------------------------

  function checkOrientation() {
    const upright = window.innerHeight > window.innerWidth;
    const phone = touchInput || coarsePointer.matches;
    const hold = started && !page.ended && upright && phone;
    if (turnHint.hidden === !hold) return;
    turnHint.hidden = !hold;
    call("zerant_page_hold", hold ? 1 : 0);
  }

  // ---- The message dialog --------------------------------------------

  // Messages wait in line; the game runs no pass while one is shown.
  const messages = [];
  function showNextMessage() {
    if (messages.length === 0) {
      dialog.hidden = true;
      if (document.activeElement === dialogOk) dialogOk.blur();
      return;
    }
    const message = messages[0];
    dialog.classList.toggle("error", message.isError);
    dialogCaption.textContent = message.caption;
    dialogText.textContent = message.text;
    dialog.hidden = false;
    dialogOk.focus();
  }
  dialogOk.addEventListener("click", () => {
    messages.shift();
    showNextMessage();
  });

  // ---- Full screen ---------------------------------------------------

  // Full screen needs a click or key of the player's: a request made from
  // the game's loop waits for the next one. A change the browser makes by
  // itself (its own key, a gesture) is the player's and the game follows it.
  // An iPad's Safari knows only the prefixed calls; an iPhone's none at all.
  let fullScreenPending = null;
  function fullScreenNow() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function canShowFullScreen() {
    return !!(stage.requestFullscreen || stage.webkitRequestFullscreen) &&
      document.fullscreenEnabled !== false && document.webkitFullscreenEnabled !== false;
  }
  function requestFullScreen() {
    if (stage.requestFullscreen) {
      stage.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    } else if (stage.webkitRequestFullscreen) {
      stage.webkitRequestFullscreen();
    }
  }
  function applyFullScreen() {
    if (fullScreenPending === null || fullScreenPending === fullScreenNow()) {
      fullScreenPending = null;
      return;
    }
    if (fullScreenPending) {
      requestFullScreen();
    } else if (document.exitFullscreen) {
      document.exitFullscreen().catch(() => {});
    } else if (document.webkitExitFullscreen) {
      document.webkitExitFullscreen();
    }
  }
  ["pointerdown", "keydown"].forEach((type) => {
    window.addEventListener(type, applyFullScreen, true);
  });
  function fullScreenChanged() {
    fullScreenPending = null;
    if (fullScreenNow() && (touchInput || coarsePointer.matches) && screen.orientation &&
        screen.orientation.lock) {
      screen.orientation.lock("landscape").catch(() => {});
    }
    call("zerant_page_full_screen_changed", fullScreenNow() ? 1 : 0);
  }
  document.addEventListener("fullscreenchange", fullScreenChanged);
  document.addEventListener("webkitfullscreenchange", fullScreenChanged);

  // Without full screen (an iPhone), a page started from the home screen
  // fills the screen: a hint says so once, until the player closes it.
  const homeHint = byId("home-hint");
  const HOME_HINT_SEEN = "zerant-home-hint-seen";
  function standalone() {
    return navigator.standalone === true ||
      window.matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
  }
  function offerHomeScreen() {
    if (canShowFullScreen()) return;
    fullScreenButton.hidden = true;
    let seen = false;
    try { seen = localStorage.getItem(HOME_HINT_SEEN) === "1"; } catch (error) { /* no storage */ }
    if (seen || standalone() || !(touchInput || coarsePointer.matches)) return;
    homeHint.hidden = false;
  }
  byId("home-hint-close").addEventListener("click", () => {
    homeHint.hidden = true;
    try { localStorage.setItem(HOME_HINT_SEEN, "1"); } catch (error) { /* no storage */ }
  });
  // The gear opens and closes the settings panel, as F1 does.
  settingsButton.addEventListener("click", () => call("zerant_settings"));
  fullScreenButton.addEventListener("click", () => {
    fullScreenPending = !fullScreenNow();
    applyFullScreen();
  });

  // ---- The game's side -----------------------------------------------

  const page = {
    startedAt: 0,
    firstFrameAt: 0,
    frames: 0,
    ended: false,
    stageWidth: () => Math.max(1, Math.round(gameArea.width * pixelRatio())),
    stageHeight: () => Math.max(1, Math.round(gameArea.height * pixelRatio())),
    present: present,
    takesRows: takesRows,
    framePixels: framePixels,
    // Which way the frame reaches the screen: "webgl", "worker" (the canvas
    // in a worker) or "canvas" (on the page's thread).
    presenter: () => way,
    showMessage(isError, caption, text) {
      messages.push({ isError: isError, caption: caption, text: text });
      if (messages.length === 1) showNextMessage();
    },
    messageShowing: () => messages.length > 0,
    download: download,
    share: share,
    pickFile: pickFile,
    keepStorage: keepStorage,
    storageKept: () => storageKept,
    lastSharedLink: "",
    setFullScreen(on) {
      fullScreenPending = on;
      applyFullScreen();
    },
    pointerShown(shown) {
      gamePointerShown = shown;
      updateControls();
    },
    framePresented() {
      page.frames++;
      if (!page.firstFrameAt) page.firstFrameAt = performance.now();
    },
    gameEnded() {
      page.ended = true;
      updateControls();
      checkOrientation();
      fullScreenPending = false;
      applyFullScreen();
      startLabel.textContent = "The game has ended";
      startHint.textContent = (touchInput ? "Tap" : "Click") + " to play again";
      start.hidden = false;
      start.onclick = () => location.reload();
    },
  };

  // ---- Loading and "Click to play" -----------------------------------

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }
  function showProgress(loaded, total) {
    progress.hidden = false;
    progressBar.style.width = total > 0 ? Math.min(100, (100 * loaded) / total) + "%" : "0";
    progressText.textContent = total > 0 ? megabytes(loaded) + " of " + megabytes(total) + " MB" : "";
  }

  function startGame(event) {
    // This click starts the sound and belongs to no button of the game.
    event.preventDefault();
    event.stopPropagation();
    start.removeEventListener("click", startGame);
    start.removeEventListener("keydown", startOnKey);
    start.hidden = true;
    start.blur();
    // A phone plays best on the whole screen, held sideways.
    if (touchInput && !fullScreenNow() && canShowFullScreen()) requestFullScreen();
    if (audioContext && audioContext.state !== "running") audioContext.resume().catch(() => {});
    started = true;
    stage.classList.add("playing");
    offerHomeScreen();
    page.startedAt = performance.now();
    const flight = sharedFlightPath() || droppedFlight;
    Module.callMain(flight ? pageArguments().concat([flight]) : pageArguments());
    updateControls();
    checkOrientation();
  }
  function startOnKey(event) {
    if (event.key === "Enter" || event.key === " ") startGame(event);
  }
  start.addEventListener("pointerdown", (event) => useTouch(event.pointerType === "touch"));

  window.Module = {
    canvas: frameCanvas,
    zerantPage: page,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The data pack reports "Downloading data... (loaded/total)".
    setStatus(text) {
      const counts = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (counts) {
        startLabel.textContent = "Downloading the game…";
        showProgress(Number(counts[1]), Number(counts[2]));
      } else if (text) {
        startLabel.textContent = text.replace(/\.\.\.$/, "…");
      }
    },
    onRuntimeInitialized() {
      const touch = touchInput || coarsePointer.matches;
      progress.hidden = true;
      progressText.textContent = "";
      startLabel.textContent = touch ? "Tap to play" : "Click to play";
      startHint.textContent = touch
        ? "Buttons at the sides turn, thrust and fire; tap the menus"
        : "Arrows fly, Space fires, Esc leaves a mission";
      start.addEventListener("click", startGame);
      start.addEventListener("keydown", startOnKey);
      start.focus();
      document.body.dataset.ready = "1";
      keepSiteOffline();
    },
    onAbort(what) {
      page.showMessage(true, "Zerant", "The game stopped: " + what);
    },
  };
  showProgress(0, 0);
  arrangeStage();
  if (!canShowFullScreen()) fullScreenButton.hidden = true;

  // The program and its wasm are fetched by the page itself, at once: what
  // it fetched goes into the offline copy as it is (no browser has to keep
  // it in its own cache for that), and the wasm compiles while it downloads.
  // The data pack is asked for by the program; every file it asks for is
  // found beside the page.
  const keptResponses = new Map();  // file -> a copy of the response the page used
  function fetchKept(file) {
    return fetch(file, { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(file + ": " + response.status + " " + response.statusText);
      keptResponses.set(file, response.clone());
      return response;
    });
  }
  function cannotLoad(error) {
    page.showMessage(true, "Zerant", "The game cannot be loaded: " +
      String(error && error.message || error) + ". Reload the page to try again.");
  }
  const wasm = fetchKept("zerant.wasm");
  Module.locateFile = (path) => new URL(path, location.href).href;
  Module.instantiateWasm = (imports, receive) => {
    wasm.then((response) => {
      const typed = /^application\/wasm/.test(response.headers.get("Content-Type") || "");
      return typed && WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
    }).then((result) => receive(result.instance, result.module)).catch(cannotLoad);
    return {};  // the exports come to `receive`
  };
  fetchKept("zerant.js").then((response) => response.text()).then((text) => {
    const program = document.createElement("script");
    program.src = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
    program.addEventListener("load", makeAudioContext);
    document.body.appendChild(program);
  }).catch(cannotLoad);

  // ---- The offline copy ----------------------------------------------

  // The service worker keeps the whole site of one build, so the game starts
  // without the network after one visit. A newer build waits until no page
  // of the old one runs; a page that has not started the game yet takes it
  // at once (and loads again, every file from the new build).
  //
  // On a first visit no worker serves the page, which has just downloaded
  // the game: what it got is put into its build's cache from the browser's
  // own (no second download; a file the page did not load comes from the
  // server), and only then is the worker registered, which fetches what is
  // still missing. tools/web/build.sh writes the build in.
  const BUILD = "@VERSION@";
  // What the page loads, and what the browser loads for it (the tab's icon,
  // the home screen's, the manifest and the launcher's icon it names).
  const FIRST_VISIT_FILES = ["index.html", "page.js", "zerant.js", "zerant.wasm", "zerant.data",
                             "manifest.webmanifest", "favicon.png", "apple-touch-icon.png",
                             "icon-192.png"];
  async function keepWhatThePageLoaded() {
    if (navigator.serviceWorker.controller || !window.caches || BUILD.startsWith("@")) return;
    const cache = await caches.open("zerant-" + BUILD);
    // The page itself was loaded from its own address (often the folder).
    const ownAddress = location.href.replace(/#.*$/, "");
    await Promise.all(FIRST_VISIT_FILES.map(async (file) => {
      const url = new URL(file, location.href).href;
      if (await cache.match(url)) return;
      const response = keptResponses.get(file) ||
        await fetch(file === "index.html" ? ownAddress : url, { cache: "force-cache" });
      if (response.ok) await cache.put(url, response);
    }));
    keptResponses.clear();
  }

  function keepSiteOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    let updating = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (updating && !started) location.reload();
    });
    const takeUpdate = (worker) => {
      if (!worker || started || !navigator.serviceWorker.controller) return;
      updating = true;
      worker.postMessage("take-over");
    };
    keepWhatThePageLoaded()
      .catch((error) => console.warn("The offline copy downloads the game again: " + error))
      .then(() => navigator.serviceWorker.register("sw.js"))
      .then((registration) => {
        takeUpdate(registration.waiting);
        registration.addEventListener("updatefound", () => {
          const worker = registration.installing;
          if (!worker) return;
          worker.addEventListener("statechange", () => {
            if (worker.state === "installed") takeUpdate(worker);
          });
        });
      }).catch((error) => console.warn("No offline copy: " + error));
  }
})();
