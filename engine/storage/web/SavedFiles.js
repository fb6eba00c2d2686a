// The user data folder (StoragePaths under the page's HOME) is kept in IndexedDB, so
// saved data survives a reload: it is read in before main runs and written back after
// each change, one copy at a time. A browser that keeps no storage for the page (a
// private window, storage blocked) or never answers plays without saving, and says so.
//
// Each page writes its whole folder back, so two pages of the game at once would undo
// each other's days: one page plays, and another one opened meanwhile waits, says so
// (onHeldByAnotherTab), and starts once the first one is closed, from what it saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/home/web_user/.local/share/driftaway';
  FS.mkdirTree(folder);
  addRunDependency('saved-files');
  // A browser without Web Locks (an address other than https or this machine's) plays
  // without the wait.
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks) return readSavedFiles(folder);
  var name = 'driftaway-saved-files';
  var read = false;
  var readOnce = function () {
    if (read) return;
    read = true;
    readSavedFiles(folder);
  };
  // Held as long as the page lives.
  var playHere = function () {
    readOnce();
    return new Promise(function () {});
  };
  var told = function (held) {
    if (Module['onHeldByAnotherTab']) Module['onHeldByAnotherTab'](held);
  };
  try {
    locks.request(name, { ifAvailable: true }, function (lock) {
      if (lock) return playHere();
      told(true);
      locks.request(name, function () {
        told(false);
        return playHere();
      }).catch(readOnce);
    }).catch(readOnce);
  } catch (error) {
    readOnce();
  }
});

function readSavedFiles(folder) {
  // Long enough for a slow phone's first open, short enough that a player still waits.
  var firstReadSeconds = 4;
  var settled = false;
  var settle = function (why) {
    if (settled) return;
    settled = true;
    if (why) savedFilesOff(why);
    removeRunDependency('saved-files');
  };
  var timer = setTimeout(function () { settle('the browser\'s storage did not answer in ' + firstReadSeconds + ' s'); },
    firstReadSeconds * 1000);
  var done = function (why) {
    clearTimeout(timer);
    settle(why);
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) return done('the browser keeps no storage for this page');
  // Asked first on a database of its own: only a storage that answers is mounted, so
  // that an answer after the time-out can never overwrite a game already under way.
  var probe;
  try {
    probe = indexedDB.open('driftaway-probe');
  } catch (error) {
    return done('the browser\'s storage refused the page: ' + error);
  }
  probe.onerror = function () { done('the browser\'s storage refused the page: ' + probe.error); };
  probe.onsuccess = function () {
    probe.result.close();
    if (settled) return;
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      return done('the saved folder could not be mounted: ' + error);
    }
    FS.syncfs(true, function (error) {
      if (error && !settled) {
        FS.unmount(folder);
        FS.mkdirTree(folder);
      }
      done(error ? 'saved data could not be read: ' + error : '');
    });
  };
}

// Once, in the console and on the page.
var savedFilesAreOff = false;
function savedFilesOff(why) {
  if (savedFilesAreOff) return;
  savedFilesAreOff = true;
  console.warn('driftaway: ' + why + '; the game plays without saving');
  if (Module['onSavingOff']) Module['onSavingOff']();
}

// A copy is asked for after each change and runs one at a time; asked for while one
// runs, the next starts once it ends. The promise persistSavedFiles returns settles
// once a copy begun after the call has ended: true when IndexedDB holds the folder as
// it was then. savedFilesWritten settles when no copy is under way or waiting, with
// the last one's outcome; savedFilesPending tells whether one is.
var savedFilesRunning = null, savedFilesNext = null, savedFilesLast = Promise.resolve(true);
Module['savedFilesPending'] = false;
function savedFilesCopy() {
  var resolve;
  var copy = { promise: new Promise(function (r) { resolve = r; }) };
  savedFilesRunning = copy;
  Module['savedFilesPending'] = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn('driftaway: saved data could not be written: ' + error);
    savedFilesRunning = null;
    resolve(!error);
    if (savedFilesNext) {
      var next = savedFilesNext;
      savedFilesNext = null;
      next.start();
    } else {
      Module['savedFilesPending'] = false;
    }
  });
  return copy.promise;
}
Module['persistSavedFiles'] = function () {
  if (savedFilesAreOff) return Promise.resolve(false);
  if (!savedFilesRunning) return (savedFilesLast = savedFilesCopy());
  if (!savedFilesNext) {
    var next = {};
    next.promise = new Promise(function (resolve) {
      next.start = function () { savedFilesCopy().then(resolve); };
    });
    savedFilesNext = next;
    savedFilesLast = next.promise;
  }
  return savedFilesNext.promise;
};
Module['savedFilesWritten'] = function () { return savedFilesAreOff ? Promise.resolve(false) : savedFilesLast; };
