// A small single-page application: every route is answered with the same
// shell, and this script builds the page for the address from a JSON file.
(function () {
  'use strict';
  var app = document.getElementById('app');

  function setMeta(name, content) {
    var meta = document.querySelector('meta[name="' + name + '"]');
    if (!meta) {
      meta = document.createElement('meta');
      meta.name = name;
      document.head.appendChild(meta);
    }
    meta.content = content;
  }

  function link(path, text) {
    var a = document.createElement('a');
    a.href = path;
    a.textContent = text;
    a.addEventListener('click', function (event) {
      event.preventDefault();
      history.pushState(null, '', path);
      show();
    });
    return a;
  }

  function render(route, extraLinks) {
    document.title = route.title;
    setMeta('description', route.description || '');
    if (route.noindex) setMeta('robots', 'noindex, follow');
    app.textContent = '';
    var h1 = document.createElement('h1');
    h1.textContent = route.title;
    app.appendChild(h1);
    var nav = document.createElement('nav');
    (route.links || []).concat(extraLinks || []).forEach(function (path) {
      nav.appendChild(link(path, path));
    });
    app.appendChild(nav);
  }

  function show() {
    fetch('/data/routes.json')
      .then(function (answer) { return answer.json(); })
      .then(function (data) {
        var route = data.routes.filter(function (r) { return r.path === location.pathname; })[0];
        if (!route) {
          render({ title: 'Page not found', links: ['/'] });
          return;
        }
        if (route.redirect) {
          location.replace(route.redirect);
          return;
        }
        if (route.fail) {
          app.textContent = '';
          throw new Error('the data of ' + route.path + ' is damaged');
        }
        if (route.poll) {
          // Asks the server for news for ever: the page never settles.
          render(route);
          setInterval(function () { fetch('/data/news.json'); }, 150);
          return;
        }
        if (route.catalogue) {
          // The product links come from a second file, a little later.
          setTimeout(function () {
            fetch(route.catalogue)
              .then(function (answer) { return answer.json(); })
              .then(function (products) { render(route, products.map(function (p) { return p.path; })); });
          }, 150);
          return;
        }
        render(route);
      });
  }

  window.addEventListener('popstate', show);
  show();
})();
