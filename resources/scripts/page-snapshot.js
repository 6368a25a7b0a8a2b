// Reads all the session may ask of the top-level document, in one pass, and
// answers it as JSON text. Called with the ids the session looks up, the
// class of the inbox rows it reads and the texts of a blank cell; it marks
// the document with a fresh token, by which the replay knows the page is
// still the one read here.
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

  // The href of the first link in a cell as the engine parsed it, or null.
  function linkOf(cell) {
    var link = cell.querySelector('a[href], area[href]');
    return link ? link.getAttribute('href') : null;
  }

  // What the scan reads of a new row: the texts of the cells from the
  // second on until two count (a blank cell does not), and the link of the
  // cell that gives the second. Every other cell is null.
  function cellsOf(row) {
    var cells = row.cells.length > 0 ? [null] : [];
    var counted = 0;
    for (var j = 1; j < row.cells.length; ++j) {
      if (counted === 2) {
        cells.push(null);
        continue;
      }
      var cell = row.cells[j];
      var text = cell.innerText;
      if (args.blankCellTexts.indexOf(text) < 0) ++counted;
      cells.push(counted === 2 ? [text, linkOf(cell)] : [text]);
    }
    return cells;
  }

  // Cells only of the rows the scan looks into.
  function rowsOf(table) {
    var rows = [];
    var all = table.rows;
    for (var i = 0; i < all.length; ++i) {
      var row = all[i];
      var className = row.getAttribute('class');
      rows.push({ className: className, cells: className === args.newRowClass ? cellsOf(row) : null });
    }
    return rows;
  }

  var elements = {};
  var tables = [];
  args.ids.forEach(function (id) {
    var el = document.getElementById(id);
    if (!el) return;
    var entry = { kinds: kindsOf(el) };
    if (el instanceof HTMLTableElement) {
      entry.rows = rowsOf(el);
      tables.push(el);
    }
    elements[id] = entry;
  });
  // The addresses of the session's own pages: every link outside the list
  // of mails (sign-out, settings and the like), as the engine resolved them.
  var ownPages = [];
  Array.prototype.forEach.call(document.links, function (link) {
    var inList = tables.some(function (table) { return table.contains(link); });
    if (!inList && link.href) ownPages.push(link.href);
  });
  return JSON.stringify({ token: token, elements: elements, links: document.links.length, ownPages: ownPages });
})
