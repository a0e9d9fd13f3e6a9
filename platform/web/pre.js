// The game's side of its page, run before main(): the store on IndexedDB (IDBFS) behind a Web
// Lock, its copies after each commit, the log to the console and window.discupDumpState().
// The page (index.html) sets Module.arguments from its address and Module.discupNotice.
Module.arguments = Module.arguments || [];

// The log: "[info] ..." lines to console.log, everything else to console.error.
Module.print = function (line) { console.log(line); };
Module.printErr = function (line) {
  // When the first frame was shown, in milliseconds since the page's navigation began.
  if (line.indexOf('[info] First frame shown') === 0) window.discupFirstFrameAt = performance.now();
  if (line.indexOf('[info] ') === 0) console.log(line); else console.error(line);
};

function discupNotice(text) {
  console.error('[error] ' + text);
  if (Module.discupNotice) Module.discupNotice(text);
}

// One tab holds the store; another one plays with a store in memory and says why.
Module.discupStore = 'starting';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in Module.discupEnv || {}) ENV[name] = Module.discupEnv[name];
  var folder = '/store';
  FS.mkdir(folder);
  addRunDependency('discup-store');
  var begun = false;
  function begin(kept, why) {
    if (begun) return;
    begun = true;
    Module.discupStore = kept ? 'kept' : why;
    Module.arguments.push('--prefs', kept ? folder + '/prefs.sqlite3' : ':memory:');
    if (!kept) {
      discupNotice(why === 'elsewhere'
        ? 'Discup is already open in another tab or window: this one plays without keeping coins, wins or settings.'
        : 'This browser refuses to keep data for this page: the game plays without keeping coins, wins or settings.');
    }
    removeRunDependency('discup-store');
  }
  if (!navigator.locks || !window.indexedDB) {
    begin(false, 'refused');
    return;
  }
  try {
    navigator.locks.request('discup-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        begin(false, 'elsewhere');
        return undefined;
      }
      try {
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function (err) { begin(!err, 'refused'); });
      } catch (e) {
        begin(false, 'refused');
      }
      return new Promise(function () {});  // held for as long as the page is open
    }).catch(function () { begin(false, 'refused'); });
  } catch (e) {
    begin(false, 'refused');
  }
});

// After each commit: the store's folder to IndexedDB, one copy at a time.
var discupSync = { running: false, again: false };
Module.discupStoreWritten = function () {
  if (Module.discupStore !== 'kept') return;
  if (discupSync.running) {
    discupSync.again = true;
    return;
  }
  discupSync.running = true;
  FS.syncfs(false, function (err) {
    discupSync.running = false;
    if (err) discupNotice('The game could not save to this browser\'s storage: ' + err);
    if (discupSync.again) {
      discupSync.again = false;
      Module.discupStoreWritten();
    }
  });
};

// For tests: whether a copy to IndexedDB is still under way, and the state dump (as --dump-state).
window.discupStorePending = function () { return discupSync.running || discupSync.again; };
window.discupPagePoint = function (x, y, z) {
  if (!Module.calledRun) return null;
  return JSON.parse(UTF8ToString(Module._discup_page_point(x, y, z)));
};
window.discupDumpState = function () {
  if (!Module.calledRun) return null;
  return JSON.parse(UTF8ToString(Module._discup_dump_state()));
};
