// The thumbnail workers and the icon views: which picture the window asks
// for next, what a result of a retired worker does, and a second browse
// answered from the thumbnail cache.
#include <stdio.h>
#include <wx/choice.h>

#include <memory>

#include "base/my_event.h"
#include "media/picture_dates.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "window/device_content_view.h"
#include "window/left_pane.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window_fixture.h"
#include "workers/app_data.h"
#include "workers/load_picture_info.h"

namespace {

class ThumbnailWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    phone_ = FixtureDevice("pictures", "--preset empty --pictures 300");
    WriteDeviceConfig({phone_});
    Detect();
    SelectTreeItem(TreeItem("Camera Roll ("));
    ASSERT_EQ(View()->GetItemCount(), 300);
  }

  static PictureIconView* View() { return app().camera_roll_icon_view_; }
  static int Generation() { return AppData::camera_roll_pictures_.Generation(); }
  // Retires the running workers, so that only the test talks to the window:
  // what they handed off before is answered as a retired worker's.
  static void RetireWorkers() {
    { AppData::camera_roll_pictures_.Retire(); }
    ASSERT_TRUE(PumpQueued());
  }
  // Chooses the device again, as the chooser does: new workers, refilled views.
  static void ChooseDeviceAgain() {
    wxCommandEvent choose(wxEVT_CHOICE, app().device_chooser_->GetId());
    choose.SetInt(0);
    choose.SetEventObject(app().device_chooser_);
    app().left_pane_->ProcessWindowEvent(choose);
  }
  static bool AllTried() { return app().left_pane_->IsAllPictureShow(View()); }
  static int WithThumbnail() {
    int count = 0;
    for (long i = 0; i < View()->GetItemCount(); ++i) count += View()->GetItemData(i)->thumbnail;
    return count;
  }
  // Sends one hand-off event to the window as a worker would, and returns
  // the record as the window left it.
  static void Send(int id, LoadPictureInfo& info) {
    wxThreadEvent event(wxEVT_THREAD, id);
    event.SetPayload<LoadPictureInfo*>(&info);
    app().left_pane_->ProcessWindowEvent(event);
    EXPECT_TRUE(info.answered);
  }
  static LoadPictureInfo Ask(int generation) {
    LoadPictureInfo info;
    info.generation = generation;
    Send(kGetLoadCameraRollPictureInfoId, info);
    return info;
  }

  std::string phone_;
};

TEST_F(ThumbnailWindowTest, TheNextPictureIsTheFirstUntriedFromTheTopOfTheVisiblePart) {
  RetireWorkers();
  for (long i = 0; i < View()->GetItemCount(); ++i) View()->GetItemData(i)->loaded = false;
  View()->ScrollToRow(20);
  ASSERT_TRUE(PumpUntil([] { return View()->GetTopItem() > 0; }));
  const long top = View()->GetTopItem();
  const int generation = Generation();

  LoadPictureInfo info = Ask(generation);
  EXPECT_FALSE(info.finished);
  EXPECT_FALSE(info.idle);
  EXPECT_EQ(info.index, top);
  EXPECT_EQ(info.path, wxString::FromUTF8(View()->GetItemData(top)->record.path));
  for (long i = top; i < top + 3; ++i) View()->GetItemData(i)->loaded = true;
  EXPECT_EQ(Ask(generation).index, top + 3);

  // With the list view shown instead, loading goes on from the first.
  app().device_content_view_->KTShowView(2);
  EXPECT_EQ(Ask(generation).index, 0);
  app().device_content_view_->KTShowView(1);

  // A retired worker is answered without being given anything.
  info = Ask(generation - 1);
  EXPECT_FALSE(info.finished);
  EXPECT_TRUE(info.path.empty());

  for (long i = 0; i < View()->GetItemCount(); ++i) View()->GetItemData(i)->loaded = true;
  EXPECT_TRUE(Ask(generation).finished);
}

TEST_F(ThumbnailWindowTest, AResultOfARetiredWorkerIsDroppedAndTheNewViewFills) {
  ASSERT_TRUE(PumpUntil(AllTried));
  const int old_generation = Generation();
  ChooseDeviceAgain();  // a new generation, refilled views, new workers
  ASSERT_NE(Generation(), old_generation);
  ASSERT_FALSE(View()->GetItemData(0)->loaded);

  // The old worker's picture arrives after the choice: nothing changes.
  LoadPictureInfo late;
  late.generation = old_generation;
  late.index = 0;
  late.path = wxString::FromUTF8(View()->GetItemData(0)->record.path);
  late.succeeded = true;
  late.image = wxImage(100, 75);
  Send(kUpdateCameraRollIconViewId, late);
  EXPECT_FALSE(View()->GetItemData(0)->thumbnail);

  // The new workers fill the new view, every picture with its thumbnail.
  ASSERT_TRUE(PumpUntil(AllTried));
  EXPECT_EQ(WithThumbnail(), 300);
}

