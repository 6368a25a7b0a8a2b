// Carries out the session's writes on the live page, in order, if it is
// still the document the snapshot marked with args.token; answers one
// boolean per write: whether it was done. Each write names its element by
// id, by its index among the document's links, or by a selector.
(function (args) {
  'use strict';
  var writes = args.writes;
  if (window.__larkspurToken !== args.token)
    return writes.map(function () { return false; });
  return writes.map(function (w) {
    try {
      var el = ('selector' in w) ? document.querySelector(w.selector)
             : ('id' in w) ? document.getElementById(w.id) : document.links[w.link];
      if (!el) return false;
      if (w.op === 'value') {
        if (!(el instanceof HTMLInputElement)) return false;
        el.value = w.value;
      } else if (w.op === 'submit') {
        if (!(el instanceof HTMLFormElement)) return false;
        HTMLFormElement.prototype.submit.call(el);
      } else {
        HTMLElement.prototype.click.call(el);
      }
      return true;
    } catch (e) {
      return false;
    }
  });
})
