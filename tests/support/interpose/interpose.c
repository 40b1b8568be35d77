/*
 * The fault interposer: wrappers around the calls that the key read makes on
 * its terminal, and around the inspector's writes of its reports to
 * standard output, loaded into the program under test (LD_PRELOAD;
 * DYLD_INSERT_LIBRARIES on macOS) so that one of them fails, or stops the
 * program, at an exact call. The program itself is not changed: each
 * wrapper passes the call on to the C library's own function unless a fault
 * is due. How the program's calls reach the wrappers, and the wrappers the
 * C library, is the platform's part, in the binding file (binding.h).
 *
 * QUEUE_DEMO_FAULT lists the faults, separated by commas, at most one per
 * function, each FUNCTION:EFFECT, optionally followed by +SIGNAL and by
 * @CALLS:
 *   FUNCTION  tcgetpgrp, tcgetattr, tcsetattr, poll, select, or read or
 *             write (of a terminal; reads and writes of anything else are
 *             neither changed nor counted), or fwrite (of standard output,
 *             whatever it is: the C library's own writes beneath a stream
 *             reach the write wrapper on some systems only, so a standard
 *             output that fails is made here);
 *   EFFECT    an errno name (EIO, ENOTTY, EINTR, ENXIO, EBADF, EINVAL,
 *             EPERM, ENOSPC): the call does nothing and fails with it
 *             (fwrite writes nothing, and returns 0);
 *             pass: the call is made as it is (for +SIGNAL alone);
 *             eof (read only): the read returns 0, the end of input, as a
 *             terminal that vhangup hung up gives it;
 *             short (write only): only the first byte of the text is
 *             passed on, as a write that a full output queue cuts short;
 *             stop: the call is made, then the program stops itself by
 *             SIGSTOP, as if a stop came right after it;
 *             note: the call is made, then "FUNCTION N\n" (N its number) is
 *             written to the descriptor that QUEUE_DEMO_FAULT_NOTES names,
 *             which tells a test that the program has come that far;
 *             keeps-lflag=BITS, keeps-iflag=BITS (tcsetattr only): the
 *             terminal takes the new mode except those bits of c_lflag or
 *             c_iflag, which stay as they were (BITS in C's notation);
 *   SIGNAL    TSTP, CONT, STOP or TERM: once the effect is done (a failed
 *             call's errno set), the program raises that signal, so that
 *             its handler runs between the call and the program's look at
 *             the result and at errno; errno is left as the handler leaves
 *             it;
 *   CALLS     N: the function's Nth call only, counted from 1; N+: the Nth
 *             and every later one; left out: every call.
 * The list may also hold handle:CONT: when the faults are read, before the
 * program's first call on the terminal, the interposer puts a handler of its
 * own on SIGCONT, as a profiler or another preloaded library does; each time
 * it runs, it writes "handled CONT N\n" where note writes its notes, N the
 * count of its runs.
 * A fault that cannot be read ends the program with status 120, before any
 * call is passed on, so that a test's mistake cannot pass for the program's.
 *
 * The faults are read at the first call of any wrapper, which the program
 * makes outside a signal handler; afterwards the wrappers call only
 * functions that are safe in a signal handler, as the program's own
 * handlers call tcgetpgrp and tcsetattr, but for fwrite's, which no
 * handler calls. One thread only.
 *
 * Written in C, as its binding files are, so that they define and refer to
 * these functions just as the system declares them; in C++ those
 * declarations carry noexcept, or not, differently from one C library to
 * the next.
 */

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include "binding.h"

enum function {
  TCGETPGRP,
  TCGETATTR,
  TCSETATTR,
  READ,
  WRITE,
  POLL,
  SELECT,
  FWRITE,
  FUNCTIONS
};

static const char* const function_names[FUNCTIONS] = {
    "tcgetpgrp", "tcgetattr", "tcsetattr", "read",
    "write",     "poll",      "select",    "fwrite",
};

enum effect {
  NONE,
  FAIL,
  PASS,
  END_OF_INPUT,
  SHORT,
  STOP,
  NOTE,
  KEEP_LFLAG,
  KEEP_IFLAG
};

