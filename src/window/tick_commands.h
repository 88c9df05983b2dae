// The Edit menu's tick commands (Check All, Inverse Checked, Clear
// Checked) on the list shown; in the icon views selection plays the part
// of the tick.
#ifndef TABFERRO_WINDOW_TICK_COMMANDS_H
#define TABFERRO_WINDOW_TICK_COMMANDS_H

class TickCommands {
 public:
  // command: kCheckAllId, kInverseCheckedId or kClearCheckedId.
  static void Apply(int command);
};

#endif
