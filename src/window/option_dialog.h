// The options dialog: the export switches and the eleven category
// folders, chosen with a directory chooser and never typed. OK writes the
// options file at once; Cancel and the close box discard.
#ifndef TABFERRO_WINDOW_OPTION_DIALOG_H
#define TABFERRO_WINDOW_OPTION_DIALOG_H

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class OptionDialog : public wxDialog {
 public:
  static const int kFolderRows = 11;

  // Opens the dialog modally over the main frame: what Advanced > Options
  // does.
  static void ShowOptions();

  OptionDialog(wxWindow* parent, int id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  void OnInitDialog(wxInitDialogEvent& event);
  void OnOKClicked(wxCommandEvent& event);
  void OnCancelClicked(wxCommandEvent& event);
  void OnChangeFolderClicked(wxCommandEvent& event);
  // The template field is for the template choice only.
  void OnLayoutChosen(wxCommandEvent& event);

 private:
  wxCheckBox* select_folder_check_ = nullptr;
  wxCheckBox* show_finished_check_ = nullptr;
  wxCheckBox* skip_existing_check_ = nullptr;
  wxCheckBox* verify_copies_check_ = nullptr;
  wxCheckBox* convert_heic_check_ = nullptr;
  wxChoice* by_date_choice_ = nullptr;  // how pictures are filed by date
  // Where songs go: titles, artist/album, or the template in the field.
  wxChoice* layout_choice_ = nullptr;
  wxTextCtrl* layout_template_field_ = nullptr;
  // On by itself when another layout than titles is chosen.
  wxCheckBox* write_tags_check_ = nullptr;
  // In category order: Music, Movies, ... Photos.
  wxTextCtrl* folder_fields_[kFolderRows] = {};

  wxDECLARE_EVENT_TABLE();
};

#endif
