#include "media/date_folders.h"

namespace {

struct NamedChoice {
  DateFolders folders;
  const char* name;
};

const NamedChoice kChoices[] = {{DateFolders::kNone, "none"},
                                {DateFolders::kYear, "year"},
                                {DateFolders::kMonth, "month"},
                                {DateFolders::kDay, "day"}};

}  // namespace

const char* DateFolderNames::Name(DateFolders folders) {
  for (const NamedChoice& choice : kChoices) {
    if (choice.folders == folders) return choice.name;
  }
  return kChoices[0].name;
}

bool DateFolderNames::FromName(const std::string& name, DateFolders* folders) {
  for (const NamedChoice& choice : kChoices) {
    if (name == choice.name) {
      *folders = choice.folders;
      return true;
    }
  }
  return false;
}
