#pragma once

// Scripts the renderer runs in its pages.

namespace varnolt::render {

// Put into every page before its own scripts (in the page's own world, as
// it must see the page's fetch and XMLHttpRequest): counts the page's data
// requests still open and notes when a request of any kind last started or
// ended. The page can see and break this; what it answers is checked, and
// the time-out holds whatever it says.
inline constexpr const char* kActivityScript = R"JS(
(function () {
  if (window.__varnoltActivity) return;
  var open = 0;
  var last = performance.now();
  function touch() { last = performance.now(); }
  var realFetch = window.fetch;
  if (typeof realFetch === 'function') {
    window.fetch = function () {
      open++; touch();
      var done = function () { open--; touch(); };
      try {
        var p = realFetch.apply(this, arguments);
        p.then(done, done);
        return p;
      } catch (e) { done(); throw e; }
    };
  }
  var realSend = XMLHttpRequest.prototype.send;
  XMLHttpRequest.prototype.send = function () {
    open++; touch();
    this.addEventListener('loadend', function () { open--; touch(); }, { once: true });
    return realSend.apply(this, arguments);
  };
  try { new PerformanceObserver(function () { touch(); }).observe({ type: 'resource' }); } catch (e) {}
  Object.defineProperty(window, '__varnoltActivity', {
    value: function () { return [Math.max(open, 0), performance.now() - last, String(document.contentType)]; }
  });
})();
)JS";

// Asks the page how busy it is: [open data requests, ms since the last
// request started or ended, content type], or null before the activity
// script ran.
inline constexpr const char* kActivityProbe =
    "typeof window.__varnoltActivity === 'function' ? window.__varnoltActivity() : null";

// Run in a world of the renderer's own (the page's scripts cannot change
// what it calls): the document as it stands, its address, its Last-Modified
// date and the links to follow. %1 is the most links, %2 the longest link.
inline constexpr const char* kExtractScript = R"JS(
(function (maxLinks, maxLink) {
  var links = [];
  var nodes = document.querySelectorAll('a[href], frame[src], iframe[src]');
  for (var i = 0; i < nodes.length && links.length < maxLinks; i++) {
    var n = nodes[i];
    var value;
    if (n.localName === 'a') {
      if (/(^|\s)nofollow(\s|$)/i.test(n.getAttribute('rel') || '')) continue;
      value = n.href;
    } else {
      value = n.src;
    }
    if (typeof value === 'string' && value.length > 0 && value.length <= maxLink) links.push(value);
  }
  var doctype = document.doctype ? new XMLSerializer().serializeToString(document.doctype) + '\n' : '';
  var root = document.documentElement;
  var modified = Date.parse(document.lastModified);
  return {
    url: String(location.href),
    links: links,
    html: doctype + (root ? root.outerHTML : ''),
    modified: isFinite(modified) ? Math.floor(modified / 1000) : 0
  };
})(%1, %2)
)JS";

} // namespace varnolt::render
