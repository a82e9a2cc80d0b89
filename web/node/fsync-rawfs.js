// The unit suites run under node with NODERAWFS (node's own file system).
// Emscripten's Asyncify build of fsync() copies an in-memory mount to its
// backing store, which a NODERAWFS file does not have; here fsync() is
// node's, on the real file, as the store expects.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    try {
      require('fs').fsyncSync(stream.nfd);
      return 0;
    } catch (e) {
      return {{{ cDefine('EIO') }}};
    }
  }
});
