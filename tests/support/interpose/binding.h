/*
 * What the fault interposer (interpose.c) and its binding file give each
 * other. The binding file is the platform's part, which CMake picks:
 * binding_elf.c (Linux, the BSDs) or binding_macos.c. It puts the wrappers
 * in the way of the program's calls, and gives them the C library's own
 * functions to pass the calls on to.
 */

#ifndef TESTS_INTERPOSE_BINDING_H
#define TESTS_INTERPOSE_BINDING_H

#include <poll.h>
#include <stdio.h>
#include <sys/select.h>
#include <sys/types.h>
#include <termios.h>

/* None of these is exported: the program is to meet only what the binding
   file puts in the way of its calls. */
#pragma GCC visibility push(hidden)

/* The wrappers, in interpose.c: each stands for the C library's function of
   the name after "interposed_", and passes the call on to it unless a fault
   is due. */
pid_t interposed_tcgetpgrp(int fd);
int interposed_tcgetattr(int fd, struct termios* mode);
int interposed_tcsetattr(int fd, int actions, const struct termios* mode);
ssize_t interposed_read(int fd, void* buffer, size_t count);
ssize_t interposed_write(int fd, const void* buffer, size_t count);
int interposed_poll(struct pollfd* watched, nfds_t count, int timeout);
int interposed_select(int count, fd_set* readable, fd_set* writable,
                      fd_set* failed, struct timeval* timeout);
size_t interposed_fwrite(const void* data, size_t size, size_t count,
                         FILE* stream);

/* Makes the original_ functions below ready; returns NULL, or the name of
   one that the C library lacks. interpose.c calls it once, at the first call
   of any wrapper, outside a signal handler, before it calls any of them but
   original_write, which it may call to say that one is missing: that one is
   ready first. */
const char* find_originals(void);

/* The C library's own functions, past the wrappers; each as safe in a
   signal handler as the function itself (fwrite, which is not, is called
   outside handlers only). */
pid_t original_tcgetpgrp(int fd);
int original_tcgetattr(int fd, struct termios* mode);
int original_tcsetattr(int fd, int actions, const struct termios* mode);
ssize_t original_read(int fd, void* buffer, size_t count);
ssize_t original_write(int fd, const void* buffer, size_t count);
int original_poll(struct pollfd* watched, nfds_t count, int timeout);
int original_select(int count, fd_set* readable, fd_set* writable,
                    fd_set* failed, struct timeval* timeout);
size_t original_fwrite(const void* data, size_t size, size_t count,
                       FILE* stream);

#pragma GCC visibility pop

#endif /* TESTS_INTERPOSE_BINDING_H */
