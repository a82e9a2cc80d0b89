/* Faults of the disk, injected into a real program with LD_PRELOAD, for the
 * tests of what the store does when the disk lets it down:
 *   MW_FAULT=enospc        write(), pwrite(), writev() and pwritev() fail with
 *                          ENOSPC (a full disk)
 *   MW_FAULT=fsync-file    fsync()/fdatasync() of a regular file fail with EIO
 *   MW_FAULT=fsync-folder  fsync() of a folder fails with EIO
 * Only files whose path begins with MW_FAULT_PATH are touched (the data
 * folder: the program's own output and logs are written as usual). Of the
 * calls the fault would hit, the first MW_FAULT_AFTER (default 0) pass and
 * the next MW_FAULT_COUNT (default: all) fail, so a test can make the disk
 * full and free again at known writes while the program runs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int faultActive(const char* kind) {
  const char* fault = getenv("MW_FAULT");
  return fault && strcmp(fault, kind) == 0;
}

/* Called for each call the fault would hit: true when this one fails. */
static int failThisOne(void) {
  static long seen = 0;
  const char* after = getenv("MW_FAULT_AFTER");
  const char* count = getenv("MW_FAULT_COUNT");
  const long n = seen++;
  const long first = after ? atol(after) : 0;
  return n >= first && (!count || n < first + atol(count));
}

/* True when fd is open on something under MW_FAULT_PATH, of the wanted kind. */
static int underFaultPath(int fd, int wantFolder) {
  const char* prefix = getenv("MW_FAULT_PATH");
  if (!prefix || !*prefix) return 0;
  struct stat st;
  if (fstat(fd, &st) != 0 || (wantFolder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))) return 0;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  return strncmp(path, prefix, strlen(prefix)) == 0;
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

ssize_t write(int fd, const void* buf, size_t count) {
  if (count > 0 && faultActive("enospc") && underFaultPath(fd, 0) && failThisOne()) {
    errno = ENOSPC;
    return -1;
  }
  return NEXT("write", ssize_t (*)(int, const void*, size_t))(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  if (count > 0 && faultActive("enospc") && underFaultPath(fd, 0) && failThisOne()) {
    errno = ENOSPC;
    return -1;
  }
  return NEXT("pwrite", ssize_t (*)(int, const void*, size_t, off_t))(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  if (count > 0 && faultActive("enospc") && underFaultPath(fd, 0) && failThisOne()) {
    errno = ENOSPC;
    return -1;
  }
  return NEXT("writev", ssize_t (*)(int, const struct iovec*, int))(fd, iov, count);
}

ssize_t pwritev(int fd, const struct iovec* iov, int count, off_t offset) {
  if (count > 0 && faultActive("enospc") && underFaultPath(fd, 0) && failThisOne()) {
    errno = ENOSPC;
    return -1;
  }
  return NEXT("pwritev", ssize_t (*)(int, const struct iovec*, int, off_t))(fd, iov, count, offset);
}

static int syncFails(int fd) {
  return ((faultActive("fsync-file") && underFaultPath(fd, 0)) || (faultActive("fsync-folder") && underFaultPath(fd, 1))) &&
         failThisOne();
}

int fsync(int fd) {
  if (syncFails(fd)) {
    errno = EIO;
    return -1;
  }
  return NEXT("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
  if (syncFails(fd)) {
    errno = EIO;
    return -1;
  }
  return NEXT("fdatasync", int (*)(int))(fd);
}