struct fault {
  enum effect effect;
  int error;          /* FAIL: the errno value */
  tcflag_t bits;      /* KEEP_LFLAG, KEEP_IFLAG: the bits kept */
  int signal;         /* raised once the effect is done; 0 for none */
  long first;         /* the first call it is due at, from 1 */
  int and_every_next; /* and every call after that */
};

static const struct {
  const char* name;
  int value;
} errno_names[] = {
    {"EIO", EIO},     {"ENOTTY", ENOTTY}, {"EINTR", EINTR}, {"ENXIO", ENXIO},
    {"EBADF", EBADF}, {"EINVAL", EINVAL}, {"EPERM", EPERM}, {"ENOSPC", ENOSPC},
};

static const struct {
  const char* name;
  int value;
} signal_names[] = {
    {"TSTP", SIGTSTP},
    {"CONT", SIGCONT},
    {"STOP", SIGSTOP},
    {"TERM", SIGTERM},
};

/* The signal of `name`, or 0 if it is none of signal_names. */
static int signal_named(const char* name) {
  for (size_t i = 0; i < sizeof signal_names / sizeof signal_names[0]; ++i) {
    if (strcmp(name, signal_names[i].name) == 0) {
      return signal_names[i].value;
    }
  }
  return 0;
}

static struct fault faults[FUNCTIONS];
static long calls[FUNCTIONS];
static int prepared;
static int notes = -1; /* the descriptor for notes */

/* Writes `text` to standard error, in a handler as well. Past the wrapper:
   the interposer's own writes are neither faults nor counted. */
static void say(const char* text) {
  ssize_t ignored = original_write(STDERR_FILENO, text, strlen(text));
  (void)ignored;
}

/* Ends the program over a fault that cannot be read. */
_Noreturn static void refuse(const char* why, const char* fault) {
  say("QUEUE_DEMO_FAULT: ");
  say(why);
  say(": ");
  say(fault);
  say("\n");
  _exit(120);
}

/* Writes the note "NAME NUMBER\n", in a handler as well. `name` is one of
   this file's own, far shorter than the note. */
static void write_note(const char* name, long number) {
  char note[48];
  strcpy(note, name);
  size_t length = strlen(note);
  note[length++] = ' ';
  char digits[20];
  size_t count = 0;
  do {
    digits[count++] = (char)('0' + (number % 10));
    number /= 10;
  } while (number > 0 && count < sizeof digits);
  while (count > 0 && length < sizeof note - 1) {
    note[length++] = digits[--count];
  }
  note[length++] = '\n';
  ssize_t ignored = original_write(notes, note, length);
  (void)ignored;
}

/* How many times the interposer's own handler (handle:CONT) has run. */
static volatile sig_atomic_t own_handler_runs;

static void own_handler(int signal) {
  (void)signal;
  const int saved = errno;
  own_handler_runs = own_handler_runs + 1;
  write_note("handled CONT", own_handler_runs);
  errno = saved;
}

/* Puts the interposer's own handler on `signal`, by its name. */
static void put_own_handler(const char* signal) {
  if (strcmp(signal, "CONT") != 0) {
    refuse("not a signal that the interposer handles", signal);
  }
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = own_handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCONT, &action, NULL);
}

/* Reads one FUNCTION:EFFECT[+SIGNAL][@CALLS], or handle:CONT, into
   `faults`. */
