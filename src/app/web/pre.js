// Runs inside treadfire.js before the program: the page's persistent storage under SDL's data
// folder, the flush the program asks for after each save, and the phone's back key.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

// SDL_GetPrefPath puts the data folder under /libsdl. Its files are loaded from IndexedDB before
// main() runs, so the first scene already sees the save.
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('treadfire-storage');
  FS.syncfs(true, function (err) {
    Module.treadfireStorageLoaded = !err;
    if (err) console.error('Treadfire: the saved data could not be loaded from the browser storage:', err);
    removeRunDependency('treadfire-storage');
  });
});

// One flush of the data folder to IndexedDB; the program is told how it ended (it queues, logs
// and retries). treadfireFlushes counts the flushes that succeeded (the browser test waits on it).
Module.treadfireFlushes = 0;
Module.treadfireFlush = function () {
  FS.syncfs(false, function (err) {
    if (!err) Module.treadfireFlushes++;
    var message = err ? String((err && (err.message || err.name)) || err) : '';
    Module.ccall('tf_web_storage_flushed', null, ['number', 'string'], [err ? 0 : 1, message]);
  });
};

// The phone's back key (a step back in the page's history) reaches the game as Escape, which is
// the game's back key, and the page stays where it is.
Module.treadfireHandleBackKey = function () {
  if (!window.history || !window.history.pushState) return;
  window.history.pushState({ treadfire: true }, '');
  window.addEventListener('popstate', function () {
    window.history.pushState({ treadfire: true }, '');
    var init = { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true };
    window.dispatchEvent(new KeyboardEvent('keydown', init));
    window.dispatchEvent(new KeyboardEvent('keyup', init));
  });
};
