// The page around the game: "Click to play", the canvas scaled to the
// browser window, the message dialog, full screen, and the end of the game.
// zerant.js calls into Module.zerantPage; everything else stays here.
(function () {
  "use strict";

  var stage = document.getElementById("stage");
  var canvas = document.getElementById("canvas");
  var start = document.getElementById("start");
  var startLabel = document.getElementById("start-label");
  var startHint = document.getElementById("start-hint");
  var dialog = document.getElementById("dialog");
  var dialogCaption = document.getElementById("dialog-caption");
  var dialogText = document.getElementById("dialog-text");
  var dialogOk = document.getElementById("dialog-ok");
  var fullScreenButton = document.getElementById("fullscreen");

  var FRAME_WIDTH = 800;
  var FRAME_HEIGHT = 600;

  // The command line of the page: words after "?", separated by "&" or "+"
  // ("index.html?PILOT_KEYS" turns on the cheat keys).
  function pageArguments() {
    var query = location.search.replace(/^\?/, "");
    if (!query) return [];
    return query.split(/[&+]/).filter(Boolean).map(decodeURIComponent);
  }

  // As large as the window allows with the aspect kept: whole multiples
  // while one fits (sharp pixels), otherwise smoothly smaller.
  function fit() {
    var scale = Math.min(window.innerWidth / FRAME_WIDTH, window.innerHeight / FRAME_HEIGHT);
    var integer = scale >= 1;
    if (integer) scale = Math.floor(scale);
    canvas.style.width = Math.round(FRAME_WIDTH * scale) + "px";
    canvas.style.height = Math.round(FRAME_HEIGHT * scale) + "px";
    canvas.classList.toggle("integer", integer);
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  fit();

  // Messages wait in line; the game runs no pass while one is shown.
  var messages = [];
  function showNextMessage() {
    if (messages.length === 0) {
      dialog.hidden = true;
      canvas.focus();
      return;
    }
    var message = messages[0];
    dialog.classList.toggle("error", message.isError);
    dialogCaption.textContent = message.caption;
    dialogText.textContent = message.text;
    dialog.hidden = false;
    dialogOk.focus();
  }
  dialogOk.addEventListener("click", function () {
    messages.shift();
    showNextMessage();
  });

  // Full screen needs a click or key of the player's: a request made from
  // the game's loop waits for the next one.
  var fullScreenWanted = false;
  function applyFullScreen() {
    if (fullScreenWanted && !document.fullscreenElement && stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    } else if (!fullScreenWanted && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  }
  ["pointerdown", "keydown"].forEach(function (type) {
    window.addEventListener(type, function () {
      if (fullScreenWanted !== !!document.fullscreenElement) applyFullScreen();
    }, true);
  });
  fullScreenButton.addEventListener("click", function () {
    fullScreenWanted = !document.fullscreenElement;
    applyFullScreen();
    canvas.focus();
  });

  var page = {
    startedAt: 0,
    firstFrameAt: 0,
    frames: 0,
    ended: false,
    showMessage: function (isError, caption, text) {
      messages.push({ isError: isError, caption: caption, text: text });
      if (messages.length === 1) showNextMessage();
    },
    messageShowing: function () { return messages.length > 0; },
    setFullScreen: function (on) {
      fullScreenWanted = on;
      applyFullScreen();
    },
    framePresented: function () {
      page.frames++;
      if (!page.firstFrameAt) page.firstFrameAt = performance.now();
    },
    gameEnded: function () {
      page.ended = true;
      fullScreenWanted = false;
      applyFullScreen();
      startLabel.textContent = "The game has ended";
      startHint.textContent = "Click to play again";
      start.hidden = false;
      start.onclick = function () { location.reload(); };
    },
  };

  function startGame(event) {
    // This click starts the sound and belongs to no button of the game.
    event.preventDefault();
    event.stopPropagation();
    start.removeEventListener("click", startGame);
    start.removeEventListener("keydown", startOnKey);
    start.hidden = true;
    canvas.focus();
    page.startedAt = performance.now();
    Module.callMain(pageArguments());
  }
  function startOnKey(event) {
    if (event.key === "Enter" || event.key === " ") startGame(event);
  }

  window.Module = {
    canvas: canvas,
    zerantPage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (text) startLabel.textContent = text.replace(/\(\d+\/\d+\)$/, "").trim() || "Loading…";
    },
    onRuntimeInitialized: function () {
      startLabel.textContent = "Click to play";
      startHint.textContent = "Arrows fly, Space fires, Esc leaves a mission";
      start.addEventListener("click", startGame);
      start.addEventListener("keydown", startOnKey);
      start.focus();
      document.body.dataset.ready = "1";
    },
    onAbort: function (what) {
      page.showMessage(true, "Zerant", "The game stopped: " + what);
    },
  };
  canvas.addEventListener("pointerdown", function () { canvas.focus(); });
})();
