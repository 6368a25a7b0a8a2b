// Reads a page of a described service in one pass and answers it as JSON
// text: which of the described pages it is, whether its script is still at
// work, the login form and the notice of a login's answer, and the inbox's
// unread rows. Called with the description's selectors; marks the document
// with a fresh token, as the built-in reading does, for the replay.
(function (args) {
  'use strict';
  var bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  var token = Array.prototype.map.call(bytes, function (b) {
    return (b + 256).toString(16).slice(1);
  }).join('');
  window.__larkspurToken = token;

  var bad = null;
  // The first match of a selector, or null; a selector the engine refuses
  // is named in the answer.
  function one(root, name) {
    var selector = args.selectors[name];
    if (!selector) return null;
    try {
      return root.querySelector(selector);
    } catch (e) {
      if (bad === null) bad = name;
      return null;
    }
  }
  function all(root, name) {
    var selector = args.selectors[name];
    if (!selector) return [];
    try {
      return Array.prototype.slice.call(root.querySelectorAll(selector));
    } catch (e) {
      if (bad === null) bad = name;
      return [];
    }
  }
  function text(el) {
    return el ? (el.textContent || '').replace(/\s+/g, ' ').trim() : '';
  }

  var page = 'unknown';
  ['login', 'inbox', 'mail', 'error'].some(function (role) {
    if (one(document, 'pages.' + role)) {
      page = role;
      return true;
    }
    return false;
  });
  var answer = {
    token: token,
    page: page,
    busy: document.readyState !== 'complete' || one(document, 'busy') !== null,
  };
  if (page === 'login') {
    answer.loginForm = one(document, 'login.user') instanceof HTMLInputElement
      && one(document, 'login.password') instanceof HTMLInputElement
      && one(document, 'login.form') instanceof HTMLFormElement;
    answer.loginAnswer = one(document, 'login.answer') !== null;
    answer.notice = text(one(document, 'login.notice'));
  } else if (page === 'inbox') {
    answer.ready = one(document, 'inbox.ready') !== null;
    // The addresses of the session's own pages: the sign-out and every
    // other link outside the list's rows, as the engine resolved them.
    var rows = all(document, 'inbox.row');
    answer.ownPages = [];
    all(document, 'signOut').forEach(function (el) {
      if (typeof el.href === 'string' && el.href) answer.ownPages.push(el.href);
    });
    Array.prototype.forEach.call(document.links, function (link) {
      var inRow = rows.some(function (row) { return row.contains(link); });
      if (!inRow && typeof link.href === 'string' && link.href) answer.ownPages.push(link.href);
    });
    answer.rows = [];
    all(document, 'inbox.row').forEach(function (row) {
      if (!row.classList.contains(args.unreadClass)) return;
      var sender = one(row, 'inbox.sender');
      var subject = one(row, 'inbox.subject');
      answer.rows.push({
        sender: text(sender),
        address: sender && args.senderAddress ? (sender.getAttribute(args.senderAddress) || '') : '',
        subject: text(subject),
        href: subject ? subject.getAttribute('href') : null,
      });
    });
  }
  if (bad !== null) answer.badSelector = bad;
  return JSON.stringify(answer);
})
