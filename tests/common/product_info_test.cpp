#include "base/product_info.h"

#include <gtest/gtest.h>

TEST(ProductInfo, Identity) {
  EXPECT_EQ(ProductInfo::GetVersion(), "2.1.35");
  EXPECT_EQ(ProductInfo::GetCorporation(), "Velorin");
  EXPECT_EQ(ProductInfo::GetProductAlias(), "Velorin Tabferro");
}

TEST(ProductInfo, ComparesVersionsInVersionOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"2.1.35", "2.1.40", -1}, {"2.1.40", "2.2.0", -1}, {"2.1.35", "2.2.0", -1},
      {"2.9.0", "2.10.0", -1},  {"2.10.0", "2.9.0", 1},  {"2.1.35", "2.1.35", 0},
      {"3.0", "2.99.99", 1},    {"2.1", "2.1.0", 0},     {"", "0.0.1", -1},
  };
  for (const Case& c : cases) {
    const int result = ProductInfo::CompareVersion(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(ProductInfo, TellsAVersionFromOtherText) {
  for (const char* version : {"2.1.35", "3", "2.10.0.1", "999999.0"}) {
    EXPECT_TRUE(ProductInfo::IsVersion(version)) << version;
  }
  for (const char* other :
       {"", "2.2.0 beta", "v2.2", "2..2", "2.2.", ".2", "1.2.3.4.5", "1234567", "２.２", "2.2\n"}) {
    EXPECT_FALSE(ProductInfo::IsVersion(wxString::FromUTF8(other))) << other;
  }
}

TEST(ProductInfo, BuildYearIsAYearOfThisProjectUpToNow) {
  const std::string year = ProductInfo::GetBuildYear().ToStdString();
  ASSERT_EQ(year.size(), 4u);
  ASSERT_EQ(year.find_first_not_of("0123456789"), std::string::npos) << year;
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  EXPECT_GE(std::stoi(year), 2024);
  EXPECT_LE(std::stoi(year), local.tm_year + 1900);
}
