#include "cli_app.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "base/app_util.h"
#include "base/product_info.h"
#include "cli_help.h"
#include "cli_output.h"
#include "cli_status.h"
#include "devices_command.h"
#include "export_command.h"
#include "info_command.h"
#include "list_command.h"
#include "terminal_text.h"

const std::vector<CliApp::Command>& CliApp::Commands() {
  static const std::vector<Command> commands = {
      {"devices", &DevicesCommand::Options, &DevicesCommand::Help, &DevicesCommand::Run, 0, ""},
      {"info", &InfoCommand::Options, &InfoCommand::Help, &InfoCommand::Run, 1, "DEVICE"},
      {"list", &ListCommand::Options, &ListCommand::Help, &ListCommand::Run, 2, "DEVICE CATEGORY"},
      {"export", &ExportCommand::Options, &ExportCommand::Help, &ExportCommand::Run, 2,
       "DEVICE CATEGORY"},
  };
  return commands;
}

const CliApp::Command* CliApp::Find(const std::string& name) {
  for (const Command& command : Commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

void CliApp::SetUpTranslations() {
  // The environment's language, as command-line programs go: a script can
  // ask for English with LC_ALL=C. No locale is set, so numbers keep their
  // "." whatever the language.
  wxTranslations* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(wxLANGUAGE_DEFAULT);
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(AppUtil::getInstallDirectory() +
                                                       "/Language");
  wxLogNull quiet;
  translations->AddCatalog("language");
}

int CliApp::Run(const std::vector<std::string>& args) {
  SetUpTranslations();
  if (args.empty()) {
    return CliOutput::UsageError(_("name a command: devices, info, list or export"), "");
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    const Command* command = args.size() > 1 && first == "help" ? Find(args[1]) : nullptr;
    if (args.size() > 1 && first == "help" && !command) {
      return CliOutput::UsageError(
          wxString::Format(_("unknown command \"%s\""),
                           TerminalText::Escape(wxString::FromUTF8(args[1].c_str()))),
          "");
    }
    CliOutput::Out(command ? command->help() : CliHelp::Program());
    return kStatusOk;
  }
  if (first == "--version") {
    CliOutput::Out("tabferro-cli " + ProductInfo::GetVersion() + "\n");
    return kStatusOk;
  }
  const Command* command = Find(first);
  if (!command) {
    const wxString word = TerminalText::Escape(wxString::FromUTF8(first.c_str()));
    return CliOutput::UsageError(
        first[0] == '-' ? wxString::Format(_("unknown option '%s'; a command comes first"), word)
                        : wxString::Format(_("unknown command \"%s\""), word),
        "");
  }

  CommandLine line;
  wxString error;
  if (!line.Parse(std::vector<std::string>(args.begin() + 1, args.end()), command->options(),
                  &error)) {
    return CliOutput::UsageError(error, command->name);
  }
  if (line.help()) {
    CliOutput::Out(command->help());
    return kStatusOk;
  }
  const size_t given = line.arguments().size();
  if (given != command->arguments) {
    const wxString message =
        given < command->arguments
            ? wxString::Format(_("'%s' needs %s"), command->name, command->argument_names)
            : wxString::Format(
                  _("too many arguments for '%s': it takes %s"), command->name,
                  command->arguments == 0 ? _("none") : wxString(command->argument_names));
    return CliOutput::UsageError(message, command->name);
  }
  return command->run(line);
}
