#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "base/kt_string_helper.h"

TEST(StringHelper, CapacityTexts) {
  struct Case {
    unsigned long long bytes;
    const char* text;
  } cases[] = {
      {0, "0KB"},
      {1, "0.00KB"},
      {1536, "1.50KB"},
      {1152, "1.12KB"},  // 1.125 exactly: half to even, as printf rounds
      {1177, "1.15KB"},  // 1.1494...
      {1048575, "1024.00KB"},
      {1048576, "1.00MB"},
      {1073741823, "1024.00MB"},
      {1073741824, "1.00GB"},
      {16000000000ULL, "14.90GB"},
      {18446744073709551615ULL, "17179869184.00GB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KTStringHelper::GetCapacityFromBytes(c.bytes), c.text) << c.bytes;
  }
}

// The lists keep these texts in UTF-8; they must read exactly as the
// printf formatting the command-line tool's tables were written with.
TEST(StringHelper, NarrowCapacityTextsRoundAsPrintf) {
  std::vector<unsigned long long> sizes;
  for (unsigned long long bytes = 1; bytes < 300000; bytes += 7) sizes.push_back(bytes);
  for (unsigned long long base : {1ULL << 20, 1ULL << 30, 1ULL << 40}) {
    for (unsigned long long step = 0; step < 200000; step += 97) {
      sizes.push_back(base - step);
      sizes.push_back(base + step * 5243);
    }
  }
  for (unsigned long long bytes : sizes) {
    const char* unit = bytes >= (1ULL << 30) ? "GB" : bytes >= (1ULL << 20) ? "MB" : "KB";
    const double scale = bytes >= (1ULL << 30)   ? 1.0 / (1ULL << 30)
                         : bytes >= (1ULL << 20) ? 1.0 / (1ULL << 20)
                                                 : 1.0 / (1ULL << 10);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f%s", static_cast<double>(bytes) * scale, unit);
    ASSERT_EQ(KTStringHelper::CapacityText(bytes), expected) << bytes;
  }
}

TEST(StringHelper, PlayTimes) {
  struct Case {
    unsigned long long ms;
    const char* text;
  } cases[] = {
      {0, "0:0:0"}, {999, "0:0:0"}, {245000, "0:4:5"}, {3723999, "1:2:3"}, {360000000, "100:0:0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KTStringHelper::GetTimeFromMilliseconds(c.ms), c.text) << c.ms;
  }
}

TEST(StringHelper, LongTextsAreCutIntoLinesOfSeventy) {
  const wxString seventy(70, 'a');
  EXPECT_EQ(KTStringHelper::MakeMultiLinesText(seventy), seventy);
  EXPECT_EQ(KTStringHelper::MakeMultiLinesText(""), "");
  EXPECT_EQ(KTStringHelper::MakeMultiLinesText(seventy + "bc"), seventy + "\nbc");
  EXPECT_EQ(KTStringHelper::MakeMultiLinesText(seventy + seventy), seventy + "\n" + seventy + "\n");
}
