// The signal handling around the key read: every signal that would end or
// stop the program, caught so that the terminal can be put right first, and
// then left to act as it would have.
//
// While the handlers are in, they handle every signal that would end the
// program (the termination signals, the crash signals, and the rest whose
// default action ends a process), SIGTSTP and SIGCONT:
//   - a signal that ends or stops the program calls leaveKeyMode, then takes
//     its default action, once, however many of its kind came together. If
//     the program is still there afterwards, the handler goes back in, and
//     enterKeyModeAgain is called: by SIGCONT's handler where a stop was
//     continued, else here (a stop discarded, as in an orphaned process
//     group, or a signal whose default is to be ignored);
//   - SIGCONT calls enterKeyModeAgain, once, for any stop (SIGTSTP, SIGSTOP,
//     SIGTTIN, SIGTTOU) that came before it.
//
// The invariants, which the code keeps and the tests hold it to:
//   1. Only signals left to their default action are taken over: those that
//      were ignored stay ignored, those with a handler (a profiler's, a
//      sanitizer's) keep it, and those that are blocked stay blocked.
//      SIGCONT is the one exception: it is taken over where it was ignored
//      too, and let through where it was blocked, while the handlers are in,
//      since a stopped program goes on at SIGCONT whatever its action, and
//      only its handler can take the read up again.
//   2. removeSignalHandlers puts back exactly what installSignalHandlers
//      replaced: every action, SIGCONT's place in the signal mask, and the
//      alternate stack.
//   3. No two handlers run at once: each runs with every handled signal
//      blocked. A reaction therefore never interrupts another.
//   4. Each handler runs on an alternate signal stack, so that a crash by
//      stack exhaustion is handled too: the program's own if it has one,
//      else the handlers' own.
//   5. A handler calls only async-signal-safe functions, keeps errno as it
//      found it, and shares with the program only objects of types that C++
//      lets a handler share (volatile std::sig_atomic_t), or objects that
//      are set before the first handler goes in and not changed until the
//      last is out.
//   6. The state is the process's own: one set of handlers at a time, on a
//      program of one thread.

#ifndef APP_TERMINAL_SIGNALS_H
#define APP_TERMINAL_SIGNALS_H

#include <csignal>

namespace terminal {

// What the handlers do around a signal's default action, to the terminal.
// Both run inside a signal handler, so they may call only async-signal-safe
// functions.
struct SignalReactions {
  void (*leaveKeyMode)();       // before the program ends or stops
  void (*enterKeyModeAgain)();  // once it goes on
};

// Requires no handlers in. Sets up the alternate stack, where the program
// has none, then installs the handlers.
void installSignalHandlers(SignalReactions reactions);

// Puts every action that the handlers replaced back as it was, then takes
// down the alternate stack that installSignalHandlers set up, if it did.
void removeSignalHandlers();

// How many times the program has gone on after a stop, or after a stop
// signal that did not stop it, since the handlers went in. A change tells a
// caller that a shell may have put its own mode on the terminal meanwhile.
std::sig_atomic_t continuesSoFar();

// While one lives, none of the handlers runs: every handled signal is
// blocked, and one that comes meanwhile is handled once it is gone. For a
// change that the reactions must find made whole or not at all. Requires the
// handlers in for its lifetime; puts the signal mask back as it found it.
class HandlersHeldOff {
 public:
  HandlersHeldOff();
  ~HandlersHeldOff();
  HandlersHeldOff(const HandlersHeldOff&) = delete;
  HandlersHeldOff& operator=(const HandlersHeldOff&) = delete;

 private:
  sigset_t earlier_;
};

}  // namespace terminal

#endif  // APP_TERMINAL_SIGNALS_H
