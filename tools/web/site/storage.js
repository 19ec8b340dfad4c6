// Linked into zerant.js (--pre-js): the browser's lasting storage for the
// player's files. IndexedDB is mounted at /kept and read before main runs;
// the game copies every file it writes there and asks for it to be stored.
// One store runs at a time; a request during it runs once more afterwards.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/kept");
  FS.mount(IDBFS, {}, "/kept");
  addRunDependency("zerant-kept-files");
  FS.syncfs(true, function (error) {
    if (error && Module.zerantPage) {
      Module.zerantPage.showMessage(true, "Zerant",
        "Saved progress and settings cannot be read from the browser's storage: " +
        String(error && error.message || error) +
        ". The game runs, but what it saves may not last.");
    }
    removeRunDependency("zerant-kept-files");
  });
});

Module.zerantStorage = (function () {
  var storing = false;
  var again = false;
  var pending = [];
  var inFlight = [];
  var stores = 0;

  function finish(error) {
    var paths = inFlight;
    inFlight = [];
    storing = false;
    stores++;
    if (error) {
      var text = "Unable to keep " + paths.join(", ") + " in the browser's storage: " +
        String(error && error.message || error);
      if (Module.zerantPage) Module.zerantPage.showMessage(true, "Zerant", text);
      else console.error(text);
    }
    if (again) {
      again = false;
      store();
    }
  }

  function store(path) {
    if (path && pending.indexOf(path) < 0) pending.push(path);
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    inFlight = pending;
    pending = [];
    try {
      FS.syncfs(false, finish);
    } catch (error) {
      finish(error);
    }
  }

  return {
    store: store,
    // Tests wait until every write has reached IndexedDB.
    idle: function () { return !storing && !again; },
    stores: function () { return stores; },
  };
})();