TEST_F(ThumbnailWindowTest, ASecondBrowseIsAnsweredFromTheCacheWithoutTheDevice) {
  ASSERT_TRUE(PumpUntil(AllTried));
  EXPECT_EQ(WithThumbnail(), 300);
  // The pictures are gone from the device; their thumbnails are not.
  ASSERT_EQ(rename((phone_ + "/DCIM").c_str(), (phone_ + "/DCIM-away").c_str()), 0);
  ChooseDeviceAgain();
  const bool tried = PumpUntil(AllTried);
  const int shown = WithThumbnail();
  rename((phone_ + "/DCIM-away").c_str(), (phone_ + "/DCIM").c_str());
  ASSERT_TRUE(tried);
  EXPECT_EQ(shown, 300);
}

TEST_F(ThumbnailWindowTest, ATilesTooltipTellsTheDateThatCameAfterTheTiles) {
  const DeviceContext* selected = app().left_pane_->ChosenDevice();
  ASSERT_NE(selected, nullptr);
  std::shared_ptr<PictureDates> dates = selected->picture_dates;
  ASSERT_TRUE(dates);  // the window reads the dates after the tree
  ASSERT_TRUE(PumpUntil([&dates] { return dates->finished(); }));
  MediaRecord expected = View()->GetItemData(0)->record;
  ASSERT_TRUE(expected.time.empty());  // the tile was made before its date came
  ASSERT_TRUE(dates->Fill(expected));

  wxPoint inside(-1, -1);
  for (int y = 0; y < 3 * PictureIconView::kBox && inside.x < 0; y += 4)
    for (int x = 0; x < 3 * PictureIconView::kBox && inside.x < 0; x += 4)
      if (View()->HitTest(wxPoint(x, y)) == 0) inside = wxPoint(x, y);
  ASSERT_GE(inside.x, 0);
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition(inside);
  View()->ProcessWindowEvent(motion);
  EXPECT_NE(View()->GetToolTipText().Find(
                wxString::Format("Taken: %s", wxString::FromUTF8(expected.time))),
            wxNOT_FOUND)
      << View()->GetToolTipText();
}

// The phone is pulled out while its thumbnails and its pictures' dates
// come over the cable, and the user presses Refresh: the workers and the
// date reader still reading from it keep it until they end, the dates stop
// being waited for, nothing brought back after the detection lands in the
// view, and once they have ended nothing holds the device (its connections)
// any more.
class ThumbnailUnplugTest : public WindowTest {};

TEST_F(ThumbnailUnplugTest, APhonePulledOutWhileThumbnailsAndDatesLoadThenRefreshChangesNoTile) {
  TempDir dir;
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  standin::Device phone;
  phone.udid = "00008030-0000000000002600";  // no thumbnails of it in the cache
  phone.folder = FixtureDevice("pictures-over-usb", "--preset empty --pictures 200");
  phone.answer_delay_us = 20000;  // each read takes a while, as over a slow cable
  const int id = usbmuxd.Attach(phone);
  WriteDeviceConfig({}, "", true);
  Detect();
  SelectTreeItem(TreeItem("Camera Roll ("));
  PictureIconView* view = app().camera_roll_icon_view_;
  ASSERT_EQ(view->GetItemCount(), 200);
  const auto tried = [view] {
    int count = 0;
    for (long i = 0; i < view->GetItemCount(); ++i) count += view->GetItemData(i)->loaded;
    return count;
  };
  const std::shared_ptr<PictureDates> dates = app().left_pane_->ChosenDevice()->picture_dates;
  ASSERT_NE(dates, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return tried() >= 3; }));
  ASSERT_LT(tried(), 200);
  EXPECT_FALSE(dates->finished()) << "the dates came before the unplug: the test shows less";
  const std::weak_ptr<Device> device = app().left_pane_->ChosenDevice()->device;
  ASSERT_FALSE(device.expired());

  usbmuxd.Unplug(id);
  Detect();
  EXPECT_TRUE(ChooserLabels().empty());
  EXPECT_EQ(app().left_pane_->ChosenDevice(), nullptr);
  // An export waiting for them would go on.
  EXPECT_TRUE(dates->finished());
  const int at_refresh = tried();
  // Long enough for a retired worker's failed read to come back.
  PumpFor(500);
  EXPECT_EQ(tried(), at_refresh);
  EXPECT_TRUE(PumpUntil([&device] { return device.expired(); }));
}

// More pictures than the view keeps in memory: some thumbnails live only
// in the disk cache.
class ThumbnailCacheLossTest : public WindowTest {};

TEST_F(ThumbnailCacheLossTest, ThumbnailsGoneWithTheCacheFolderAreMadeAgain) {
  WriteDeviceConfig({FixtureDevice("many-pictures", "--preset empty --pictures 700")});
  Detect();
  SelectTreeItem(TreeItem("Camera Roll ("));
  PictureIconView* view = app().camera_roll_icon_view_;
  ASSERT_EQ(view->GetItemCount(), 700);
  ASSERT_TRUE(PumpUntil([view] { return app().left_pane_->IsAllPictureShow(view); }));
  ASSERT_EQ(view->CachedThumbnails(), PictureIconView::kCachedThumbnails);
  // Loaded early and out of sight since: no longer in memory.
  const long early = 60;
  ASSERT_FALSE(view->IsItemVisible(early));

  const std::string folder = AppData::thumbnail_cache_.folder();
  RemoveTree(folder);
  view->EnsureVisible(early);
  EXPECT_TRUE(PumpUntil(
      [&] { return view->GetItemData(early)->thumbnail && PathExists(folder + "/CACHEDIR.TAG"); },
      10000));
}

}  // namespace
