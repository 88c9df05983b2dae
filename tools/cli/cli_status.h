// The exit statuses of tabferro-cli; scripts rely on them, and every
// command's help lists them.
#ifndef TABFERRO_TOOLS_CLI_CLI_STATUS_H
#define TABFERRO_TOOLS_CLI_CLI_STATUS_H

enum CliStatus {
  kStatusOk = 0,
  kStatusItemsFailed = 1,
  kStatusUsage = 2,
  kStatusNoDevice = 3,
  // The export folder cannot be used at all; nothing was copied.
  kStatusDestinationUnusable = 4,
  // A signal stopped an export: 128 + the signal's number, as shells report
  // a program the signal ended (130 for Ctrl-C, 143 for SIGTERM).
  kStatusSignalBase = 128,
};

#endif
