// Mounts the game's writable directory on IndexedDB and reads it in before main runs. The engine asks every frame
// whether anything under it changed (names, sizes and modification times) and writes it back when so.
// One page of the origin at a time owns the directory (a lock held while it lives, where the browser has locks):
// two would each write back their own copy over the other's.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/data';
  var state = { error: '', synced: '', busy: false };
  Module['lexavoStorage'] = state;
  FS.mkdir(dir);
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    state.error = String(e);
    return;
  }
  addRunDependency('lexavo-storage');
  function load() {
    FS.syncfs(true, function (error) {
      if (error) state.error = String(error);
      state.synced = Module['lexavoStorageSnapshot']();
      removeRunDependency('lexavo-storage');
    });
  }
  if (typeof navigator == 'undefined' || !navigator.locks) return load();
  navigator.locks.request('lexavo-data', { ifAvailable: true }, function (lock) {
    if (!lock) {
      var text = 'Lexavo is already open in another tab of this browser: close it, then reload this page.';
      if (Module['setStatus']) Module['setStatus'](text);
      err(text);
      return; // the program never starts here
    }
    load();
    return new Promise(function () {}); // held until the page goes
  });
});

Module['lexavoStorageSnapshot'] = function () {
  var parts = [];
  (function walk(path) {
    var names;
    try { names = FS.readdir(path); } catch (e) { return; }
    names.sort();
    for (var i = 0; i < names.length; ++i) {
      if (names[i] === '.' || names[i] === '..') continue;
      var full = path + '/' + names[i];
      var stat = FS.stat(full);
      if (FS.isDir(stat.mode)) {
        parts.push(full + '/');
        walk(full);
      } else {
        parts.push(full + ':' + stat.size + ':' + stat.mtime.getTime());
      }
    }
  })('/data');
  return parts.join('|');
};
