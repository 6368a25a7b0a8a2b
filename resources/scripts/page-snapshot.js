// Reads all the session may ask of the top-level document, in one pass, and
// answers it as JSON text. Called with the ids the session looks up and the
// class of the inbox rows it reads; it marks the document with a fresh
// token, by which the replay knows the page is still the one read here.
(function (args) {
  'use strict';
  var bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  var token = Array.prototype.map.call(bytes, function (b) {
    return (b + 256).toString(16).slice(1);
  }).join('');
  window.__larkspurToken = token;

  function kindsOf(el) {
    var kinds = [];
    if (el instanceof HTMLElement) kinds.push('element');
    if (el instanceof HTMLInputElement) kinds.push('input');
    if (el instanceof HTMLFormElement) kinds.push('form');
    if (el instanceof HTMLTableElement) kinds.push('table');
    return kinds;
  }

  // Cells only of the rows the scan looks into.
  function rowsOf(table) {
    var rows = [];
    var all = table.rows;
    for (var i = 0; i < all.length; ++i) {
      var row = all[i];
      var className = row.getAttribute('class');
      var cells = null;
      if (className === args.newRowClass) {
        cells = [];
        for (var j = 0; j < row.cells.length; ++j) {
          var cell = row.cells[j];
          cells.push([cell.innerText, cell.innerHTML]);
        }
      }
      rows.push({ className: className, cells: cells });
    }
    return rows;
  }

  var elements = {};
  args.ids.forEach(function (id) {
    var el = document.getElementById(id);
    if (!el) return;
    var entry = { kinds: kindsOf(el) };
    if (el instanceof HTMLTableElement) entry.rows = rowsOf(el);
    elements[id] = entry;
  });
  return JSON.stringify({ token: token, elements: elements, links: document.links.length });
})
