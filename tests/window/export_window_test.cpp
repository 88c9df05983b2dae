#include <stdlib.h>
#include <sys/stat.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "base/plist_value.h"
#include "base/product_info.h"
#include "export/export_namer.h"
#include "settings/option_data.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "window/check_list_model.h"
#include "window/left_pane.h"
#include "window/media_row_data.h"
#include "window/picture_icon_view.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

const int kExportButton = 102;
const int kExportChecked = 5126;
const int kExportAllBooks = 5105;

class ExportWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    saved_options_ = OptionData::data_;
    OptionData::data_.show_select_folder = false;
    OptionData::data_.show_finished = true;
    for (wxString* folder :
         {&OptionData::data_.music_path, &OptionData::data_.book_path,
          &OptionData::data_.camera_roll_path, &OptionData::data_.playlist_path}) {
      *folder = wxString::FromUTF8(out_.path()) + "/" + folder->AfterLast('/');
    }
    recorder_.set_answer(wxID_NO);
  }

  void TearDown() override { OptionData::data_ = saved_options_; }

  static void Command(int id, bool button = false) {
    wxCommandEvent event(button ? wxEVT_BUTTON : wxEVT_MENU, id);
    app().tool_bar_->ProcessWindowEvent(event);
  }

  // Waits until the export has ended with its message (or without one when
  // none is expected), and its dialog is gone.
  void WaitForExport(size_t messages) {
    ASSERT_TRUE(
        PumpUntil([&] { return recorder_.shown().size() >= messages && !app().progress_dialog_; }));
  }

  static std::string Folder(const char* name) { return out_.Sub(name); }

  static TempDir out_;
  OptionConfig saved_options_;
};

TempDir ExportWindowTest::out_;

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); ++it) {
    files.push_back(it->path().lexically_relative(folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

TEST_F(ExportWindowTest, ExportCheckedWithNothingTickedStartsNothing) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Music ("));
  RemoveTree(Folder("Music"));
  Command(kExportChecked);
  ASSERT_TRUE(PumpQueued());
  EXPECT_EQ(app().progress_dialog_, nullptr);
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_FALSE(PathExists(Folder("Music")));
}

TEST_F(ExportWindowTest, TheExportButtonTakesTheTickedRowsOrElseTheWholeList) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Music ("));
  CheckListModel* model = CheckListModel::Of(app().public_list_);
  RemoveTree(Folder("Music"));
  model->SetChecked(1, true);
  Command(kExportButton, true);
  WaitForExport(1);
  EXPECT_EQ(FilesBelow(Folder("Music")).size(), 1u);
  EXPECT_EQ(recorder_.shown().back().message,
            "Exported 1 of 1 item into " + Folder("Music") +
                ".\n\nExport finished! Would you like to open the export folder now?");

  RemoveTree(Folder("Music"));
  model->SetChecked(1, false);
  Command(kExportButton, true);
  WaitForExport(2);
  EXPECT_EQ(FilesBelow(Folder("Music")).size(), model->GetCount());
}

TEST_F(ExportWindowTest, TheExportButtonBesideTheDeviceInformationExportsAllMusic) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  ASSERT_TRUE(app().right_pane_ != nullptr);
  RemoveTree(Folder("Music"));
  Command(kExportButton, true);
  WaitForExport(1);
  const DeviceContext& device = *app().left_pane_->ChosenDevice();
  EXPECT_EQ(FilesBelow(Folder("Music")).size(),
            PlistValue::Size(PlistValue::Array(device.music_list, "item")));
}

TEST_F(ExportWindowTest, BooksKeepTheirCatalogAndTheLastCatalogIsOffered) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  // The folder offered is opened through the desktop's opener.
  TempDir bin;
  WriteFile(bin.Sub("xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > " + bin.Sub("opened") + "\n");
  chmod(bin.Sub("xdg-open").c_str(), 0755);
  const std::string path = getenv("PATH");
  setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
  recorder_.set_answer(wxID_YES);
  RemoveTree(Folder("Books"));
  Command(kExportAllBooks);
  WaitForExport(1);
  setenv("PATH", path.c_str(), 1);

  const DeviceContext& device = *app().left_pane_->ChosenDevice();
  const uint32_t catalogs = PlistValue::Size(device.book_list);
  ASSERT_GT(catalogs, 0u);
  const wxString last =
      PlistValue::String(PlistValue::At(device.book_list, catalogs - 1), "catalog");
  // The shell makes the file before it writes the path into it.
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(bin.Sub("opened")).empty(); }));
  EXPECT_EQ(ReadFile(bin.Sub("opened")),
            Folder("Books") + "/" + ExportNamer::GroupFolderName(last));
  for (uint32_t i = 0; i < catalogs; ++i) {
    const wxString catalog = PlistValue::String(PlistValue::At(device.book_list, i), "catalog");
    EXPECT_TRUE(PathExists(Folder("Books") + "/" + ExportNamer::GroupFolderName(catalog)))
        << catalog;
  }
}

