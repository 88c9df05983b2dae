#include "export_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

extern char** environ;

namespace fs = std::filesystem;

int RunProgram(const std::vector<std::string>& argv, const std::string& output_file) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output_file.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WriteFixture(const std::string& folder, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {TABFERRO_FIXTURE_TOOL, "--out", folder};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv) == 0;
}

FixtureDevice::FixtureDevice(const std::string& folder)
    : folder_(folder), device_(service_.CreateDevice(folder.c_str(), "path")) {}

FixtureDevice::~FixtureDevice() { service_.FreeDevice(device_); }

bool RecordingObserver::OnItemStart(size_t index, size_t count, const wxString& progress_text) {
  calls.push_back("start " + std::to_string(index + 1) + "/" + std::to_string(count) + " " +
                  std::string(progress_text.utf8_str()));
  return on_item_start ? on_item_start(index) : true;
}

bool RecordingObserver::OnProgressStep(int step) {
  calls.push_back("step " + std::to_string(step));
  steps.push_back(step);
  const int call = static_cast<int>(steps.size());
  if (on_step) on_step(call);
  return call != stop_at_step;
}

bool RecordingObserver::OnItemEnd() {
  calls.push_back("end");
  return true;
}

bool RecordingObserver::IsStopRequested() {
  calls.push_back("stop?");
  return stop_requested;
}

void FillRequest(ExportCatalogInfo& request, const std::string& export_folder,
                 const std::vector<ItemSpec>& items) {
  request.export_folder = wxString::FromUTF8(export_folder.c_str());
  for (const ItemSpec& item : items) {
    request.item_list.Add(new ExportItemInfo(wxString::FromUTF8(item.path.c_str()),
                                             wxString::FromUTF8(item.group.c_str()),
                                             wxString::FromUTF8(item.title.c_str())));
  }
}
