/*
 * The fault interposer: wrappers around the calls that the key read makes on
 * its terminal, loaded into the program under test (LD_PRELOAD;
 * DYLD_INSERT_LIBRARIES on macOS) so that one of them fails, or stops the
 * program, at an exact call. The program itself is not changed: each
 * wrapper passes the call on to the C library's own function unless a fault
 * is due. How the program's calls reach the wrappers, and the wrappers the
 * C library, is the platform's part, in the binding file (binding.h).
 *
 * QUEUE_DEMO_FAULT lists the faults, separated by commas, at most one per
 * function, each FUNCTION:EFFECT or FUNCTION:EFFECT@CALLS:
 *   FUNCTION  tcgetpgrp, tcgetattr, tcsetattr, or read (of a terminal; reads
 *             of anything else are neither changed nor counted);
 *   EFFECT    an errno name (EIO, ENOTTY, EINTR, ENXIO, EBADF, EINVAL,
 *             EPERM): the call does nothing and fails with it;
 *             eof (read only): the read returns 0, the end of input, as a
 *             terminal that vhangup hung up gives it;
 *             stop: the call is made, then the program stops itself by
 *             SIGSTOP, as if a stop came right after it;
 *             note: the call is made, then "FUNCTION N\n" (N its number) is
 *             written to the descriptor that QUEUE_DEMO_FAULT_NOTES names,
 *             which tells a test that the program has come that far;
 *             keeps-lflag=BITS, keeps-iflag=BITS (tcsetattr only): the
 *             terminal takes the new mode except those bits of c_lflag or
 *             c_iflag, which stay as they were (BITS in C's notation);
 *   CALLS     N: the function's Nth call only, counted from 1; N+: the Nth
 *             and every later one; left out: every call.
 * A fault that cannot be read ends the program with status 120, before any
 * call is passed on, so that a test's mistake cannot pass for the program's.
 *
 * The faults are read at the first call of any wrapper, which the program
 * makes outside a signal handler; afterwards the wrappers call only
 * functions that are safe in a signal handler, as the program's own
 * handlers call tcgetpgrp and tcsetattr. One thread only.
 *
 * Written in C, as its binding files are, so that they define and refer to
 * these functions just as the system declares them; in C++ those
 * declarations carry noexcept, or not, differently from one C library to
 * the next.
 */

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include "binding.h"

enum function { TCGETPGRP, TCGETATTR, TCSETATTR, READ, FUNCTIONS };

static const char* const function_names[FUNCTIONS] = {
    "tcgetpgrp",
    "tcgetattr",
    "tcsetattr",
    "read",
};

enum effect { NONE, FAIL, END_OF_INPUT, STOP, NOTE, KEEP_LFLAG, KEEP_IFLAG };

struct fault {
  enum effect effect;
  int error;          /* FAIL: the errno value */
  tcflag_t bits;      /* KEEP_LFLAG, KEEP_IFLAG: the bits kept */
  long first;         /* the first call it is due at, from 1 */
  int and_every_next; /* and every call after that */
};

static const struct {
  const char* name;
  int value;
} errno_names[] = {
    {"EIO", EIO},     {"ENOTTY", ENOTTY}, {"EINTR", EINTR}, {"ENXIO", ENXIO},
    {"EBADF", EBADF}, {"EINVAL", EINVAL}, {"EPERM", EPERM},
};

static struct fault faults[FUNCTIONS];
static long calls[FUNCTIONS];
static int prepared;
static int notes = -1; /* the descriptor for notes */

/* Writes `text` to standard error, in a handler as well. */
static void say(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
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

/* Reads one FUNCTION:EFFECT[@CALLS] into `faults`. */
static void read_fault(char* text) {
  const size_t name_length = strcspn(text, ":");
  if (text[name_length] != ':') {
    refuse("no effect", text);
  }
  text[name_length] = '\0';
  char* effect = text + name_length + 1;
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
  static const char keeps_lflag[] = "keeps-lflag=";
  static const char keeps_iflag[] = "keeps-iflag=";
  const char* bits = NULL;
  if (strcmp(effect, "eof") == 0 && function == READ) {
    fault->effect = END_OF_INPUT;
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

/* Fails the call if that is its fault. */
static int fails(const struct fault* fault) {
  if (fault != NULL && fault->effect == FAIL) {
    errno = fault->error;
    return 1;
  }
  return 0;
}

/* Writes the note of call `call` of `function`, in a handler as well. */
static void write_note(enum function function, long call) {
  char note[32];
  size_t length = strlen(function_names[function]);
  memcpy(note, function_names[function], length);
  note[length++] = ' ';
  char digits[20];
  size_t count = 0;
  do {
    digits[count++] = (char)('0' + call % 10);
    call /= 10;
  } while (call > 0 && count < sizeof digits);
  while (count > 0 && length < sizeof note - 1) {
    note[length++] = digits[--count];
  }
  note[length++] = '\n';
  ssize_t ignored = write(notes, note, length);
  (void)ignored;
}

/* After call `call`: stops the program or writes the note, if that is its
   fault, keeping the call's errno. */
static void after(enum function function, const struct fault* fault,
                  long call) {
  if (fault == NULL || (fault->effect != STOP && fault->effect != NOTE)) {
    return;
  }
  const int saved = errno;
  if (fault->effect == STOP) {
    raise(SIGSTOP);
  } else {
    write_note(function, call);
  }
  errno = saved;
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

ssize_t interposed_read(int fd, void* buffer, size_t count) {
  prepare();
  const int saved = errno;
  struct termios mode;
  const int terminal = original_tcgetattr(fd, &mode) == 0;
  errno = saved;
  if (!terminal) {
    return original_read(fd, buffer, count);
  }
  long call = 0;
  const struct fault* fault = due(READ, &call);
  if (fails(fault)) {
    return -1;
  }
  if (fault != NULL && fault->effect == END_OF_INPUT) {
    return 0;
  }
  const ssize_t result = original_read(fd, buffer, count);
  after(READ, fault, call);
  return result;
}
