// The user data folder (StoragePaths under the page's HOME) is kept in IndexedDB, so
// saved data survives a reload: it is read in before main runs and written back after
// each change, one copy at a time. A browser that keeps no storage for the page (a
// private window, storage blocked) or never answers plays without saving, and says so.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/home/web_user/.local/share/driftaway';
  // Long enough for a slow phone's first open, short enough that a player still waits.
  var firstReadSeconds = 4;
  FS.mkdirTree(folder);
  addRunDependency('saved-files');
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
});

// Once, in the console and on the page.
var savedFilesAreOff = false;
function savedFilesOff(why) {
  if (savedFilesAreOff) return;
  savedFilesAreOff = true;
  console.warn('driftaway: ' + why + '; the game plays without saving');
  if (Module['onSavingOff']) Module['onSavingOff']();
}

var savedFilesBusy = false, savedFilesAgain = false;
Module['persistSavedFiles'] = function () {
  if (savedFilesAreOff) return;
  if (savedFilesBusy) {
    savedFilesAgain = true;
    return;
  }
  savedFilesBusy = true;
  FS.syncfs(false, function (error) {
    savedFilesBusy = false;
    if (error) console.warn('driftaway: saved data could not be written: ' + error);
    if (savedFilesAgain) {
      savedFilesAgain = false;
      Module['persistSavedFiles']();
    }
  });
};
