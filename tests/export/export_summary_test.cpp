// What the window's dialog and summary and the command-line tool's bar and
// summary are made of: items counted as the lists count them, the whole
// job's progress and time left, failures grouped by their reason.
#include <gtest/gtest.h>

#include "export/export_item_list.h"
#include "export/export_item_tally.h"
#include "export/export_job_progress.h"
#include "export/export_summary_text.h"

namespace {

// Three items of 1000, 2000 and 1000 bytes; the second a Live Photo whose
// video (another 1000) follows it.
void LiveList(ExportItemList& list) {
  const struct {
    const char* path;
    const char* pairs_with;
    uint64_t size;
  } files[] = {{"DCIM/A.JPG", "", 1000},
               {"DCIM/B.HEIC", "", 2000},
               {"DCIM/B.MOV", "DCIM/B.HEIC", 1000},
               {"DCIM/C.JPG", "", 1000}};
  for (const auto& f : files) {
    ExportItemInfo* item = new ExportItemInfo(f.path, "", "x");
    item->pairs_with = f.pairs_with;
    item->size = f.size;
    list.Add(item);
  }
}

}  // namespace

// A Live Photo is one item, whose worst file decides what became of it.
TEST(ExportItemTally, ALivePhotoIsOneItem) {
  ExportItemList list;
  LiveList(list);
  const struct {
    const char* what;
    void (*record)(ExportItemTally&);
    size_t exported, already_there, converted, failed;
  } cases[] = {
      {"all new",
       [](ExportItemTally& t) {
         t.Exported(0, false);
         t.Exported(1, true);
         t.Exported(2, false);
         t.Exported(3, false);
       },
       3, 0, 1, 0},
      {"the video failed",
       [](ExportItemTally& t) {
         t.AlreadyThere(0);
         t.Exported(1, true);
         t.Failed(2);
       },
       0, 1, 0, 1},
      {"the picture there, the video new",
       [](ExportItemTally& t) {
         t.AlreadyThere(1);
         t.Exported(2, false);
         t.AlreadyThere(3);
       },
       1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportItemTally tally(list);
    c.record(tally);
    const ExportItemCounts counts = tally.Counts();
    EXPECT_EQ(counts.items, 3u);
    EXPECT_EQ(counts.exported, c.exported);
    EXPECT_EQ(counts.already_there, c.already_there);
    EXPECT_EQ(counts.converted, c.converted);
    EXPECT_EQ(counts.failed, c.failed);
  }
}

// Bytes follow the copy; the time left comes only after the warm-up, then
// follows the speed smoothly: a burst does not swing it.
TEST(ExportJobProgress, BytesAndTimeLeftOfTheWholeJob) {
  ExportItemList list;
  LiveList(list);
  std::chrono::steady_clock::time_point now{};
  ExportJobProgress job(list, [&now] { return now; });
  EXPECT_EQ(job.items(), 3u);
  EXPECT_EQ(job.bytes(), 5000u);
  job.At(1, 5000);  // half of B.HEIC
  EXPECT_EQ(job.bytes_done(), 2000u);
  EXPECT_EQ(job.items_done(), 1u);
  EXPECT_EQ(job.Line(), wxString::FromUTF8("1 of 3 items · 1.95KB of 4.88KB"));
  // 1000 bytes a second: 40 % after two seconds, still warming up.
  now += std::chrono::seconds(2);
  job.At(1, 5000);
  EXPECT_LT(job.SecondsLeft(), 0);
  EXPECT_EQ(job.Line(), wxString::FromUTF8("1 of 3 items · 1.95KB of 4.88KB"));
  now += std::chrono::seconds(1);
  job.At(2, 0);
  EXPECT_NEAR(job.SecondsLeft(), 2, 0.01);
  EXPECT_EQ(job.Line(),
            wxString::FromUTF8("1 of 3 items · 2.93KB of 4.88KB · about 5 seconds left"));
  // The video done: the Live Photo is.
  job.At(2, 10000);
  EXPECT_EQ(job.items_done(), 2u);
  // A sudden burst moves the estimate only part of the way.
  now += std::chrono::milliseconds(500);
  job.At(3, 9000);
  EXPECT_GT(job.SecondsLeft(), 0.05);
  EXPECT_LT(job.SecondsLeft(), 2);
  job.At(4, 0);
  EXPECT_EQ(job.items_done(), 3u);
  EXPECT_EQ(job.bytes_done(), 5000u);
}

TEST(ExportJobProgress, TimeLeftIsSaidAsAPersonWould) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{-1, ""},
               {0.4, "about 5 seconds left"},
               {43, "about 45 seconds left"},
               {56, "about 1 minute left"},
               {150, "about 3 minutes left"},
               {89 * 60, "about 89 minutes left"},
               {2 * 3600 + 25 * 60, "about 2 h 30 min left"},
               {3 * 3600 + 58 * 60, "about 4 hours left"}};
  for (const auto& c : cases)
    EXPECT_EQ(ExportJobProgress::TimeLeftText(c.seconds), c.text) << c.seconds;
}

// Three or more sharing a reason are one line where the first of them was;
// the rest keep their titles; the list is cut after the limit.
TEST(ExportSummaryText, FailuresSharingAReasonAreGrouped) {
  std::vector<ExportFailure> failures;
  for (int i = 0; i < 4; ++i) failures.push_back({wxString::Format("Song %d", i), "", "Gone"});
  failures.insert(failures.begin() + 1, ExportFailure{"Odd", "", "Too large"});
  failures.push_back({"Twin 1", "", "Refused"});
  failures.push_back({"Twin 2", "", "Refused"});
  EXPECT_EQ(ExportSummaryText::ReasonLines(failures, 12),
            "Gone (4 items)\nOdd: Too large\nTwin 1: Refused\nTwin 2: Refused\n");
  EXPECT_EQ(ExportSummaryText::ReasonLines(failures, 2),
            "Gone (4 items)\nOdd: Too large\n... and 2 more.\n");
}