TEST_F(ExportWindowTest, TickedBooksGoToTheirCatalogsFolderAndSelectedIconsAreExported) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Books ("));
  CheckListModel* model = CheckListModel::Of(app().public_list_);
  ASSERT_GE(model->GetCount(), 2u);
  // Only a later row is ticked; the category still comes from the list.
  const unsigned last = model->GetCount() - 1;
  model->SetChecked(last, true);
  RemoveTree(Folder("Books"));
  Command(kExportChecked);
  WaitForExport(1);
  const auto* data = static_cast<const MediaRowData*>(model->Data(last));
  const std::vector<std::string> books = FilesBelow(Folder("Books"));
  ASSERT_EQ(books.size(), 2u);  // the catalog's folder and the book in it
  EXPECT_EQ(books[0], ExportNamer::GroupFolderName(wxString::FromUTF8(data->record.group)));

  SelectTreeItem(TreeItem("Camera Roll ("));
  PictureIconView* icons = app().camera_roll_icon_view_;
  ASSERT_GE(icons->GetItemCount(), 3);
  icons->Select(0);
  icons->Select(2);
  RemoveTree(Folder("Camera Roll"));
  Command(kExportChecked);
  WaitForExport(2);
  EXPECT_EQ(FilesBelow(Folder("Camera Roll")).size(), 2u);
}

TEST_F(ExportWindowTest, CancellingTheFolderChooserChangesNothing) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  OptionData::data_.show_select_folder = true;
  recorder_.set_answer(wxID_CANCEL);
  RemoveTree(Folder("Music"));
  Command(kExportButton, true);
  ASSERT_TRUE(PumpQueued());
  ASSERT_EQ(recorder_.shown().size(), 1u);  // the chooser, and nothing after it
  EXPECT_EQ(app().progress_dialog_, nullptr);
  EXPECT_FALSE(PathExists(Folder("Music")));
}

TEST_F(ExportWindowTest, CancelDuringACopySaysWhatArrivedAndLeavesNoPartialFile) {
  const std::string slow =
      FixtureDevice("large", "--preset empty --large-files 2 --large-size 33554432");
  WriteDeviceConfig({}, "[simulated slow]\ninit-result=ready\nfolder=" + slow +
                            "\nchunk-delay-ms=30\nname=Slow\n");
  Detect();
  RemoveTree(Folder("Music"));
  Command(kExportButton, true);
  ASSERT_NE(app().progress_dialog_, nullptr);
  // Some of the first file has been copied when the user cancels: it is in
  // the export's work folder.
  const std::string partial = Folder("Music/.tabferro-part/1");
  ASSERT_TRUE(PumpUntil([&] { return PathExists(partial); }));
  ASSERT_NE(app().progress_dialog_, nullptr);
  app().progress_dialog_->Close();
  EXPECT_EQ(app().progress_dialog_, nullptr);
  // The worker has stopped once its work folder is gone.
  ASSERT_TRUE(PumpUntil([&] { return !PathExists(Folder("Music/.tabferro-part")); }));
  WaitForExport(1);
  EXPECT_EQ(recorder_.shown().back().message,
            "Cancelled: 0 of 2 items exported into " + Folder("Music") + ".");
  EXPECT_EQ(FilesBelow(Folder("Music")), std::vector<std::string>());
}

