#include "fixture_tool.h"

#include <glib.h>
#include <sys/wait.h>

#include <cstdio>

#include "base/app_util.h"

int RunProgram(const std::vector<std::string>& argv, std::string* out, std::string* err) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  gchar* out_text = nullptr;
  gchar* err_text = nullptr;
  gint status = -1;
  if (!g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out_text,
                    &err_text, &status, nullptr))
    return -1;
  if (out) *out = out_text ? out_text : "";
  if (err) *err = err_text ? err_text : "";
  g_free(out_text);
  g_free(err_text);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WriteFixture(const std::string& folder, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {
      AppUtil::getInstallDirectory().utf8_string() + "/bin/tabferro-fixture", "--out", folder};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string err;
  const int status = RunProgram(argv, nullptr, &err);
  if (status != 0) fprintf(stderr, "tabferro-fixture failed (%d): %s\n", status, err.c_str());
  return status == 0;
}
