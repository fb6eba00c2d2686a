// The user data folder (StoragePaths under the page's HOME) is kept in IndexedDB, so
// saved data survives a reload: it is read in before main runs and written back after
// each change, one copy at a time.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/home/web_user/.local/share/driftaway';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('driftaway: saved data could not be read: ' + error);
    removeRunDependency('saved-files');
  });
});

var savedFilesBusy = false, savedFilesAgain = false;
Module['persistSavedFiles'] = function () {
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