// A Cancel and at once a new export: the cancelled worker, still in its
// copy, stops on its own and what it sends late reaches neither the new
// dialog nor the user; the new export alone goes on and ends with its
// message.
TEST_F(ExportWindowTest, ANewExportRightAfterACancelIsTheOnlyOneThatGoesOn) {
  // An event loop is active, as in the program: a progress dialog made
  // without one brings its own, and the first dialog's late destruction
  // would take it from the second.
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  const std::string slow =
      FixtureDevice("medium", "--preset empty --large-files 2 --large-size 8388608");
  WriteDeviceConfig({}, "[simulated slow]\ninit-result=ready\nfolder=" + slow +
                            "\nchunk-delay-ms=30\nname=Slow\n");
  Detect();
  RemoveTree(Folder("Music"));
  Command(kExportButton, true);
  ASSERT_TRUE(PumpUntil([&] { return PathExists(Folder("Music/.tabferro-part/1")); }));
  ASSERT_NE(app().progress_dialog_, nullptr);
  app().progress_dialog_->Close();
  Command(kExportButton, true);
  ASSERT_NE(app().progress_dialog_, nullptr);
  WaitForExport(1);
  // Whatever the first worker still had to say has arrived by the time its
  // work folder is gone.
  ASSERT_TRUE(PumpUntil([&] {
    for (const std::string& file : FilesBelow(Folder("Music"))) {
      if (file.find(".tabferro-part") != std::string::npos) return false;
    }
    return true;
  }));
  ASSERT_TRUE(PumpQueued());
  ASSERT_EQ(recorder_.shown().size(), 1u);
  EXPECT_EQ(recorder_.shown()[0].message,
            "Exported 2 of 2 items into " + Folder("Music") +
                ".\n\nExport finished! Would you like to open the export folder now?");
  EXPECT_EQ(app().progress_dialog_, nullptr);
  // Each song once: no second copy under a numbered name.
  EXPECT_EQ(FilesBelow(Folder("Music")).size(), 2u);
}

// Among many small files the worker waits for the window only now and then:
// the dialog still names the item being copied, and a Cancel still stops
// the export at once.
TEST_F(ExportWindowTest, ManySmallFilesShowTheirProgressAndStopAtOnceOnCancel) {
  const std::string many = FixtureDevice("many", "--preset empty --songs 300");
  WriteDeviceConfig({}, "[simulated many]\ninit-result=ready\nfolder=" + many +
                            "\nchunk-delay-ms=5\nname=Many\n");
  Detect();
  RemoveTree(Folder("Music"));
  // The songs copied: in place, or in the export's work folder until their
  // batch is named.
  const auto copied = [&] {
    size_t songs = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Folder("Music"), error);
         !error && it != std::filesystem::recursive_directory_iterator(); ++it) {
      songs += it->is_regular_file() && it->path().filename() != ".lock";
    }
    return songs;
  };
  Command(kExportButton, true);
  ASSERT_NE(app().progress_dialog_, nullptr);
  // A Cancel no longer waits for the item being copied; the first song is
  // done once the dialog names a later one.
  ASSERT_TRUE(PumpUntil([&] {
    long item = 0;
    return copied() > 0 && app().progress_dialog_ &&
           app().progress_dialog_->GetMessage().StartsWith("Exporting ") &&
           app().progress_dialog_->GetMessage().AfterFirst(' ').BeforeFirst(' ').ToLong(&item) &&
           item >= 2;
  }));
  const wxString line = app().progress_dialog_->GetMessage();
  EXPECT_TRUE(line.Contains(" of 300 files: ")) << line;
  // The second line is the whole job's.
  EXPECT_TRUE(line.AfterFirst('\n').Contains(wxString::FromUTF8(" of 300 items · "))) << line;
  EXPECT_TRUE(app().frame_->GetTitle().Contains(wxString::FromUTF8("% – ")))
      << app().frame_->GetTitle();
  app().progress_dialog_->Close();
  EXPECT_EQ(app().progress_dialog_, nullptr);
  const size_t at_cancel = copied();
  // The worker has stopped once its work folder is gone.
  ASSERT_TRUE(PumpUntil([&] { return !PathExists(Folder("Music/.tabferro-part")); }));
  const size_t later = copied();
  EXPECT_GT(later, 0u);
  EXPECT_LE(later, at_cancel + 1);  // the file being copied, at most
  EXPECT_LT(later, 300u);
  // Then it says what arrived, counted as the dialog counted.
  WaitForExport(1);
  EXPECT_EQ(recorder_.shown().back().message,
            wxString::Format("Cancelled: %zu of 300 items exported into %s.\n\nWould you like to "
                             "open the export folder now?",
                             later, Folder("Music")));
  EXPECT_EQ(app().frame_->GetTitle(), ProductInfo::GetProductAlias());
}

