/*
 * The fault interposer's binding on ELF systems (Linux, the BSDs). The
 * library is loaded with LD_PRELOAD, before the C library, so the dynamic
 * linker binds the program's calls of tcgetpgrp, tcgetattr, tcsetattr,
 * read, write, poll, select and fwrite to the definitions here, which hand
 * them to the wrappers; the wrappers reach the C library's own functions
 * through dlsym(RTLD_NEXT), the next definition after this library's.
 */

/* glibc declares RTLD_NEXT only for _GNU_SOURCE; other systems always do. */
#define _GNU_SOURCE  // NOLINT(bugprone-reserved-identifier)

#include <dlfcn.h>
#include <poll.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include "binding.h"

/* The program's calls. Their parameters' names differ from one system's
   headers to the next. */

pid_t tcgetpgrp(int fd) { return interposed_tcgetpgrp(fd); }

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int tcgetattr(int fd, struct termios* mode) {
  return interposed_tcgetattr(fd, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int tcsetattr(int fd, int actions, const struct termios* mode) {
  return interposed_tcsetattr(fd, actions, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t read(int fd, void* buffer, size_t count) {
  return interposed_read(fd, buffer, count);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t write(int fd, const void* buffer, size_t count) {
  return interposed_write(fd, buffer, count);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int poll(struct pollfd* watched, nfds_t count, int timeout) {
  return interposed_poll(watched, count, timeout);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int select(int count, fd_set* readable, fd_set* writable, fd_set* failed,
           struct timeval* timeout) {
  return interposed_select(count, readable, writable, failed, timeout);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
  return interposed_fwrite(data, size, count, stream);
}

/* The C library's own functions, found by find_originals. */

static pid_t (*next_tcgetpgrp)(int);
static int (*next_tcgetattr)(int, struct termios*);
static int (*next_tcsetattr)(int, int, const struct termios*);
static ssize_t (*next_read)(int, void*, size_t);
static ssize_t (*next_write)(int, const void*, size_t);
static int (*next_poll)(struct pollfd*, nfds_t, int);
static int (*next_select)(int, fd_set*, fd_set*, fd_set*, struct timeval*);
static size_t (*next_fwrite)(const void*, size_t, size_t, FILE*);

/* Copies the next definition of `name` after this library's into the
   function pointer at `function`; returns whether there is one. A function
   pointer cannot be cast from dlsym's object pointer in ISO C; its bytes can
   be copied. */
static int find_next(const char* name, void* function) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found != NULL) {
    memcpy(function, (const void*)&found, sizeof found);
  }
  return found != NULL;
}

const char* find_originals(void) {
  if (!find_next("write", (void*)&next_write)) {
    _exit(120); /* nothing to say it with */
  }
  if (!find_next("tcgetpgrp", (void*)&next_tcgetpgrp)) {
    return "tcgetpgrp";
  }
  if (!find_next("tcgetattr", (void*)&next_tcgetattr)) {
    return "tcgetattr";
  }
  if (!find_next("tcsetattr", (void*)&next_tcsetattr)) {
    return "tcsetattr";
  }
  if (!find_next("read", (void*)&next_read)) {
    return "read";
  }
  if (!find_next("poll", (void*)&next_poll)) {
    return "poll";
  }
  if (!find_next("select", (void*)&next_select)) {
    return "select";
  }
  if (!find_next("fwrite", (void*)&next_fwrite)) {
    return "fwrite";
  }
  return NULL;
}

pid_t original_tcgetpgrp(int fd) { return next_tcgetpgrp(fd); }

int original_tcgetattr(int fd, struct termios* mode) {
  return next_tcgetattr(fd, mode);
}

int original_tcsetattr(int fd, int actions, const struct termios* mode) {
  return next_tcsetattr(fd, actions, mode);
}

ssize_t original_read(int fd, void* buffer, size_t count) {
  return next_read(fd, buffer, count);
}

ssize_t original_write(int fd, const void* buffer, size_t count) {
  return next_write(fd, buffer, count);
}

int original_poll(struct pollfd* watched, nfds_t count, int timeout) {
  return next_poll(watched, count, timeout);
}

int original_select(int count, fd_set* readable, fd_set* writable,
                    fd_set* failed, struct timeval* timeout) {
  return next_select(count, readable, writable, failed, timeout);
}

size_t original_fwrite(const void* data, size_t size, size_t count,
                       FILE* stream) {
  return next_fwrite(data, size, count, stream);
}
