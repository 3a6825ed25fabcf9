// The page's own replays in the browser's IndexedDB: one record for each visit, written over at
// each save, the newest visits kept and older ones deleted. A browser that will not keep them
// (private mode, a full disk) is logged once; the game goes on without.
var CorvalinReplaysLibrary = {
  $CorvalinReplays: {
    database: 'corvalin',
    store: 'replays',
    // This visit's key: when the page started. Visits sort by it.
    visit: Date.now(),
    opened: null,
    told: false,
    fail: function (why) {
      if (CorvalinReplays.told) return;
      CorvalinReplays.told = true;
      console.warn('replays: this browser does not keep the games played (' + why + '); the game goes on');
    },
    open: function () {
      if (!CorvalinReplays.opened) {
        CorvalinReplays.opened = new Promise(function (resolve, reject) {
          if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
          var request = indexedDB.open(CorvalinReplays.database, 1);
          request.onupgradeneeded = function () {
            request.result.createObjectStore(CorvalinReplays.store, { keyPath: 'visit' });
          };
          request.onsuccess = function () { resolve(request.result); };
          request.onerror = function () { reject(request.error); };
          request.onblocked = function () { reject(new Error('the database is held by an older page')); };
        });
        // A refused open is tried again at the next save: room may have been made meanwhile.
        CorvalinReplays.opened.catch(function () { CorvalinReplays.opened = null; });
      }
      return CorvalinReplays.opened;
    },
    keep: function (name, bytes, kept) {
      var record = { visit: CorvalinReplays.visit, name: name, saved: Date.now(), bytes: bytes };
      CorvalinReplays.open().then(function (db) {
        var done = new Promise(function (resolve, reject) {
          var transaction = db.transaction(CorvalinReplays.store, 'readwrite');
          var replays = transaction.objectStore(CorvalinReplays.store);
          replays.put(record);
          // Keys come oldest first; all but the newest `kept` go, in the same transaction.
          var keys = replays.getAllKeys();
          keys.onsuccess = function () {
            var old = keys.result.slice(0, Math.max(0, keys.result.length - kept));
            old.forEach(function (key) { replays.delete(key); });
          };
          transaction.oncomplete = resolve;
          transaction.onerror = function () { reject(transaction.error); };
          transaction.onabort = function () { reject(transaction.error || new Error('aborted')); };
        });
        return done;
      }).catch(function (e) {
        CorvalinReplays.fail(e && e.name ? e.name + ': ' + e.message : String(e));
      });
    },
  },
  corvalin_replays_keep__deps: ['$CorvalinReplays'],
  corvalin_replays_keep: function (name, data, size, kept) {
    try {
      // A copy: the game's memory moves on before the write is made.
      CorvalinReplays.keep(UTF8ToString(name), HEAPU8.slice(data, data + size), kept);
    } catch (e) {
      CorvalinReplays.fail(String(e));
    }
  },
};
mergeInto(LibraryManager.library, CorvalinReplaysLibrary);
