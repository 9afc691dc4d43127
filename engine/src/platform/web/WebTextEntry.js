// The page's text input over the game's field while the field has the focus, so that a phone opens its own
// keyboard (see WebTextEntry.cpp). Transparent: the field itself shows what it kept.
Module['lexavoTextEntry'] = (function () {
  var input = null;
  var hiding = false;
  function call(name, text) {
    return Module['ccall'](name, text === undefined ? null : 'string', text === undefined ? [] : ['string'],
                           text === undefined ? [] : [text]);
  }
  function changed() {
    var kept = call('lexavo_text_entry_changed', input.value);
    if (kept !== input.value) input.value = kept;
  }
  function make() {
    input = document.createElement('input');
    input.id = 'lexavo-text-entry';
    ['autocomplete', 'autocorrect', 'autocapitalize'].forEach(function (name) { input.setAttribute(name, 'off'); });
    input.spellcheck = false;
    // 16 px: with smaller text a phone's browser zooms the page in when the input takes the focus.
    input.style.cssText = 'position:fixed;z-index:5;display:none;margin:0;padding:0;border:0;outline:none;' +
      'background:transparent;color:transparent;caret-color:transparent;font-size:16px;touch-action:manipulation';
    // A word being composed (an Indic keyboard's) goes to the field once it is committed.
    input.addEventListener('input', function (e) { if (!e.isComposing) changed(); });
    input.addEventListener('compositionend', changed);
    input.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Enter') { e.preventDefault(); call('lexavo_text_entry_submit'); }
    });
    input.addEventListener('blur', function () { if (!hiding) call('lexavo_text_entry_dismissed'); });
    document.body.appendChild(input);
  }
  return {
    show: function (text, masked) {
      if (!input) make();
      input.type = masked ? 'password' : 'text';
      input.value = text;
      input.style.display = 'block';
      input.focus();
    },
    setValue: function (text) {
      if (input && input.value !== text) input.value = text;
    },
    place: function (x, y, width, height) {
      if (!input) return;
      input.style.left = x + 'px';
      input.style.top = y + 'px';
      input.style.width = width + 'px';
      input.style.height = height + 'px';
    },
    hide: function () {
      if (!input || input.style.display === 'none') return;
      hiding = true;
      input.blur();
      input.style.display = 'none';
      hiding = false;
      if (Module['canvas']) Module['canvas'].focus();
    }
  };
})();