static void read_fault(char* text) {
  const size_t name_length = strcspn(text, ":");
  if (text[name_length] != ':') {
    refuse("no effect", text);
  }
  text[name_length] = '\0';
  char* effect = text + name_length + 1;
  if (strcmp(text, "handle") == 0) {
    put_own_handler(effect);
    return;
  }
  int function = 0;
  while (function < FUNCTIONS && strcmp(text, function_names[function]) != 0) {
    ++function;
  }
  if (function == FUNCTIONS) {
    refuse("not a function of the interposer", text);
  }
  struct fault* fault = &faults[function];
  if (fault->effect != NONE) {
    refuse("a second fault for", text);
  }
  fault->first = 1;
  fault->and_every_next = 1;
  char* at = strchr(effect, '@');
  if (at != NULL) {
    *at++ = '\0';
    char* end = NULL;
    fault->first = strtol(at, &end, 10);
    fault->and_every_next = *end == '+';
    if (fault->first < 1 || end == at ||
        (*end != '\0' && strcmp(end, "+") != 0)) {
      refuse("not a call number", at);
    }
  }
  char* plus = strchr(effect, '+');
  if (plus != NULL) {
    *plus++ = '\0';
    fault->signal = signal_named(plus);
    if (fault->signal == 0) {
      refuse("not a signal of the interposer", plus);
    }
  }
  static const char keeps_lflag[] = "keeps-lflag=";
  static const char keeps_iflag[] = "keeps-iflag=";
  const char* bits = NULL;
  if (strcmp(effect, "eof") == 0 && function == READ) {
    fault->effect = END_OF_INPUT;
  } else if (strcmp(effect, "short") == 0 && function == WRITE) {
    fault->effect = SHORT;
  } else if (strcmp(effect, "pass") == 0) {
    fault->effect = PASS;
  } else if (strcmp(effect, "stop") == 0) {
    fault->effect = STOP;
  } else if (strcmp(effect, "note") == 0) {
    fault->effect = NOTE;
  } else if (strncmp(effect, keeps_lflag, sizeof keeps_lflag - 1) == 0 &&
             function == TCSETATTR) {
    fault->effect = KEEP_LFLAG;
    bits = effect + sizeof keeps_lflag - 1;
  } else if (strncmp(effect, keeps_iflag, sizeof keeps_iflag - 1) == 0 &&
             function == TCSETATTR) {
    fault->effect = KEEP_IFLAG;
    bits = effect + sizeof keeps_iflag - 1;
  } else {
    for (size_t i = 0; i < sizeof errno_names / sizeof errno_names[0]; ++i) {
      if (strcmp(effect, errno_names[i].name) == 0) {
        fault->effect = FAIL;
        fault->error = errno_names[i].value;
      }
    }
  }
  if (bits != NULL) {
    char* end = NULL;
    fault->bits = (tcflag_t)strtoul(bits, &end, 0);
    if (end == bits || *end != '\0') {
      refuse("not a number of bits", bits);
    }
  }
  if (fault->effect == NONE) {
    refuse("not an effect of the interposer here", effect);
  }
}

/* Finds the C library's functions and reads the faults, once. */
static void prepare(void) {
  if (prepared) {
    return;
  }
  const char* missing = find_originals();
  if (missing != NULL) {
    refuse("no such function in the C library", missing);
  }

  const char* listed = getenv("QUEUE_DEMO_FAULT");
  static char list[256];
  if (listed != NULL) {
    if (strlen(listed) >= sizeof list) {
      refuse("too long", listed);
    }
    strcpy(list, listed);
    char* next = list;
    while (next != NULL && *next != '\0') {
      char* comma = strchr(next, ',');
      if (comma != NULL) {
        *comma++ = '\0';
      }
      read_fault(next);
      next = comma;
    }
  }
  const char* descriptor = getenv("QUEUE_DEMO_FAULT_NOTES");
  if (descriptor != NULL) {
    char* end = NULL;
    notes = (int)strtol(descriptor, &end, 10);
    if (end == descriptor || *end != '\0') {
      refuse("not a descriptor", descriptor);
    }
  }
  prepared = 1;
}

/* Counts a call of `function`, whose number it puts in `*call_number`;
   returns its fault if one is due at this call, or NULL. The number is the
   call's own: a handler's call in the middle of this one gets the next. */
static const struct fault* due(enum function function, long* call_number) {
  prepare();
  const struct fault* fault = &faults[function];
  const long call = ++calls[function];
  *call_number = call;
  if (fault->effect == NONE || call < fault->first ||
      (call > fault->first && !fault->and_every_next)) {
    return NULL;
  }
  return fault;
}

/* Raises the fault's signal, if it has one, once the call has done what the
   fault says. errno is then as the signal's handler leaves it, as it is
   when a handler comes between a call and the look at its errno. */
static void raise_signal_of(const struct fault* fault) {
  if (fault != NULL && fault->signal != 0) {
    raise(fault->signal);
  }
}

/* Fails the call, then raises the fault's signal, if that is its fault. */
static int fails(const struct fault* fault) {
  if (fault != NULL && fault->effect == FAIL) {
    errno = fault->error;
    raise_signal_of(fault);
    return 1;
  }
  return 0;
}

/* After call `call`: stops the program or writes the note, if that is its
   fault, keeping the call's errno; then raises the fault's signal. */
