// Drive C: of the web page: the folder /drive, kept in the browser's storage (IDBFS). It is
// read back before the program starts, and written back whenever a file in it was replaced,
// removed or added: the program's saves write a temporary file and rename it over the old one,
// so a finished save is always seen here. Runs inside the script Emscripten makes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const drive = '/drive';
  FS.mkdir(drive);
  FS.mount(IDBFS, {}, drive);

  let syncing = false;
  let again = false;
  function writeBack() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('vellomir: drive C: could not be stored', error);
      if (again) {
        again = false;
        writeBack();
      } else if (Module.vellomirDriveStored) {
        Module.vellomirDriveStored();
      }
    });
  }
  let due = false;
  // Called while the program runs: the write-back starts once it yields to the browser.
  function changed(path) {
    if (typeof path !== 'string' || !(path === drive || path.startsWith(drive + '/'))) return;
    if (due) return;
    due = true;
    setTimeout(function () {
      due = false;
      writeBack();
    }, 0);
  }
  // The file layer hands these absolute paths. Watched only once the drive is read back,
  // since reading it back makes its files with the same calls.
  function watchChanges() {
    for (const name of ['rename', 'unlink', 'rmdir', 'mkdir', 'writeFile']) {
      const original = FS[name];
      FS[name] = function (path, second) {
        const result = original.apply(FS, arguments);
        changed(path);
        if (name === 'rename') changed(second);
        return result;
      };
    }
  }
  Module.vellomirDrive = { path: drive, writeBack: writeBack };

  addRunDependency('vellomir-drive');
  FS.syncfs(true, function (error) {
    if (error) console.error('vellomir: drive C: could not be read back', error);
    watchChanges();
    removeRunDependency('vellomir-drive');
  });
});
