// openpty and forkpty, from whichever header the platform declares them in.

#ifndef TESTS_PTY_OPEN_PTY_H
#define TESTS_PTY_OPEN_PTY_H

#if __has_include(<pty.h>)
#include <pty.h>  // Linux
#elif __has_include(<libutil.h>)
#include <libutil.h>  // FreeBSD
#else
#include <util.h>  // macOS, NetBSD, OpenBSD
#endif

#endif  // TESTS_PTY_OPEN_PTY_H
