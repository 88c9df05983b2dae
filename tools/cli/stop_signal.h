// Ctrl-C (SIGINT), SIGTERM and a closed terminal (SIGHUP) during an export:
// the handler only notes the signal; the export sees the note at its next
// progress step and stops there, leaving no partial file. A second signal
// ends the program at once.
#ifndef TABFERRO_TOOLS_CLI_STOP_SIGNAL_H
#define TABFERRO_TOOLS_CLI_STOP_SIGNAL_H

class StopSignal {
 public:
  static void Install();
  // Back to the signals' default actions.
  static void Uninstall();
  static bool Requested();
  // The number of the first signal that arrived; 0 when none did.
  static int Number();

 private:
  static void OnSignal(int number);
};

#endif
