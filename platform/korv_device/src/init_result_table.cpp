#include "init_result_table.h"

#include <korv_device/korv_device.h>
#include <stdlib.h>

namespace korv {

namespace {

struct InitResultRow {
  InitResult result;
  const char* name;
};

const InitResultRow kTable[] = {
    {kInitReady, "ready"},
    {kInitFailed, "failed"},
    {kInitNoDevice, "no-device"},
    {kInitLocked, "locked"},
};

}  // namespace

bool InitResultTable::Parse(const std::string& text, InitResult* result) {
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
  *result = static_cast<InitResult>(value);
  return true;
}

const char* InitResultTable::Name(InitResult result) {
  for (const InitResultRow& row : kTable)
    if (row.result == result) return row.name;
  return "failed";
}

}  // namespace korv