static void after(enum function function, const struct fault* fault,
                  long call) {
  if (fault == NULL) {
    return;
  }
  if (fault->effect == STOP || fault->effect == NOTE) {
    const int saved = errno;
    if (fault->effect == STOP) {
      raise(SIGSTOP);
    } else {
      write_note(function_names[function], call);
    }
    errno = saved;
  }
  raise_signal_of(fault);
}

/* The wrappers (binding.h). */

pid_t interposed_tcgetpgrp(int fd) {
  long call = 0;
  const struct fault* fault = due(TCGETPGRP, &call);
  if (fails(fault)) {
    return -1;
  }
  const pid_t group = original_tcgetpgrp(fd);
  after(TCGETPGRP, fault, call);
  return group;
}

int interposed_tcgetattr(int fd, struct termios* mode) {
  long call = 0;
  const struct fault* fault = due(TCGETATTR, &call);
  if (fails(fault)) {
    return -1;
  }
  const int result = original_tcgetattr(fd, mode);
  after(TCGETATTR, fault, call);
  return result;
}

int interposed_tcsetattr(int fd, int actions, const struct termios* mode) {
  long call = 0;
  const struct fault* fault = due(TCSETATTR, &call);
  if (fails(fault)) {
    return -1;
  }
  struct termios taken = *mode;
  struct termios now;
  if (fault != NULL && fault->effect == KEEP_LFLAG &&
      original_tcgetattr(fd, &now) == 0) {
    taken.c_lflag =
        (taken.c_lflag & ~fault->bits) | (now.c_lflag & fault->bits);
  }
  if (fault != NULL && fault->effect == KEEP_IFLAG &&
      original_tcgetattr(fd, &now) == 0) {
    taken.c_iflag =
        (taken.c_iflag & ~fault->bits) | (now.c_iflag & fault->bits);
  }
  const int result = original_tcsetattr(fd, actions, &taken);
  after(TCSETATTR, fault, call);
  return result;
}

/* Whether `fd` is a terminal, leaving errno as it was. */
static int is_terminal(int fd) {
  const int saved = errno;
  struct termios mode;
  const int terminal = original_tcgetattr(fd, &mode) == 0;
  errno = saved;
  return terminal;
}

ssize_t interposed_read(int fd, void* buffer, size_t count) {
  prepare();
  if (!is_terminal(fd)) {
    return original_read(fd, buffer, count);
  }
  long call = 0;
  const struct fault* fault = due(READ, &call);
  if (fails(fault)) {
    return -1;
  }
  if (fault != NULL && fault->effect == END_OF_INPUT) {
    raise_signal_of(fault);
    return 0;
  }
  const ssize_t result = original_read(fd, buffer, count);
  after(READ, fault, call);
  return result;
}

ssize_t interposed_write(int fd, const void* buffer, size_t count) {
  prepare();
  if (!is_terminal(fd)) {
    return original_write(fd, buffer, count);
  }
  long call = 0;
  const struct fault* fault = due(WRITE, &call);
  if (fails(fault)) {
    return -1;
  }
  const size_t passed =
      fault != NULL && fault->effect == SHORT && count > 1 ? 1 : count;
  const ssize_t result = original_write(fd, buffer, passed);
  after(WRITE, fault, call);
  return result;
}

int interposed_poll(struct pollfd* watched, nfds_t count, int timeout) {
  long call = 0;
  const struct fault* fault = due(POLL, &call);
  if (fails(fault)) {
    return -1;
  }
  const int result = original_poll(watched, count, timeout);
  after(POLL, fault, call);
  return result;
}

int interposed_select(int count, fd_set* readable, fd_set* writable,
                      fd_set* failed, struct timeval* timeout) {
  long call = 0;
  const struct fault* fault = due(SELECT, &call);
  if (fails(fault)) {
    return -1;
  }
  const int result =
      original_select(count, readable, writable, failed, timeout);
  after(SELECT, fault, call);
  return result;
}

size_t interposed_fwrite(const void* data, size_t size, size_t count,
                         FILE* stream) {
  prepare();
  if (stream != stdout) {
    return original_fwrite(data, size, count, stream);
  }
  long call = 0;
  const struct fault* fault = due(FWRITE, &call);
  if (fails(fault)) {
    return 0;
  }
  const size_t result = original_fwrite(data, size, count, stream);
  after(FWRITE, fault, call);
  return result;
}
