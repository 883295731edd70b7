// The browser's side of the game's platform layer: the player's files in
// the browser's storage, downloads and fullscreen. page.html shows what
// these report (Module.vendralPage).

Module.vendral = (function () {
  // The player's home, where the game keeps its XDG folders.
  const home = '/home/web_user';

  const storage = {
    refused: false,
    told: false,
    busy: false,
    again: false,
    saves: 0,

    refuse(why) {
      if (!storage.refused) console.warn('vendral: the browser keeps no files: ' + why);
      storage.refused = true;
    },

    // Before the game starts: the files kept from earlier visits. The
    // browser is asked first whether it keeps anything at all; refused, the
    // files live in memory for this visit only.
    load() {
      FS.mkdirTree(home);
      addRunDependency('vendral-storage');
      const done = function () { removeRunDependency('vendral-storage'); };
      const refused = function (why) {
        storage.refuse(why);
        done();
      };
      let probe;
      try {
        probe = window.indexedDB.open('vendral-storage-check');
      } catch (e) {
        refused(e);
        return;
      }
      probe.onerror = function (e) {
        e.preventDefault();
        refused(probe.error);
      };
      probe.onsuccess = function () {
        probe.result.close();
        try {
          FS.mount(IDBFS, {}, home);
        } catch (e) {
          refused(e);
          return;
        }
        FS.syncfs(true, function (err) {
          if (err) storage.refuse(err);
          done();
        });
      };
    },

    // After every save; a save during a write is written after it.
    keep() {
      if (storage.refused) return;
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      FS.syncfs(false, function (err) {
        storage.busy = false;
        if (err) {
          storage.refuse(err);
          return;
        }
        storage.saves++;
        if (Module.vendralPage) Module.vendralPage.saved(storage.saves);
        if (storage.again) {
          storage.again = false;
          storage.keep();
        }
      });
    },

    // Whether the game should now say that nothing is kept (once; the
    // words are the game's, in its language).
    takeNotice() {
      if (!storage.refused || storage.told) return false;
      storage.told = true;
      return true;
    },
  };

  function download(path) {
    const data = FS.readFile(path);
    const url = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = path.substring(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  function fullscreenElement() {
    return document.getElementById('stage') || Module.canvas;
  }

  // While the browser answers a request, the state asked for counts: the
  // game asks every frame in which it differs from its setting.
  let asked = null;
  function fullscreen() {
    return asked !== null ? asked : !!document.fullscreenElement;
  }

  return {
    storage: storage,
    download: download,
    fullscreen: fullscreen,
    setFullscreen(on) {
      if (on === fullscreen()) return;
      // Refused without a recent key press or click; the game stays in the page.
      const done = on ? fullscreenElement().requestFullscreen() : document.exitFullscreen();
      if (!done) return;
      asked = on;
      const answered = function () { asked = null; };
      done.then(answered, answered);
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(Module.vendral.storage.load);
