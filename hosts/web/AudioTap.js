// What the page hands to Web Audio, for its tests and benches: window.lexavoHeard(since) wraps SDL's audio feed
// on first call and returns the blocks fed since the page's time `since` (ms), each [time ms, samples, samples
// above a whisper, loudest], the output's sample rate, and when the last touch lifted.
(function () {
  var tap = { node: null, blocks: [], touchEnd: 0 };
  var whisper = 0.003; // well under the quietest sound the game makes, well over rounding noise
  document.addEventListener('touchend', function (e) { tap.touchEnd = e.timeStamp; }, true);
  function install() {
    var sdl = Module['SDL2'];
    var node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    if (!node || node === tap.node) return;
    var feed = node['onaudioprocess'];
    node['onaudioprocess'] = function (e) {
      feed(e);
      var data = e['outputBuffer'].getChannelData(0), loud = 0, peak = 0;
      for (var i = 0; i < data.length; ++i) {
        var v = Math.abs(data[i]);
        if (v > whisper) ++loud;
        if (v > peak) peak = v;
      }
      tap.blocks.push([performance.now(), data.length, loud, peak]);
      if (tap.blocks.length > 4000) tap.blocks.shift();
    };
    tap.node = node;
  }
  window.lexavoHeard = function (since) {
    install();
    var sdl = Module['SDL2'];
    return { installed: !!tap.node, rate: sdl && sdl.audioContext ? sdl.audioContext.sampleRate : 0,
             touchEnd: tap.touchEnd, blocks: tap.blocks.filter(function (b) { return b[0] >= (since || 0); }) };
  };
})();
