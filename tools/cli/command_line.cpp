#include "command_line.h"

#include <wx/intl.h>

namespace {

wxString Local(const std::string& text) {
  // Command-line words are bytes; show them as UTF-8 when they are.
  wxString converted = wxString::FromUTF8(text.c_str());
  return converted.empty() && !text.empty() ? wxString::From8BitData(text.c_str()) : converted;
}

}  // namespace

std::string CommandLine::Value(const char* name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

bool CommandLine::Parse(const std::vector<std::string>& args, const std::vector<CliOption>& known,
                        wxString* error) {
  // Help wins over anything else on the line, even a mistake.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help") {
      help_ = true;
      return true;
    }
  }
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      arguments_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg.compare(0, 2, "--") != 0) {
      *error = wxString::Format(_("unknown option '%s'"), Local(arg));
      return false;
    }
    const size_t equals = arg.find('=');
    const std::string name =
        arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const CliOption* option = nullptr;
    for (const CliOption& candidate : known) {
      if (name == candidate.name) option = &candidate;
    }
    if (!option) {
      *error = wxString::Format(_("unknown option '--%s'"), Local(name));
      return false;
    }
    if (values_.count(name)) {
      *error = wxString::Format(_("option '--%s' is given twice"), Local(name));
      return false;
    }
    if (!option->takes_value) {
      if (equals != std::string::npos) {
        *error = wxString::Format(_("option '--%s' takes no value"), Local(name));
        return false;
      }
      values_[name] = std::string();
    } else if (equals != std::string::npos) {
      values_[name] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      values_[name] = args[++i];
    } else {
      *error = wxString::Format(_("option '--%s' needs a value"), Local(name));
      return false;
    }
  }
  return true;
}
