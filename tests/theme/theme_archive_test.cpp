// The built theme archive: every picture the program asks for is there
// under its exact name, is a PNG of the size its control expects and shows
// something; the export button's slices agree with face.xml; strips tile
// without seams and the borders continue the strips beside them.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/kt_app_path.h"
#include "skin/domain_face.h"
#include "skin/face_config_map.h"

namespace {

// What "shows something" means for an entry:
//   kTile:    a strip or swatch, may be one plain colour;
//   kPicture: its opaque pixels hold at least two clearly different colours
//             (a plate or chip with its glyph, an illustration);
//   kGlyph:   a line icon on a transparent ground, neither empty nor a
//             filled square.
enum class Kind { kTile, kPicture, kGlyph };

struct Entry {
  const char* name;
  int width;
  int height;
  Kind kind;
};

// The names as the windows request them (misspelt "unknow.png" included),
// with the size each one is drawn for.
const Entry kEntries[] = {
    // title bar, 20 high
    {"image/title/title_bg.png", 32, 20, Kind::kTile},
    {"image/title/icon.png", 16, 16, Kind::kPicture},
    {"image/title/minimize_normal.png", 24, 20, Kind::kPicture},
    {"image/title/minimize_hover.png", 24, 20, Kind::kPicture},
    {"image/title/minimize_pressed.png", 24, 20, Kind::kPicture},
    {"image/title/maximize_normal.png", 24, 20, Kind::kPicture},
    {"image/title/maximize_hover.png", 24, 20, Kind::kPicture},
    {"image/title/maximize_pressed.png", 24, 20, Kind::kPicture},
    {"image/title/restore_normal.png", 24, 20, Kind::kPicture},
    {"image/title/restore_hover.png", 24, 20, Kind::kPicture},
    {"image/title/restore_pressed.png", 24, 20, Kind::kPicture},
    {"image/title/close_normal.png", 24, 20, Kind::kPicture},
    {"image/title/close_hover.png", 24, 20, Kind::kPicture},
    {"image/title/close_pressed.png", 24, 20, Kind::kPicture},
    // strips and 5-pixel borders
    {"image/tool/tool_bg.png", 32, 42, Kind::kTile},
    {"image/status/status_bg.png", 32, 30, Kind::kTile},
    {"image/border/top_border_bg.png", 32, 5, Kind::kTile},
    {"image/border/title_border_bg.png", 5, 20, Kind::kTile},
    {"image/border/tool_border_bg.png", 5, 42, Kind::kTile},
    {"image/border/border_bg.png", 32, 32, Kind::kTile},
    {"application/application.png", 128, 128, Kind::kPicture},
    // tool strip
    {"image/tool/menu_bar_bg.png", 32, 18, Kind::kTile},
    {"image/tool/export-normal.png", 53, 28, Kind::kPicture},
    {"image/tool/export-current.png", 53, 28, Kind::kPicture},
    {"image/tool/export-pressed.png", 53, 28, Kind::kPicture},
    {"image/tool/list_view_normal.png", 32, 28, Kind::kGlyph},
    {"image/tool/list_view_hover.png", 32, 28, Kind::kPicture},
    {"image/tool/list_view_pressed.png", 32, 28, Kind::kPicture},
    {"image/tool/filter_view_normal.png", 32, 28, Kind::kGlyph},
    {"image/tool/filter_view_hover.png", 32, 28, Kind::kPicture},
    {"image/tool/filter_view_pressed.png", 32, 28, Kind::kPicture},
    // about box
    {"image/dialog/info_bg.png", 400, 300, Kind::kPicture},
    // content area and the no-device view
    {"image/client/client_bg.png", 64, 64, Kind::kTile},
    {"image/client/getting-started/not_connect.png", 300, 180, Kind::kPicture},
    {"image/client/getting-started/cable.png", 120, 80, Kind::kPicture},
    // device information: histogram patterns fill its 28-pixel height
    {"image/client/device-info/percentage_audio.png", 16, 28, Kind::kTile},
    {"image/client/device-info/percentage_video.png", 16, 28, Kind::kTile},
    {"image/client/device-info/percentage_photo.png", 16, 28, Kind::kTile},
    {"image/client/device-info/percentage_others.png", 16, 28, Kind::kTile},
    {"image/client/device-info/percentage_available.png", 16, 28, Kind::kTile},
    {"image/client/device-info/sample_audio.png", 14, 14, Kind::kTile},
    {"image/client/device-info/sample_video.png", 14, 14, Kind::kTile},
    {"image/client/device-info/sample_photo.png", 14, 14, Kind::kTile},
    {"image/client/device-info/sample_others.png", 14, 14, Kind::kTile},
    {"image/client/device-info/sample_available.png", 14, 14, Kind::kTile},
    {"image/client/device-info/unknow.png", 160, 200, Kind::kPicture},
    {"image/client/device-info/ipad.png", 160, 200, Kind::kPicture},
    {"image/client/device-info/iphone.png", 160, 200, Kind::kPicture},
    {"image/client/device-info/ipod.png", 160, 200, Kind::kPicture},
    // navigation tree and list rows: 16 x 16
    {"image/client/navigation/ipad.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/iphone.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/ipod.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/unknow.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/music.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/movie.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/tv_show.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/podcast.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/audiobook.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/book.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/ringtone.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/playlist.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/voice_memo.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/camera_roll.png", 16, 16, Kind::kGlyph},
    {"image/client/navigation/photo.png", 16, 16, Kind::kGlyph},
    {"image/client/list/photo.png", 16, 16, Kind::kGlyph},
    {"image/client/list/video.png", 16, 16, Kind::kGlyph},
    {"image/client/list/live_photo.png", 16, 16, Kind::kGlyph},
    // picture view placeholder, the size of a thumbnail
    {"image/client/picture-view/unload_picture.png", 100, 100, Kind::kPicture},
};

struct Rgba {
  unsigned char r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator<(const Rgba& o) const {
    return std::tie(r, g, b, a) < std::tie(o.r, o.g, o.b, o.a);
  }
};

Rgba Pixel(const wxImage& image, int x, int y) {
  const unsigned char a = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), a};
}

