// The assets come in packages that the page's build description (window.lexavoBuild, written by package_web.py)
// names: the shared one and the player's language's before main runs, the rest after the first screen, another
// language's when the player picks it. A package is a 32-bit little-endian length, that much JSON listing
// [path, size] pairs, then the files' bytes; its files are written into the file system where absent.
(function () {
  var build = typeof window != 'undefined' && window['lexavoBuild'];
  if (!build) return;
  var loads = {};

  // Hashed names on the server, plain names in the program.
  Module['locateFile'] = function (path, prefix) { return prefix + (build.files[path] || path); };

  var progress = { total: 0, done: {}, listener: null };
  function report(key, bytes) {
    progress.done[key] = bytes;
    if (!progress.listener) return;
    var got = 0;
    for (var k in progress.done) got += progress.done[k];
    progress.listener(Math.min(got, progress.total), progress.total);
  }

  // The body read piece by piece, so the bar moves while a large file comes (sizes are the files' own, as the
  // pieces come out decoded).
  function readAll(response, key) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    var reader = response.body.getReader(), chunks = [], got = 0;
    function pump() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(got), at = 0;
          chunks.forEach(function (c) { all.set(c, at); at += c.length; });
          return all.buffer;
        }
        chunks.push(step.value);
        got += step.value.length;
        report(key, got);
        return pump();
      });
    }
    return pump();
  }

  function writePack(buffer) {
    var view = new DataView(buffer);
    var length = view.getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    var at = 4 + length;
    index.forEach(function (entry) {
      var path = '/' + entry[0];
      var dir = path.slice(0, path.lastIndexOf('/'));
      if (dir) FS.mkdirTree(dir);
      if (!FS.analyzePath(path).exists) FS.writeFile(path, new Uint8Array(buffer, at, entry[1]));
      at += entry[1];
    });
  }

  // Each package is fetched once; its promise answers whether its files are in.
  function fetchPack(name) {
    if (!loads[name]) {
      var info = build.packs[name];
      var fetched = info ? fetch(info.url).then(function (r) { return readAll(r, name); })
                         : Promise.reject(new Error('no package ' + name));
      loads[name] = { bytes: fetched, written: false };
      fetched.catch(function () { delete loads[name]; });
    }
    return loads[name].bytes;
  }

  function installPacks(names) {
    return Promise.all(names.map(fetchPack)).then(function (buffers) {
      names.forEach(function (name, i) {
        if (loads[name].written) return;
        writePack(buffers[i]);
        loads[name].written = true;
      });
      return true;
    });
  }

  function remember(language) {
    try { localStorage.setItem('lexavo.language', language); } catch (e) { /* private mode: asked again */ }
  }

  function needs(language) { return build.languages[language] || []; }

  // The first language: the address's, else the one this browser last played, else none yet (the picker then
  // needs every script's bold face, which the packages of every language bring).
  var asked = (new URLSearchParams(location.search).get('lang') || '').toUpperCase();
  var stored = null;
  try { stored = localStorage.getItem('lexavo.language'); } catch (e) { /* no storage: none stored */ }
  var language = build.languages[asked] ? asked : build.languages[stored] ? stored : '';
  if (language) remember(language);
  var first = build.start.concat(language ? needs(language)
                                          : build.later.filter(function (p) { return p.indexOf('bold-') == 0; }));
  first.forEach(function (name) { progress.total += build.packs[name].size; });
  progress.total += build.wasmSize || 0;
  progress.listener = function (got, total) {
    if (Module['setStatus']) Module['setStatus']('Downloading data... (' + got + '/' + total + ')');
  };
  var firstPacks = installPacks.bind(null, first);
  first.forEach(fetchPack);

  // The program itself, counted on the same bar and compiled while it streams in.
  function counted(response, key) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    var reader = response.body.getReader(), got = 0;
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (step) {
          if (step.done) return controller.close();
          got += step.value.length;
          report(key, got);
          controller.enqueue(step.value);
        });
      }
    });
    return new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
  }
  Module['instantiateWasm'] = function (imports, done) {
    var url = Module['locateFile']('lexavo.wasm', '');
    var streaming = typeof ReadableStream == 'function' && WebAssembly.instantiateStreaming;
    fetch(url).then(function (response) {
      if (streaming && response.body) return WebAssembly.instantiateStreaming(counted(response, 'wasm'), imports);
      return readAll(response, 'wasm').then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) { done(result.instance, result.module); })
      .catch(function (error) { if (Module['lexavoLoadFailed']) Module['lexavoLoadFailed'](error); });
    return {};
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('lexavo-packages');
    firstPacks().then(function () {
      removeRunDependency('lexavo-packages');
    }, function (error) {
      if (Module['lexavoLoadFailed']) Module['lexavoLoadFailed'](error);
    });
  });

  // After the first screen: the pictures of the countries the player has opened, the music, then the picker's faces of the other scripts, one package at a time; new countries as they open.
  function placesWanted() {
    var prefs = window['lexavoState'] && window['lexavoState']('prefs');
    if (!prefs) return [];
    var count = Number(prefs['countriesUnlockedCount_' + (prefs['Language'] || language)]) || 1;
    return build.countries.slice(0, count).map(function (c) { return 'places-' + c; })
      .filter(function (p) { return build.packs[p] && !(loads[p] && loads[p].written); });
  }
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    progress.listener = null;
    var queue = build.later.filter(function (p) { return !(loads[p] && loads[p].written); });
    (function next() {
      var name = placesWanted()[0] || queue.shift();
      if (!name) {
        Module['lexavoLaterDone'] = true;
        return setTimeout(next, 10000);
      }
      installPacks([name]).then(next, function () {
        if (queue.indexOf(name) < 0 && build.later.indexOf(name) >= 0) queue.push(name);
        setTimeout(next, 10000); // offline: once more later
      });
    })();
  });

  /// True when the packages of `name` are in the file system.
  Module['lexavoHasLanguage'] = function (name) {
    return needs(name).every(function (p) { return loads[p] && loads[p].written; });
  };
  /// Fetches the packages of `name` (the page shows the progress) and writes them; answers whether they came.
  Module['lexavoPrepareLanguage'] = function (name) {
    if (!build.languages[name]) return Promise.resolve(false);
    if (Module['lexavoHasLanguage'](name)) { remember(name); return Promise.resolve(true); }
    var names = needs(name);
    progress.done = {};
    progress.total = 0;
    names.forEach(function (p) { if (!(loads[p] && loads[p].written)) progress.total += build.packs[p].size; });
    var shown = Module['lexavoShowDownload'] && Module['lexavoShowDownload'](name);
    progress.listener = shown || null;
    return installPacks(names).then(function () {
      remember(name);
      return true;
    }, function () { return false; }).then(function (ok) {
      progress.listener = null;
      if (Module['lexavoHideDownload']) Module['lexavoHideDownload'](ok);
      return ok;
    });
  };
  /// The addresses of every package fetched so far, for the page to keep for offline starts.
  Module['lexavoFetchedPackages'] = function () {
    return Object.keys(loads).filter(function (p) { return loads[p].written; })
      .map(function (p) { return build.packs[p].url; });
  };
})();