TEST_F(ExportWindowTest, APhonePulledOutDuringAnExportIsNamedAsTheReason) {
  TempDir dir;
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  standin::Device phone;
  phone.folder = FixtureDevice("large", "--preset empty --large-files 2 --large-size 33554432");
  const int id = usbmuxd.Attach(phone);
  // One file at a time, so that the cable goes in the second file's copy
  // (parallel_copy_test.cpp pulls it out under several).
  WriteDeviceConfig({}, "", true, 1);
  Detect();
  ASSERT_TRUE(recorder_.shown().empty());
  RemoveTree(Folder("Music"));
  usbmuxd.FaultAfter(id, 40 << 20, standin::Fault::kUnplug);  // in the middle of the second file
  Command(kExportButton, true);
  WaitForExport(1);
  const wxString message = recorder_.shown().back().message;
  EXPECT_TRUE(message.StartsWith("Export finished, but 1 of 2 items could not be exported:"))
      << message;
  EXPECT_TRUE(message.Contains(": The device is no longer connected")) << message;
  EXPECT_EQ(FilesBelow(Folder("Music")).size(), 1u);
}

// Over a slow cable the tree is there before the pictures' dates: an
// export started at once waits for them, and every picture is dated when
// it was taken, as the list shows once the dates are in.
TEST_F(ExportWindowTest, AnExportBeforeThePicturesDatesCameWaitsForThem) {
  TempDir dir;
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  standin::Device phone;
  phone.folder = FixtureDevice("roll-40", "--pictures 40");
  phone.answer_delay_us = 30000;
  usbmuxd.Attach(phone);
  WriteDeviceConfig({}, "", true, 1);
  Detect();
  ASSERT_TRUE(recorder_.shown().empty());
  std::shared_ptr<PictureDates> dates = app().left_pane_->ChosenDevice()->picture_dates;
  ASSERT_NE(dates, nullptr);
  EXPECT_FALSE(dates->finished()) << "the dates came before the tree: the test shows nothing";
  SelectTreeItem(TreeItem("Camera Roll ("));
  RemoveTree(Folder("Camera Roll"));
  Command(kExportButton, true);
  WaitForExport(1);
  EXPECT_TRUE(dates->finished());
  ASSERT_TRUE(PumpQueued());

  const std::vector<std::string> files = FilesBelow(Folder("Camera Roll"));
  CheckListModel* rows = CheckListModel::Of(app().camera_roll_list_view_);
  ASSERT_GE(rows->GetCount(), 3u);
  for (unsigned i = 0; i < rows->GetCount(); ++i) {
    const MediaRecord& record = static_cast<const MediaRowData*>(rows->Data(i))->record;
    ASSERT_FALSE(record.time.empty()) << record.path;
    const auto file = std::find_if(files.begin(), files.end(), [&](const std::string& name) {
      return name.substr(0, name.rfind('.')) == record.title;
    });
    ASSERT_NE(file, files.end()) << record.title;
    struct stat st;
    ASSERT_EQ(stat((Folder("Camera Roll") + "/" + *file).c_str(), &st), 0);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&st.st_mtime));
    EXPECT_EQ(text, record.time) << *file;
  }
}

// While the dates come, the dialog says why nothing is copied yet; a Cancel
// then stops the export before its first file and says so, as any Cancel.
TEST_F(ExportWindowTest, WhileThePicturesDatesComeTheDialogSaysSoAndCancelStopsThere) {
  TempDir dir;
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  standin::Device phone;
  phone.folder = FixtureDevice("roll-40", "--pictures 40");
  phone.answer_delay_us = 30000;
  usbmuxd.Attach(phone);
  WriteDeviceConfig({}, "", true, 1);
  Detect();
  std::shared_ptr<PictureDates> dates = app().left_pane_->ChosenDevice()->picture_dates;
  ASSERT_NE(dates, nullptr);
  SelectTreeItem(TreeItem("Camera Roll ("));
  RemoveTree(Folder("Camera Roll"));
  Command(kExportButton, true);
  ASSERT_TRUE(PumpUntil([] {
    return app().progress_dialog_ && app().progress_dialog_->GetMessage().StartsWith(
                                         "Waiting for the pictures' dates before copying (");
  }));
  EXPECT_FALSE(dates->finished()) << "the dates came before the line: the test shows nothing";
  app().progress_dialog_->Close();
  EXPECT_EQ(app().progress_dialog_, nullptr);
  WaitForExport(1);
  EXPECT_EQ(recorder_.shown().back().message,
            "Cancelled: 0 of 48 items exported into " + Folder("Camera Roll") + ".");
  EXPECT_EQ(FilesBelow(Folder("Camera Roll")), std::vector<std::string>());
}

