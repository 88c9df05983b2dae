#include "skin/domain_face.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_util.h"
#include "skin/face_config_map.h"
#include "temp_dir.h"

namespace {

class DomainFaceTest : public testing::Test {
 protected:
  void SetUp() override {
    for (auto& entry : *gFaceConfigMap) delete entry.second;
    gFaceConfigMap->clear();
  }

  int Load(const std::string& xml) {
    WriteFile(dir_.Sub("face.xml"), xml);
    return DomainFace::LoadFace(dir_.Sub("face.xml"));
  }

  static wxRect Entry(const char* key) {
    auto found = gFaceConfigMap->find(key);
    return found == gFaceConfigMap->end() ? wxRect(-9, -9, -9, -9) : *found->second;
  }

  static bool Has(const char* key) { return gFaceConfigMap->count(key) > 0; }

  TempDir dir_;
};

}  // namespace

TEST_F(DomainFaceTest, ElementsWithAttributesBecomeRectanglesUnderTheirPath) {
  struct Case {
    const char* xml;
    const char* key;
    wxRect rect;
  } cases[] = {
      {"<face><a x='1' y='2' width='3' height='4'/></face>", "/face/a", wxRect(1, 2, 3, 4)},
      {"<face><a h='7'/></face>", "/face/a", wxRect(0, 0, 0, 7)},
      {"<face><a size='11'/></face>", "/face/a", wxRect(0, 0, 0, 11)},
      {"<face><a x=' -1' y='12px' width='abc'/></face>", "/face/a", wxRect(-1, 12, 0, 0)},
      {"<face><a x='300'/></face>", "/face/a", wxRect(300, 0, 0, 0)},
      {"<face><a x='1' x2='5' h='6'/></face>", "/face/a", wxRect(1, 0, 0, 6)},
      {"<face><a x='1'/><a x='2'/></face>", "/face/a", wxRect(2, 0, 0, 0)},
      {"<face><b><c y='5'/></b></face>", "/face/b/c", wxRect(0, 5, 0, 0)},
      {"<skin><menu x='1'/></skin>", "/skin/menu", wxRect(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(Load(c.xml), 0);
    EXPECT_EQ(Entry(c.key), c.rect) << c.xml;
  }
}

TEST_F(DomainFaceTest, ElementsWithoutAttributesOnlyNameTheirChildren) {
  Load(
      "<face><base-button><export-button-crop x='14' y='8' width='4'>"
      "<font size='11'/></export-button-crop></base-button></face>");
  EXPECT_FALSE(Has("/face"));
  EXPECT_FALSE(Has("/face/base-button"));
  EXPECT_EQ(Entry("/face/base-button/export-button-crop"), wxRect(14, 8, 4, 0));
  EXPECT_EQ(Entry("/face/base-button/export-button-crop/font"), wxRect(0, 0, 0, 11));
  EXPECT_FALSE(Has("/face/base-button/Export-Button-Crop"));
}

TEST_F(DomainFaceTest, ABrokenDocumentKeepsWhatCameBeforeAndReportsOneLine) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Load("<face>\n<a x='1'/>\n<b y='2'/>\n<c wid"), 0);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Entry("/face/a"), wxRect(1, 0, 0, 0));
  EXPECT_EQ(Entry("/face/b"), wxRect(0, 2, 0, 0));
  EXPECT_EQ(error, "unclosed token at line 4 ->" + dir_.Sub("face.xml") + "\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(Load("<face><a x='1'/></wrong><z x='2'/></face>"), 0);
  const std::string mismatch = testing::internal::GetCapturedStderr();
  EXPECT_EQ(mismatch, "mismatched tag at line 1 ->" + dir_.Sub("face.xml") + "\n");
  EXPECT_FALSE(Has("/face/z"));
}

TEST_F(DomainFaceTest, LargeFilesAreReadInChunks) {
  std::string xml = "<face>";
  for (int i = 0; i < 300; ++i) {
    xml += "<item" + std::to_string(i) + " x='" + std::to_string(i) + "'/>";
  }
  xml += "</face>";
  ASSERT_GT(xml.size(), 4096u);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Load(xml), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(gFaceConfigMap->size(), 300u);
  EXPECT_EQ(Entry("/face/item299"), wxRect(299, 0, 0, 0));
}

TEST_F(DomainFaceTest, AMissingFileIsReportedByTheResultOnly) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(DomainFace::LoadFace(dir_.Sub("none.xml")), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(gFaceConfigMap->empty());
}

TEST_F(DomainFaceTest, TheStagedFaceFileHasEveryKeyTheProgramReads) {
  ASSERT_EQ(DomainFace::LoadFace(AppUtil::getInstallDirectory() + "/Themes/face.xml"), 0);
  for (const char* key :
       {"/face/menu/text-normal-colour", "/face/menu/text-current-colour",
        "/face/base-button/export-button-crop", "/face/base-button/export-button-crop/font",
        "/face/base-button/export-button-crop/textcolour"}) {
    EXPECT_TRUE(Has(key)) << key;
  }
}