// Whether some colour differs clearly from the most common one.
bool HasTwoClearColours(const std::map<Rgba, int>& count) {
  if (count.empty()) return false;
  const Rgba common = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first;
  return std::any_of(count.begin(), count.end(), [&](auto& c) {
    return std::max({std::abs(c.first.r - common.r), std::abs(c.first.g - common.g),
                     std::abs(c.first.b - common.b)}) >= 40;
  });
}

std::vector<Rgba> Column(const wxImage& image, int x, int from_row, int rows) {
  std::vector<Rgba> column;
  for (int y = from_row; y < from_row + rows; ++y) column.push_back(Pixel(image, x, y));
  return column;
}

class ThemeArchiveTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }

  void SetUp() override {
    const std::string path = (KTAppPath::GetThemesDir() + "/default.zip").ToStdString();
    int error = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive_, nullptr) << path << " does not open (libzip error " << error << ")";
  }

  void TearDown() override {
    if (archive_) zip_discard(archive_);
  }

  // The entry's bytes; empty when the archive has no entry of exactly
  // this name (letter case counts, as it does for the program).
  std::string Read(const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_RAW, &stat) != 0) return "";
    zip_file_t* file = zip_fopen(archive_, name.c_str(), ZIP_FL_ENC_RAW);
    if (!file) return "";
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(bytes.size())) return "";
    return bytes;
  }

  wxImage Load(const std::string& name) {
    const std::string bytes = Read(name);
    wxImage image;
    if (bytes.empty()) return image;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    image.LoadFile(stream, wxBITMAP_TYPE_PNG);
    return image;
  }

  zip_t* archive_ = nullptr;
};

// Each picture is there as listed and, for screens of two pixels per
// point, rendered at twice its size as NAME@2x.png.
TEST_F(ThemeArchiveTest, EveryRequestedPictureIsAPngOfItsSizeThatShowsSomething) {
  static const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
  std::vector<Entry> entries(std::begin(kEntries), std::end(kEntries));
  std::vector<std::string> doubled;
  doubled.reserve(entries.size());
  for (const Entry& entry : kEntries) {
    std::string name = entry.name;
    doubled.push_back(name.replace(name.size() - 4, 4, "@2x.png"));
  }
  for (size_t i = 0; i < doubled.size(); ++i) {
    entries.push_back(
        {doubled[i].c_str(), 2 * kEntries[i].width, 2 * kEntries[i].height, kEntries[i].kind});
  }
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const std::string bytes = Read(entry.name);
    if (bytes.size() < 8) {
      ADD_FAILURE() << "missing from the archive";
      continue;
    }
    EXPECT_EQ(0, std::memcmp(bytes.data(), kPngSignature, 8)) << "not a PNG";

    const wxImage image = Load(entry.name);
    if (!image.IsOk()) {
      ADD_FAILURE() << "does not decode";
      continue;
    }
    EXPECT_EQ(image.GetWidth(), entry.width);
    EXPECT_EQ(image.GetHeight(), entry.height);

    // A template whose glyph reference broke renders blank, or as a bare
    // plate of one colour.
    std::map<Rgba, int> opaque;
    int visible = 0;
    int transparent = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        const Rgba p = Pixel(image, x, y);
        if (p.a == 0) ++transparent;
        if (p.a >= 32) ++visible;
        if (p.a == 255) ++opaque[p];
      }
    }
    EXPECT_GT(visible, 0) << "fully transparent";
    if (entry.kind == Kind::kGlyph) {
      EXPECT_GT(transparent, 0) << "a filled square, not a glyph";
    } else if (entry.kind == Kind::kPicture) {
      EXPECT_TRUE(HasTwoClearColours(opaque)) << "one colour only: no drawing on it";
    }
  }
}

