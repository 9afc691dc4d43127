// What the page does around the game: its loading text in the browser's language, the bar of a language being
// fetched, the service worker that keeps the game for offline starts, and the toast after a new version.
(function () {
  var build = window.lexavoBuild;
  // "Loading Lexavo…" and "No internet connection", by the browser's language code and by the game's name.
  var TEXTS = {
    en: ['ENGLISH', 'Loading Lexavo…', 'No internet connection'],
    hi: ['HINDI', 'Lexavo लोड हो रहा है…', 'इंटरनेट कनेक्शन नहीं है'],
    kn: ['KANNADA', 'Lexavo ಲೋಡ್ ಆಗುತ್ತಿದೆ…', 'ಇಂಟರ್ನೆಟ್ ಸಂಪರ್ಕವಿಲ್ಲ'],
    te: ['TELUGU', 'Lexavo లోడ్ అవుతోంది…', 'ఇంటర్నెట్ కనెక్షన్ లేదు'],
    ta: ['TAMIL', 'Lexavo ஏற்றப்படுகிறது…', 'இணைய இணைப்பு இல்லை'],
    ml: ['MALAYALAM', 'Lexavo ലോഡ് ചെയ്യുന്നു…', 'ഇന്റർനെറ്റ് കണക്ഷൻ ഇല്ല'],
    mr: ['MARATHI', 'Lexavo लोड होत आहे…', 'इंटरनेट कनेक्शन नाही'],
    bn: ['BANGLA', 'Lexavo লোড হচ্ছে…', 'ইন্টারনেট সংযোগ নেই'],
    or: ['ODIA', 'Lexavo ଲୋଡ୍ ହେଉଛି…', 'ଇଣ୍ଟରନେଟ ସଂଯୋଗ ନାହିଁ'],
    gu: ['GUJARATI', 'Lexavo લોડ થઈ રહ્યું છે…', 'ઇન્ટરનેટ કનેક્શન નથી']
  };
  function byGameName(name) {
    for (var code in TEXTS) if (TEXTS[code][0] === name) return code;
    return null;
  }
  function browserLanguage() {
    var asked = (new URLSearchParams(location.search).get('lang') || '').toUpperCase();
    var stored = null;
    try { stored = localStorage.getItem('lexavo.language'); } catch (e) { /* none */ }
    var code = byGameName(asked) || byGameName(stored);
    if (code) return code;
    var wanted = navigator.languages || [navigator.language || 'en'];
    for (var i = 0; i < wanted.length; ++i) {
      var base = String(wanted[i]).toLowerCase().split('-')[0];
      if (TEXTS[base]) return base;
    }
    return 'en';
  }

  // Each language's words in its own face, cut by the build to their letters.
  if (build) {
    var faces = '';
    for (var c in TEXTS) {
      var url = build.files['loading/' + TEXTS[c][0] + '.ttf'];
      if (url) faces += '@font-face{font-family:"Lexavo ' + c + '";src:url(' + url + ')}';
    }
    var style = document.createElement('style');
    style.textContent = faces;
    document.head.appendChild(style);
  }

  var loading = document.getElementById('loading');
  var status = document.getElementById('status');
  var fill = document.getElementById('fill');
  var code = browserLanguage();
  function say(which, lang) {
    var texts = TEXTS[lang || code];
    status.textContent = texts[which];
    status.lang = lang || code;
    status.style.fontFamily = '"Lexavo ' + (lang || code) + '", sans-serif';
  }
  say(1);

  Module['lexavoLoadFailed'] = function () { say(2); };
  // A picked language's packages: the loading screen again, over the game, with the bar.
  Module['lexavoShowDownload'] = function (name) {
    var lang = byGameName(name) || code;
    say(1, lang);
    fill.style.width = '0';
    loading.style.display = 'flex';
    return function (got, total) { fill.style.width = (total ? 100 * got / total : 100) + '%'; };
  };
  Module['lexavoHideDownload'] = function (ok) {
    if (!ok) {
      say(2);
      setTimeout(function () { loading.style.display = 'none'; }, 2500);
      return;
    }
    loading.style.display = 'none';
    keepForOffline();
  };

  if (!build) return;
  var CACHE = 'lexavo-' + build.id;

  // Every package this page fetched joins the worker's cache, so the next start needs no network.
  function keepForOffline() {
    if (!window.caches || !Module['lexavoFetchedPackages']) return;
    var urls = Module['lexavoFetchedPackages']();
    var face = build.files['loading/' + TEXTS[code][0] + '.ttf'];
    if (face) urls.push(face);
    caches.open(CACHE).then(function (cache) {
      urls.forEach(function (url) {
        cache.match(url).then(function (hit) { if (!hit) cache.add(url).catch(function () {}); });
      });
    });
  }

  function whenRunning(then) {
    (function wait() {
      if (Module['calledRun']) then();
      else setTimeout(wait, 200);
    })();
  }

  // The worker comes once the game runs, so its copies come from the browser's cache rather than the network.
  whenRunning(function () {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      (function afterLater() {
        if (Module['lexavoLaterDone']) keepForOffline();
        else setTimeout(afterLater, 500);
      })();
    }).catch(function (error) { console.warn('lexavo: no offline copy: ' + error); });
  });

  // A new version was fetched in the background by the last visit's worker and is the one running now.
  var last = null;
  try {
    last = localStorage.getItem('lexavo.build');
    localStorage.setItem('lexavo.build', build.id);
  } catch (e) { /* no storage: no toast */ }
  if (last && last !== build.id) {
    whenRunning(function () {
      var tries = 0;
      (function onMenu() {
        var screen = window.lexavoState && lexavoState('screen');
        if (screen && screen.screen === 'menu' && !screen.transition) {
          console.log('lexavo: updated from ' + last + ' to ' + build.id);
          return Module['ccall']('lexavo_toast', null, ['string'], ['GameUpdated']);
        }
        if (++tries < 240) setTimeout(onMenu, 250);
      })();
    });
  }
})();
