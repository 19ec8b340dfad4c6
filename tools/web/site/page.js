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
  const screenCanvas = byId("screen");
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

  let screenContext = null;
  let shownLayout = "";

  // The game has put its frame into the frame canvas and says where it goes
  // on the stage (device pixels): enlarged by `whole` nearest-neighbour into
  // the screen canvas, which the browser then brings to the rectangle,
  // filtered or (when not `filtered`) nearest-neighbour all the way.
  function showFrame(frame, x, y, w, h, whole, filtered) {
    const width = filtered && whole > 1 ? frame.width * whole : frame.width;
    const height = filtered && whole > 1 ? frame.height * whole : frame.height;
    if (screenCanvas.width !== width || screenCanvas.height !== height || !screenContext) {
      screenCanvas.width = width;
      screenCanvas.height = height;
      screenContext = screenCanvas.getContext("2d", { alpha: false });
    }
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(frame, 0, 0, width, height);
    const layout = [x, y, w, h, filtered, pixelRatio()].join();
    if (layout !== shownLayout) {
      shownLayout = layout;
      const ratio = pixelRatio();
      screenCanvas.style.left = x / ratio + "px";
      screenCanvas.style.top = y / ratio + "px";
      screenCanvas.style.width = w / ratio + "px";
      screenCanvas.style.height = h / ratio + "px";
      screenCanvas.classList.toggle("nearest", !filtered);
    }
    page.framePresented();
  }

  function stageResized() {
    call("zerant_page_resized");
    checkOrientation();
  }
  window.addEventListener("resize", stageResized);
  document.addEventListener("fullscreenchange", stageResized);

  // ---- Touch or keys: the on-screen controls -------------------------

  let touchInput = false;
  let gamePointerShown = true;

  function updateControls() {
    stage.classList.toggle("touch", touchInput && started && !page.ended && !gamePointerShown);
    stage.classList.toggle("pointer", gamePointerShown);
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
    return !event.target.closest("#controls, #dialog, #start, #fullscreen, #settings");
  }
  function pointer(action, event, button) {
    const ratio = pixelRatio();
    call("zerant_pointer", action, Math.floor(event.clientX * ratio),
         Math.floor(event.clientY * ratio), button, event.pointerType === "touch" ? 1 : 0);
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
    if (event.target.closest("#fullscreen, #settings")) event.preventDefault();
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
  let fullScreenPending = null;
  function fullScreenNow() {
    return !!document.fullscreenElement;
  }
  function applyFullScreen() {
    if (fullScreenPending === null || fullScreenPending === fullScreenNow()) {
      fullScreenPending = null;
      return;
    }
    if (fullScreenPending && stage.requestFullscreen) {
      stage.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    } else if (!fullScreenPending && document.exitFullscreen) {
      document.exitFullscreen().catch(() => {});
    }
  }
  ["pointerdown", "keydown"].forEach((type) => {
    window.addEventListener(type, applyFullScreen, true);
  });
  document.addEventListener("fullscreenchange", () => {
    fullScreenPending = null;
    if (fullScreenNow() && (touchInput || coarsePointer.matches) && screen.orientation &&
        screen.orientation.lock) {
      screen.orientation.lock("landscape").catch(() => {});
    }
    call("zerant_page_full_screen_changed", fullScreenNow() ? 1 : 0);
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
    stageWidth: () => Math.max(1, Math.round(stage.clientWidth * pixelRatio())),
    stageHeight: () => Math.max(1, Math.round(stage.clientHeight * pixelRatio())),
    showFrame: showFrame,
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
    if (touchInput && !fullScreenNow() && stage.requestFullscreen) {
      stage.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    }
    if (audioContext && audioContext.state !== "running") audioContext.resume().catch(() => {});
    started = true;
    stage.classList.add("playing");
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
    },
    onAbort(what) {
      page.showMessage(true, "Zerant", "The game stopped: " + what);
    },
  };
  showProgress(0, 0);

  const program = document.createElement("script");
  program.src = "zerant.js";
  program.async = true;
  program.addEventListener("load", makeAudioContext);
  document.body.appendChild(program);

  // ---- The offline copy ----------------------------------------------

  // The service worker keeps the whole site of one build, so the game starts
  // without the network after one visit. A newer build waits until no page
  // of the old one runs; a page that has not started the game yet takes it
  // at once (and loads again, every file from the new build).
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    let updating = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (updating && !started) location.reload();
    });
    const takeUpdate = (worker) => {
      if (!worker || started || !navigator.serviceWorker.controller) return;
      updating = true;
      worker.postMessage("take-over");
    };
    navigator.serviceWorker.register("sw.js").then((registration) => {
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
