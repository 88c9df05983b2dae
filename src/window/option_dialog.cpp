#include "window/option_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/music_layout.h"
#include "media/catalog_table.h"
#include "settings/option_data.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"

namespace {

enum ControlId {
  kSelectFolderCheckId = 501,
  kShowFinishedCheckId = 502,
  kConvertHeicCheckId = 503,
  kFirstFolderButtonId = 504,
  kLastFolderButtonId = 514,
  kCancelButtonId = 515,
  kOkButtonId = 516,
  kLayoutChoiceId = 517,
};

// The choices of the layout list, in order; the last takes a template.
enum LayoutRow { kTitlesRow, kArtistAlbumRow, kTemplateRow };
// What the template field offers when it is first chosen.
const char kTemplateExample[] = "{albumartist}/{year} {album}/{track} {title}";

// Row labels, in the order of the category table.
const char* const kRowLabels[OptionDialog::kFolderRows] = {
    wxTRANSLATE("Music:"),       wxTRANSLATE("Movies:"),     wxTRANSLATE("TV Shows:"),
    wxTRANSLATE("Podcasts:"),    wxTRANSLATE("Audiobooks:"), wxTRANSLATE("Books:"),
    wxTRANSLATE("Ringtones:"),   wxTRANSLATE("Playlists:"),  wxTRANSLATE("Voice Memos:"),
    wxTRANSLATE("Camera Roll:"), wxTRANSLATE("Photos:"),
};

// In the order of DateFolders.
const char* const kDateFolderChoices[] = {wxTRANSLATE("One folder"), wxTRANSLATE("By year"),
                                          wxTRANSLATE("By month"), wxTRANSLATE("By day")};

wxString& OptionFolder(int row) {
  return *OptionData::data_.Folder(CatalogTable::Categories()[static_cast<size_t>(row)].type);
}

}  // namespace

wxBEGIN_EVENT_TABLE(OptionDialog, wxDialog)
  EVT_INIT_DIALOG(OptionDialog::OnInitDialog)
  EVT_BUTTON(kOkButtonId, OptionDialog::OnOKClicked)
  EVT_BUTTON(kCancelButtonId, OptionDialog::OnCancelClicked)
  EVT_COMMAND_RANGE(kFirstFolderButtonId, kLastFolderButtonId, wxEVT_BUTTON,
                    OptionDialog::OnChangeFolderClicked)
  EVT_CHOICE(kLayoutChoiceId, OptionDialog::OnLayoutChosen)
wxEND_EVENT_TABLE()

void OptionDialog::ShowOptions() {
  OptionDialog dialog(WindowRegistry::Get().frame_, wxID_ANY, _("Option"));
  dialog.Centre(wxBOTH);
  dialog.ShowModal();
}

