#include "init_result_table.h"

#include <korv_device/korv_device.h>
#include <stdlib.h>

namespace korv {

namespace {

struct InitResultRow {
  int result;
  const char* name;
};

const InitResultRow kTable[] = {
    {kInitReady, "ready"},
    {kInitFailed, "failed"},
    {kInitNoDevice, "no-device"},
    {kInitLocked, "locked"},
};

}  // namespace

bool InitResultTable::Parse(const std::string& text, int* result) {
  for (const InitResultRow& row : kTable) {
    if (text == row.name) {
      *result = row.result;
      return true;
    }
  }
  if (text.empty()) return false;
  char* end = nullptr;
  long value = strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < -1000000 || value > 1000000) return false;
  *result = static_cast<int>(value);
  return true;
}

const char* InitResultTable::Name(int result) {
  for (const InitResultRow& row : kTable)
    if (row.result == result) return row.name;
  return "failed";
}

}  // namespace korv