// A folder that cannot be used is one message before anything is copied,
// naming it and the reason, not a failure per item.
TEST_F(ExportWindowTest, AnUnusableFolderIsOneMessageInsteadOfAFailurePerItem) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  // A folder below a plain file can never be made.
  WriteFile(Folder("not-a-folder"), "x");
  OptionData::data_.music_path = wxString::FromUTF8(Folder("not-a-folder")) + "/Music";
  Command(kExportButton, true);
  WaitForExport(1);
  EXPECT_EQ(recorder_.shown().back().message,
            "The export folder \"" + wxString::FromUTF8(Folder("not-a-folder")) +
                "/Music\" cannot be used: a part of its path is a file, not a folder. Nothing "
                "was copied.");
  EXPECT_EQ(recorder_.shown().back().title, "Warn!");
}

TEST_F(ExportWindowTest, WithoutTheFinishedMessageAnExportJustEnds) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  OptionData::data_.show_finished = false;
  RemoveTree(Folder("Music"));
  Command(kExportButton, true);
  ASSERT_TRUE(PumpUntil([] { return app().progress_dialog_ == nullptr; }));
  ASSERT_TRUE(PumpQueued());
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_FALSE(FilesBelow(Folder("Music")).empty());
}

// The window's own lists date the exported pictures and, with the option
// on, a second export into the same folder copies nothing and says so.
TEST_F(ExportWindowTest, PicturesKeepTheirTimesAndASecondExportSaysTheyAreThere) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  OptionData::data_.skip_existing = true;
  SelectTreeItem(TreeItem("Camera Roll ("));
  PictureIconView* icons = app().camera_roll_icon_view_;
  const int count = icons->GetItemCount();
  ASSERT_GE(count, 3);
  for (long i = 0; i < count; ++i) icons->Select(i, false);
  RemoveTree(Folder("Camera Roll"));
  Command(kExportButton, true);
  WaitForExport(1);
  const std::vector<std::string> files = FilesBelow(Folder("Camera Roll"));
  size_t expected = 0;  // a Live Photo gives its picture and its video
  for (long i = 0; i < count; ++i) expected += icons->GetItemData(i)->record.IsLivePhoto() ? 2 : 1;
  ASSERT_EQ(files.size(), expected);
  // The dates come after the lists; the list shows them once they are in.
  ASSERT_TRUE(PumpQueued());
  std::map<std::string, std::string> shown;
  CheckListModel* rows = CheckListModel::Of(app().camera_roll_list_view_);
  for (unsigned i = 0; i < rows->GetCount(); ++i) {
    const auto* row = static_cast<const MediaRowData*>(rows->Data(i));
    shown[row->record.path] = row->record.time;
  }
  for (long i = 0; i < count; ++i) {
    const auto* data = icons->GetItemData(i);
    const auto file = std::find_if(files.begin(), files.end(), [&](const std::string& name) {
      return name.substr(0, name.rfind('.')) == data->record.title;
    });
    ASSERT_NE(file, files.end()) << data->record.title;
    struct stat st;
    ASSERT_EQ(stat((Folder("Camera Roll") + "/" + *file).c_str(), &st), 0);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&st.st_mtime));
    EXPECT_FALSE(shown[data->record.path].empty()) << *file;
    EXPECT_EQ(text, shown[data->record.path]) << *file;
  }

  Command(kExportButton, true);
  WaitForExport(2);
  EXPECT_EQ(FilesBelow(Folder("Camera Roll")), files);
  // Counted in items: a Live Photo is one.
  EXPECT_EQ(recorder_.shown().back().message,
            wxString::Format("Exported 0 of %d items into %s.\n%d already in the folder\n\nExport "
                             "finished! Would you like to open the export folder now?",
                             count, Folder("Camera Roll"), count));
}

