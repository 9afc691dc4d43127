// Mounts the game's writable directory on IndexedDB and reads it in before main runs. The engine asks every frame
// whether anything under it changed (names, sizes and modification times) and writes it back when so.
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
  FS.syncfs(true, function (error) {
    if (error) state.error = String(error);
    state.synced = Module['lexavoStorageSnapshot']();
    removeRunDependency('lexavo-storage');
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
