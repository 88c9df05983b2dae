// Ends the program when it is asked to stop (SIGTERM, SIGINT, SIGHUP),
// whatever its threads are doing. The handler only writes a byte to a pipe;
// a thread of its own reads it and runs the clean-up, so neither the event
// loop (a modal dialog, a busy handler) nor a thread blocked in a system
// call (a FIFO that never opens) can keep the program alive, and any number
// of signals in a row changes nothing.
#ifndef TABFERRO_BASE_STOP_SIGNALS_H
#define TABFERRO_BASE_STOP_SIGNALS_H

class StopSignals {
 public:
  // on_stop runs once, on the watching thread, at the first stop signal;
  // it must end the process. Should it not within kGraceSeconds, the
  // process ends with status 0 all the same. false when the pipe or the
  // thread could not be made (the signals then keep their default action,
  // which ends the program too).
  static bool Install(void (*on_stop)());

  static constexpr int kGraceSeconds = 10;
};

#endif