TEST_F(ExportWindowTest, ThePlaylistShownIsExportedWithItsPlaylistFile) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Road Trip"));
  RemoveTree(Folder("Playlists"));
  Command(kExportButton, true);
  WaitForExport(1);
  // Artists and play times as the list shows them, in the playlist's order.
  EXPECT_EQ(ReadFile(Folder("Playlists") + "/Road Trip/Road Trip.m3u8"),
            "#EXTM3U\n"
            "#EXTINF:431,The Beatles - Hey Jude\n"
            "Hey Jude.mp3\n"
            "#EXTINF:175,Ludwig van Beethoven - Für Elise — 第9番\n"
            "Für Elise — 第9番.mp3\n"
            "#EXTINF:60,AC/DC - AC/DC: Live? <Part 1> \"Encore\"  \n"
            "AC_DC_ Live_ _Part 1_ _Encore_  .mp3\n");
}

TEST_F(ExportWindowTest, APictureKeptAsHeicIsNamedWhenTheExportEnds) {
  const std::string device = FixtureDevice("broken-heic-ios", "");
  WriteFile(device + "/DCIM/100APPLE/IMG_0009.HEIC", "broken");
  WriteDeviceConfig({device});
  OptionData::data_.convert_heic = true;
  Detect();
  SelectTreeItem(TreeItem("Camera Roll ("));
  RemoveTree(Folder("Camera Roll"));
  Command(kExportButton, true);
  WaitForExport(1);
  const size_t items = app().camera_roll_icon_view_->GetItemCount();
  EXPECT_EQ(recorder_.shown().back().message,
            wxString::Format("Export finished, with 1 warning:\n"
                             "\n"
                             "IMG_0009: exported as HEIC, since it could not be converted to JPEG "
                             "(the picture could not be decoded)\n"
                             "\n"
                             "Exported %zu of %zu items into %s.\n"
                             "1 converted to JPEG\n"
                             "\n"
                             "Would you like to open the export folder now?",
                             items, items, Folder("Camera Roll")));
  const std::vector<std::string> files = FilesBelow(Folder("Camera Roll"));
  EXPECT_NE(std::find(files.begin(), files.end(), "IMG_0009.HEIC"), files.end());
  EXPECT_EQ(std::find(files.begin(), files.end(), "IMG_0003.HEIC"), files.end())
      << "the fixture's real HEIC is converted";
}

// The summary counts items as the tree does: one picture already in the
// folder, one gone from the device, one converted to JPEG and a Live Photo
// (a picture and its video, one item) among those exported.
TEST_F(ExportWindowTest, TheSummaryCountsItemsAsTheTreeDoes) {
  const std::string device = FixtureDevice("mix-ios", "");
  if (ReadFile(device + "/DCIM/100APPLE/IMG_0003.HEIC").empty())
    GTEST_SKIP() << "the fixture tool had no HEVC encoder: no HEIC picture";
  WriteDeviceConfig({device});
  OptionData::data_.convert_heic = true;
  OptionData::data_.skip_existing = true;
  Detect();
  SelectTreeItem(TreeItem("Camera Roll ("));
  const int items = app().camera_roll_icon_view_->GetItemCount();
  RemoveTree(Folder("Camera Roll"));
  Command(kExportButton, true);
  WaitForExport(1);
  ASSERT_EQ(FilesBelow(Folder("Camera Roll")).size(), static_cast<size_t>(items) + 1);
  for (const std::string& name : FilesBelow(Folder("Camera Roll"))) {
    if (name != "IMG_0001.JPG") RemoveTree(Folder("Camera Roll") + "/" + name);
  }
  ASSERT_EQ(unlink((device + "/DCIM/100APPLE/IMG_0002.PNG").c_str()), 0);
  Command(kExportButton, true);
  WaitForExport(2);
  const wxString message = recorder_.shown().back().message;
  const wxString start = wxString::Format(
      "Export finished, but 1 of %d items could not be exported:\n\nIMG_0002: ", items);
  EXPECT_TRUE(message.StartsWith(start)) << message;
  EXPECT_TRUE(message.EndsWith(wxString::Format(
      "\n\nExported %d of %d items into %s.\n1 already in the folder\n1 converted to JPEG\n\n"
      "Would you like to open the export folder now?",
      items - 2, items, Folder("Camera Roll"))))
      << message;
  EXPECT_EQ(recorder_.shown().back().title, "Warn!");
}
