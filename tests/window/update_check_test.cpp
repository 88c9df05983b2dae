#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include "base/product_info.h"
#include "local_http_server.h"
#include "settings/do_check_for_update.h"
#include "settings/domain_option.h"
#include "temp_dir.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

const char kFailed[] = "Update failed!Please check if the network is available.";
const char kLatest[] = "This version of Velorin Tabferro(2.1.35) is the latest version.";
const char kNewer[] =
    "A new version of Velorin Tabferro(2.2.0) is available. Click Yes to open download page.";

class UpdateCheckTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A newer version's question is answered No: no browser starts.
    recorder_.set_answer(wxID_NO);
  }

  // The message the next check ends in, titled with the product.
  wxString NextMessage() {
    const size_t before = recorder_.shown().size();
    EXPECT_TRUE(PumpUntil([&] { return recorder_.shown().size() > before; }, 30000));
    PumpFor(50);
    EXPECT_EQ(recorder_.shown().size(), before + 1);
    if (recorder_.shown().size() <= before) return wxString();
    EXPECT_EQ(recorder_.shown()[before].title, "Velorin Tabferro");
    return recorder_.shown()[before].message;
  }

  wxString CheckAgainst(const std::string& url) {
    DoCheckForUpdate::Start(url, 5, app().frame_);
    return NextMessage();
  }
};

struct DocumentCase {
  const char* name;
  int status;
  std::string body;
  const char* message;
};

}  // namespace

TEST_F(UpdateCheckTest, EachAnswerOfTheServerEndsInItsMessage) {
  const DocumentCase cases[] = {
      {"this version", 200,
       "<?xml version=\"1.0\"?><products><p name=\"Velorin Tabferro\" version=\"2.1.35\"/>"
       "</products>",
       kLatest},
      {"a newer one", 200,
       "<products><other name=\"Velorin Other\" version=\"9.0.0\"/>"
       "<p name=\"Velorin Tabferro\" version=\"2.2.0\"/></products>",
       kNewer},
      {"named twice, the second wins", 200,
       "<products><p name=\"Velorin Tabferro\" version=\"9.9.9\"/>"
       "<p id=\"Velorin Tabferro\" v=\"2.1.35\"/></products>",
       kLatest},
      {"the name as the last attribute", 200,
       "<products><p version=\"2.2.0\" name=\"Velorin Tabferro\"/></products>", kFailed},
      {"not XML", 200, "Velorin Tabferro 2.2.0", kFailed},
      {"a version that is not one", 200,
       "<products><p name=\"Velorin Tabferro\" version=\"2.2.0 (click here)\"/></products>",
       kFailed},
      {"a version of a hundred thousand digits", 200,
       "<products><p name=\"Velorin Tabferro\" version=\"" + std::string(100000, '9') +
           "\"/></products>",
       kFailed},
      {"a version with spaces around it", 200,
       "<products><p name=\"Velorin Tabferro\" version=\" 2.2.0 \"/></products>", kNewer},
      {"not found", 404, "<products><p name=\"Velorin Tabferro\" version=\"2.2.0\"/></products>",
       kFailed},
  };
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server(c.status, c.body);
    EXPECT_EQ(CheckAgainst(server.Url("/tabferro-update.xml")), c.message);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET /tabferro-update.xml HTTP/1.1");
  }
}

TEST_F(UpdateCheckTest, NoServerEndsInFailure) {
  const std::string port = std::to_string(LocalHttpServer::ClosedPort());
  EXPECT_EQ(CheckAgainst("http://127.0.0.1:" + port + "/x-update.xml"), kFailed);
}

TEST_F(UpdateCheckTest, AServerThatNeverAnswersTimesOutWhileTheWindowKeepsAnswering) {
  LocalHttpServer silent(0, "");
  const wxLongLong started = wxGetLocalTimeMillis();
  DoCheckForUpdate::Start(silent.Url("/x-update.xml"), 2, app().frame_);
  bool answered = false;
  app().frame_->CallAfter([&] { answered = true; });
  ASSERT_TRUE(PumpUntil([&] { return answered; }, 1000));
  EXPECT_TRUE(recorder_.shown().empty()) << "the window answered only after the request";
  EXPECT_EQ(NextMessage(), kFailed);
  EXPECT_GE((wxGetLocalTimeMillis() - started).GetValue(), 1900);
}

// The update address comes fifth in the address file and gets
// "-update.xml"; a file that stops early leaves it empty, which fails.
TEST_F(UpdateCheckTest, TheAddressFileIsReadByPosition) {
  TempDir dir;
  LocalHttpServer server(200,
                         "<products><p name=\"Velorin Tabferro\" version=\"2.1.35\"/></products>");
  const std::string base = server.Url("/tabferro");
  WriteFile(dir.Sub("full.cfg"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><!-- addresses --><links>"
            "<a>help</a><b>two</b><c>support</c><d>four</d><e>" +
                base + "</e><f>https://home.example/</f></links></root>");
  DomainOption full(dir.Sub("full.cfg"));
  EXPECT_TRUE(full.init());
  EXPECT_EQ(full.help_url(), "help");
  EXPECT_EQ(full.support_url(), "support");
  EXPECT_EQ(full.update_url(), base + "-update.xml");
  EXPECT_EQ(full.home_url(), "https://home.example/");
  full.StartCheckVersionNoForUpdate();
  EXPECT_EQ(NextMessage(), kLatest);
  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /tabferro-update.xml HTTP/1.1"});

  WriteFile(dir.Sub("short.cfg"), "<root><links><a>help</a><b>two</b></links></root>");
  DomainOption short_file(dir.Sub("short.cfg"));
  EXPECT_FALSE(short_file.init());
  EXPECT_EQ(short_file.help_url(), "help");
  EXPECT_TRUE(short_file.update_url().empty());

  for (const char* broken : {"missing.cfg", "broken.cfg"}) {
    if (std::string(broken) == "broken.cfg") WriteFile(dir.Sub(broken), "<root><links>");
    DomainOption option(dir.Sub(broken));
    EXPECT_FALSE(option.CheckIntegrity()) << broken;
    EXPECT_TRUE(option.update_url().empty()) << broken;
  }
  DomainOption(dir.Sub("missing.cfg")).StartCheckVersionNoForUpdate();
  EXPECT_EQ(NextMessage(), kFailed);
}

// One long word (a path, a name from a device) wraps inside the box, which
// stays on the screen with its button in sight.
TEST_F(UpdateCheckTest, AMessageOfOneLongWordWrapsWithinTheScreen) {
  wxTimer measure;
  int width = 0;
  measure.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next) {
      GtkWidget* widget = GTK_WIDGET(window->data);
      if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget)) continue;
      width = gtk_widget_get_allocated_width(widget);
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
      measure.Stop();
    }
    g_list_free(windows);
  });
  // Shown for real, measured once on the screen and closed.
  recorder_.set_answerer([&](wxDialog*) {
    measure.Start(50);
    return wxID_NONE;
  });
  wxMessageBox(wxString::Format("The folder \"/media/%s\" does not exist.", wxString('x', 3000)),
               "Velorin Tabferro", wxOK | wxCENTRE, app().frame_);
  EXPECT_GT(width, 0);
  GdkRectangle screen;
  gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &screen);
  EXPECT_LE(width, screen.width);
}