OptionDialog::OptionDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                           const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog") {
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  const int sides = wxLEFT | wxRIGHT;
  select_folder_check_ =
      new wxCheckBox(this, kSelectFolderCheckId, _("Show select export folder dialog box"));
  show_finished_check_ =
      new wxCheckBox(this, kShowFinishedCheckId, _("Show export finished message box"));
  convert_heic_check_ =
      new wxCheckBox(this, kConvertHeicCheckId, _("Convert HEIC pictures to JPEG"));
  column->AddSpacer(20);
  column->Add(select_folder_check_, 0, sides, 20);
  column->AddSpacer(10);
  column->Add(show_finished_check_, 0, sides, 20);
  skip_existing_check_ = new wxCheckBox(this, wxID_ANY, _("Skip files already exported"));
  verify_copies_check_ = new wxCheckBox(this, wxID_ANY, _("Verify copied files"));
  for (wxCheckBox* check : {skip_existing_check_, verify_copies_check_}) {
    column->AddSpacer(10);
    column->Add(check, 0, sides, 20);
  }
  column->AddSpacer(10);
  column->Add(convert_heic_check_, 0, sides, 20);
  column->AddSpacer(10);
  wxBoxSizer* by_date_row = new wxBoxSizer(wxHORIZONTAL);
  by_date_row->Add(new wxStaticText(this, wxID_ANY, _("Pictures and videos:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  by_date_choice_ = new wxChoice(this, wxID_ANY);
  for (const char* choice : kDateFolderChoices) by_date_choice_->Append(wxGetTranslation(choice));
  by_date_row->Add(by_date_choice_);
  column->Add(by_date_row, 0, sides, 20);
  wxBoxSizer* layout_row = new wxBoxSizer(wxHORIZONTAL);
  layout_row->Add(new wxStaticText(this, wxID_ANY, _("Songs:")), 0, wxALIGN_CENTER_VERTICAL);
  const wxString layouts[] = {_("One folder, named by titles"), _("Album Artist / Album"),
                              _("My own folders:")};
  layout_choice_ = new wxChoice(this, kLayoutChoiceId, wxDefaultPosition, wxDefaultSize,
                                WXSIZEOF(layouts), layouts);
  layout_row->Add(layout_choice_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
  column->Add(layout_row, 0, sides, 20);
  column->AddSpacer(5);
  layout_template_field_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "layout");
  layout_template_field_->SetToolTip(
      _("Folders and fields, \"/\" between folders: {artist} {albumartist} {album} {track} "
        "{disc} {title} {year} {genre}"));
  column->Add(layout_template_field_, 0, wxEXPAND | sides, 20);
  column->AddSpacer(10);
  write_tags_check_ =
      new wxCheckBox(this, wxID_ANY, _("Write the library's tags into exported songs"));
  column->Add(write_tags_check_, 0, sides, 20);
  column->AddSpacer(20);
  column->Add(new wxStaticText(this, wxID_ANY, _("Change export folder:")), 0, sides, 20);
  column->AddSpacer(10);

  wxFlexGridSizer* rows = new wxFlexGridSizer(3, 0, 0);
  for (int row = 0; row < kFolderRows; ++row) {
    wxStaticText* label = new wxStaticText(this, wxID_ANY, wxGetTranslation(kRowLabels[row]));
    label->SetMinSize(wxSize(-1, 23));
    rows->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    // Read-only: a folder is chosen with "...", never typed.
    folder_fields_[row] =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(220, 23),
                       wxTE_READONLY, wxDefaultValidator, "text");
    rows->Add(folder_fields_[row], 0, sides, 5);
    // Exact fit: the theme's padding would leave no room for "..." in 30 pixels.
    rows->Add(new wxButton(this, kFirstFolderButtonId + row, "...", wxDefaultPosition,
                           wxSize(30, 23), wxBU_EXACTFIT));
  }
  column->Add(rows, 0, sides, 20);
  column->AddSpacer(20);

  wxFlexGridSizer* buttons = new wxFlexGridSizer(2, 0, 10);
  buttons->Add(new wxButton(this, kCancelButtonId, _("Cancel")));
  wxButton* ok = new wxButton(this, kOkButtonId, _("OK"));
  ok->SetDefault();
  buttons->Add(ok);
  column->Add(buttons, 0, wxALIGN_RIGHT | sides, 20);
  column->AddSpacer(20);

  SetSizer(column);
  column->Fit(this);
  column->SetSizeHints(this);
  // The close box and Escape discard, as Cancel does.
  SetEscapeId(kCancelButtonId);
}

// Folders are shown as they are, with "/": a backslash is an ordinary
// character of a file name here, so turning one into the other would
// change the folder.
void OptionDialog::OnInitDialog(wxInitDialogEvent& event) {
  select_folder_check_->SetValue(OptionData::data_.show_select_folder);
  show_finished_check_->SetValue(OptionData::data_.show_finished);
  skip_existing_check_->SetValue(OptionData::data_.skip_existing);
  verify_copies_check_->SetValue(OptionData::data_.verify_copies);
  convert_heic_check_->SetValue(OptionData::data_.convert_heic);
  by_date_choice_->SetSelection(static_cast<int>(OptionData::data_.by_date));
  const wxString& layout = OptionData::data_.music_layout;
  const int layout_row = layout.empty() || layout == MusicLayout::kTitles ? kTitlesRow
                         : layout == MusicLayout::kArtistAlbum            ? kArtistAlbumRow
                                                                          : kTemplateRow;
  layout_choice_->SetSelection(layout_row);
  layout_template_field_->ChangeValue(layout_row == kTemplateRow ? layout : kTemplateExample);
  layout_template_field_->Enable(layout_row == kTemplateRow);
  write_tags_check_->SetValue(OptionData::data_.write_tags);
  for (int row = 0; row < kFolderRows; ++row) folder_fields_[row]->ChangeValue(OptionFolder(row));
  event.Skip();
}

void OptionDialog::OnChangeFolderClicked(wxCommandEvent& event) {
  const int row = event.GetId() - kFirstFolderButtonId;
  if (row < 0 || row >= kFolderRows) return;
  wxTextCtrl* field = folder_fields_[row];
  wxDirDialog chooser(WindowRegistry::Get().frame_, _("Select export folder"), field->GetValue(),
                      0);
  chooser.CentreOnParent(wxBOTH);
  if (chooser.ShowModal() != wxID_OK) return;
  const wxString chosen = chooser.GetPath();
  if (!chosen.empty()) field->ChangeValue(chosen);
}

void OptionDialog::OnLayoutChosen(wxCommandEvent&) {
  layout_template_field_->Enable(layout_choice_->GetSelection() == kTemplateRow);
  // Songs filed by album want the album's tags in them too.
  if (layout_choice_->GetSelection() != kTitlesRow) write_tags_check_->SetValue(true);
}

void OptionDialog::OnOKClicked(wxCommandEvent&) {
  wxString layout = MusicLayout::kTitles;
  // An empty layout means titles too; keeping it lets OK without changes
  // write the same file.
  if (layout_choice_->GetSelection() == kTitlesRow && OptionData::data_.music_layout.empty())
    layout.clear();
  if (layout_choice_->GetSelection() == kArtistAlbumRow) layout = MusicLayout::kArtistAlbum;
  if (layout_choice_->GetSelection() == kTemplateRow) {
    layout = layout_template_field_->GetValue();
    wxString problem;
    if (!MusicLayout::IsValid(layout, &problem)) {
      wxMessageBox(problem, _("Option"), wxOK | wxICON_WARNING | wxCENTRE, this);
      layout_template_field_->SetFocus();
      return;
    }
  }
  OptionData::data_.music_layout = layout;
  OptionData::data_.write_tags = write_tags_check_->GetValue();
  OptionData::data_.show_select_folder = select_folder_check_->GetValue();
  OptionData::data_.show_finished = show_finished_check_->GetValue();
  OptionData::data_.skip_existing = skip_existing_check_->GetValue();
  OptionData::data_.verify_copies = verify_copies_check_->GetValue();
  OptionData::data_.convert_heic = convert_heic_check_->GetValue();
  OptionData::data_.by_date = static_cast<DateFolders>(by_date_choice_->GetSelection());
  for (int row = 0; row < kFolderRows; ++row) OptionFolder(row) = folder_fields_[row]->GetValue();
  OptionData::SaveOptionConfigToFile();
  EndModal(wxID_OK);
}

void OptionDialog::OnCancelClicked(wxCommandEvent&) { EndModal(wxID_CANCEL); }