// The word button draws its label over the middle slice repeated to the
// label's width, so the slice must lie inside every state image, leave a
// right end, and be made of identical opaque columns.
TEST_F(ThemeArchiveTest, ExportButtonSlicesAgreeWithTheFaceFile) {
  ASSERT_EQ(DomainFace::LoadFace(KTAppPath::GetThemesDir() + "/face.xml"), 0);
  const auto crop = gFaceConfigMap->find("/face/base-button/export-button-crop");
  ASSERT_NE(crop, gFaceConfigMap->end());
  const int left = crop->second->x;
  const int middle = crop->second->width;
  const int text_top = crop->second->y;
  ASSERT_GT(left, 0);
  ASSERT_GT(middle, 0);

  for (const char* name : {"image/tool/export-normal.png", "image/tool/export-current.png",
                           "image/tool/export-pressed.png"}) {
    SCOPED_TRACE(name);
    const wxImage image = Load(name);
    ASSERT_TRUE(image.IsOk());
    EXPECT_LT(left + middle, image.GetWidth()) << "no right end";
    EXPECT_GE(text_top, 0);
    EXPECT_LT(text_top, image.GetHeight() / 2) << "label would start below the middle";
    if (left + middle > image.GetWidth()) continue;
    const std::vector<Rgba> first = Column(image, left, 0, image.GetHeight());
    for (const Rgba& p : first) EXPECT_EQ(p.a, 255) << "middle slice not opaque";
    for (int x = left + 1; x < left + middle; ++x) {
      EXPECT_TRUE(Column(image, x, 0, image.GetHeight()) == first) << "column " << x;
    }
  }
}

// Strips are repeated sideways, so all their columns must be the same; a
// border beside a strip must carry on its rows, and the menu bar, centred
// in the tool strip, must match the rows it covers.
TEST_F(ThemeArchiveTest, StripsTileWithoutSeamsAndBordersContinueThem) {
  struct Continuation {
    const char* piece;
    const char* strip;
    int centred_in;  // height of the strip the piece is centred in; 0: from its top
  };
  const Continuation kContinuations[] = {
      {"image/border/top_border_bg.png", "image/title/title_bg.png", 0},
      {"image/border/title_border_bg.png", "image/title/title_bg.png", 0},
      {"image/border/tool_border_bg.png", "image/tool/tool_bg.png", 0},
      {"image/tool/menu_bar_bg.png", "image/tool/tool_bg.png", 42},
      {"image/border/border_bg.png", "image/status/status_bg.png", 0},
  };
  for (const Continuation& c : kContinuations) {
    SCOPED_TRACE(c.piece);
    const wxImage piece = Load(c.piece);
    const wxImage strip = Load(c.strip);
    ASSERT_TRUE(piece.IsOk());
    ASSERT_TRUE(strip.IsOk());
    const int offset = c.centred_in ? (c.centred_in - piece.GetHeight()) / 2 : 0;
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, strip.GetHeight());
    // Both are tiled from their tops; the rows they share must agree.
    const int rows = std::min(piece.GetHeight(), strip.GetHeight() - offset);
    const std::vector<Rgba> beside = Column(strip, 0, offset, rows);
    for (int x = 0; x < piece.GetWidth(); ++x) {
      EXPECT_TRUE(Column(piece, x, 0, rows) == beside) << "column " << x;
    }
  }

  for (const char* name :
       {"image/title/title_bg.png", "image/tool/tool_bg.png", "image/status/status_bg.png",
        "image/client/device-info/percentage_audio.png",
        "image/client/device-info/percentage_video.png",
        "image/client/device-info/percentage_photo.png",
        "image/client/device-info/percentage_others.png",
        "image/client/device-info/percentage_available.png"}) {
    SCOPED_TRACE(name);
    const wxImage image = Load(name);
    ASSERT_TRUE(image.IsOk());
    const std::vector<Rgba> first = Column(image, 0, 0, image.GetHeight());
    for (int x = 1; x < image.GetWidth(); ++x) {
      EXPECT_TRUE(Column(image, x, 0, image.GetHeight()) == first) << "column " << x;
    }
  }
}

}  // namespace
