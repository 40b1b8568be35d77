/*
 * The fault interposer's binding on macOS. The library is loaded with
 * DYLD_INSERT_LIBRARIES, but that alone changes no call: a program links
 * each of its symbols to one library (the two-level namespace), here
 * tcgetpgrp and the others to libSystem. What puts the wrappers in the way
 * is dyld's interposing: the table below, in the __DATA,__interpose section,
 * pairs each wrapper with the function it replaces, and dyld binds every
 * reference to that function to the wrapper instead, in every image but
 * this one, so that here a call by the function's own name still reaches
 * libSystem.
 */

#include <poll.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/select.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include "binding.h"

/* Puts `wrapper` in the way of every call of `function`: one pair of dyld's
   interposing table, {replacement, replacee}, as DYLD_INTERPOSE in
   <mach-o/dyld-interposing.h> makes it, but as two pointers of the
   function's own type, so that the compiler holds the wrapper to it. */
#define INTERPOSE(wrapper, function)                                     \
  static __typeof__(&(function)) interpose_##function[2] __attribute__(( \
      used, section("__DATA,__interpose,interposing"))) = {wrapper, function}

INTERPOSE(interposed_tcgetpgrp, tcgetpgrp);
INTERPOSE(interposed_tcgetattr, tcgetattr);
INTERPOSE(interposed_tcsetattr, tcsetattr);
INTERPOSE(interposed_read, read);
INTERPOSE(interposed_write, write);
INTERPOSE(interposed_poll, poll);
INTERPOSE(interposed_select, select);
INTERPOSE(interposed_fwrite, fwrite);

/* dyld bound these when it loaded the library: nothing is left to find. */
const char* find_originals(void) { return NULL; }

pid_t original_tcgetpgrp(int fd) { return tcgetpgrp(fd); }

int original_tcgetattr(int fd, struct termios* mode) {
  return tcgetattr(fd, mode);
}

int original_tcsetattr(int fd, int actions, const struct termios* mode) {
  return tcsetattr(fd, actions, mode);
}

ssize_t original_read(int fd, void* buffer, size_t count) {
  return read(fd, buffer, count);
}

ssize_t original_write(int fd, const void* buffer, size_t count) {
  return write(fd, buffer, count);
}

int original_poll(struct pollfd* watched, nfds_t count, int timeout) {
  return poll(watched, count, timeout);
}

int original_select(int count, fd_set* readable, fd_set* writable,
                    fd_set* failed, struct timeval* timeout) {
  return select(count, readable, writable, failed, timeout);
}

size_t original_fwrite(const void* data, size_t size, size_t count,
                       FILE* stream) {
  return fwrite(data, size, count, stream);
}
