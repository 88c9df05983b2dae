// Points HOME and the XDG folders at a folder of the test's own, so that no
// test reads or writes the real user's files.
#ifndef TABFERRO_TESTS_ISOLATED_USER_H
#define TABFERRO_TESTS_ISOLATED_USER_H

#include <string>

// Sets HOME=root/home (with a Documents folder), XDG_CONFIG_HOME,
// XDG_DATA_HOME and XDG_CACHE_HOME below root. Returns the home folder.
std::string IsolateUserFolders(const std::string& root);

// The folder the program uses as the user's documents folder.
std::string DocumentsFolder();

// Writes the device library's configuration file under $XDG_CONFIG_HOME.
void WriteDeviceConfig(const std::string& text);

#endif
