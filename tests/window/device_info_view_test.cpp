// The device information view at the window's minimum size: every text
// whole or cut with "…" inside the view, never past its edge.
#include "window/device_info_view.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <wx/stattext.h>

#include "window/right_pane.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

class DeviceInfoViewTest : public WindowTest {
 protected:
  static plist_t Info(const char* name, const char* type, const char* version) {
    plist_t info = plist_new_dict();
    plist_dict_set_item(info, "DeviceName", plist_new_string(name));
    plist_dict_set_item(info, "Type", plist_new_string(type));
    plist_dict_set_item(info, "Version", plist_new_string(version));
    plist_dict_set_item(info, "SerialNumber", plist_new_string("8K7FIXTURE1"));
    plist_dict_set_item(info, "Catacity", plist_new_uint(251970000000ull));
    plist_dict_set_item(info, "Audio", plist_new_uint(18000));
    plist_dict_set_item(info, "Available", plist_new_uint(74220000000ull));
    return info;
  }
};

}  // namespace

TEST_F(DeviceInfoViewTest, TheSoftwareVersionIsTheOneAUserKnows) {
  const struct {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"0x01128000 (1.3)", "1.3"}, {"0x00A08000 (1.1.2)", "1.1.2"}, {"17.4.1", "17.4.1"}, {"", ""},
      {"(1.3)", "(1.3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceInfoView::ShownVersion(c.raw), c.shown) << c.raw;
}

TEST_F(DeviceInfoViewTest, EveryTextFitsAtTheMinimumSize) {
  app().frame_->SetSize(app().frame_->GetMinSize());
  app().right_pane_->KTShowView(1);
  PumpFor(100);
  DeviceInfoView* view = app().device_info_view_;
  const struct {
    const char* name;
    const char* type;
  } devices[] = {
      {"Anna’s iPod", "iPod Video (2nd Gen.)"},
      {"Ein sehr langer Gerätename, den niemand ganz lesen kann & mehr",
       "iPod Classic 160 GB (Late 2009) in a case with a long model description"},
  };
  for (const auto& device : devices) {
    plist_t info = Info(device.name, device.type, "0x01128000 (1.3)");
    view->UpdateDeviceInfo(info);
    plist_free(info);
    PumpFor(100);
    const int width = view->GetClientSize().x;
    for (wxStaticText* text : view->Texts()) {
      const wxString label = text->GetLabelText();
      const int right = text->GetPosition().x + text->GetSize().x;
      EXPECT_LE(right, width) << "\"" << label << "\" runs past the view's edge";
      EXPECT_GE(text->GetSize().x, text->GetBestSize().x) << "\"" << label << "\" is cut";
    }
    const wxString name = view->Texts()[0]->GetLabelText();
    EXPECT_TRUE(name == wxString::FromUTF8(device.name) || name.EndsWith(wxString::FromUTF8("…")))
        << name;
    EXPECT_TRUE(wxString::FromUTF8(device.name).StartsWith(name.BeforeLast(L'…')));
  }
  EXPECT_EQ(view->Texts()[6]->GetLabelText(), "1.3");
  EXPECT_TRUE(view->Texts()[0]->GetLabelText().EndsWith(wxString::FromUTF8("…")))
      << "a name far wider than the view is cut";
}
