// Running programs from tests, above all the fixture writer
// (tabferro-fixture) that makes the device folders the tests read.
#ifndef TABFERRO_TESTS_FIXTURE_TOOL_H
#define TABFERRO_TESTS_FIXTURE_TOOL_H

#include <string>
#include <vector>

// Runs a program (searched in PATH) with an argument vector; its exit
// status, -1 when it could not run or did not exit. What it printed goes to
// out and err when they are given.
int RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr,
               std::string* err = nullptr);

// Runs tabferro-fixture --out folder with the extra arguments (the staged
// one beside the tests); true on success, else what it said is printed.
bool WriteFixture(const std::string& folder, const std::vector<std::string>& args = {});

#endif
