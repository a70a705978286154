/*
 * Checks how OsCodeForVersion turns a version record into a numeric code. A table of records with
 * their expected codes goes through one loop, which copies each row into an OsVersion and marks it
 * known. A separate test covers a record that was never marked so.
 */
#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

struct Case {
  bool ntFamily;
  int major, minor, build;
  bool workstation;
  int code;
};

TEST(OsCodeForVersion, MapsReportedVersionsOntoTheLogTable) {
  // Rows sit on both sides of each split: build 21999 gives 110 and 22000 gives 120, and 5.2 gives
  // 60 for a workstation but 65 for a server. Versions outside the table, such as 6.4, give 200.
  const Case cases[] = {
      {true, 3, 51, 1057, true, 5},     {false, 4, 0, 950, true, 10},
      {true, 4, 0, 1381, true, 20},     {false, 4, 10, 2222, true, 30},
      {false, 4, 90, 3000, true, 40},   {true, 5, 0, 2195, true, 50},
      {true, 5, 0, 2195, false, 50},    {true, 5, 1, 2600, true, 60},
      {true, 5, 2, 3790, true, 60},     {true, 5, 2, 3790, false, 65},
      {true, 6, 0, 6002, true, 70},     {true, 6, 0, 6002, false, 75},
      {true, 6, 1, 7601, true, 80},     {true, 6, 1, 7601, false, 85},
      {true, 6, 2, 9200, true, 90},     {true, 6, 2, 9200, false, 95},
      {true, 6, 3, 9600, true, 100},    {true, 6, 3, 9600, false, 105},
      {true, 10, 0, 19045, true, 110},  {true, 10, 0, 21999, true, 110},
      {true, 10, 0, 22000, true, 120},  {true, 10, 0, 26100, true, 120},
      {true, 10, 0, 20348, false, 110},  // the table has no server codes from 10 on
      {true, 6, 4, 9841, true, 200},    {true, 11, 0, 30000, true, 200},
      {false, 4, 1, 0, true, 200},      {false, 3, 0, 0, true, 200},
  };
  for (const Case& c : cases) {
    platform::OsVersion v;
    // Without this every row would come out as 200, as the test below shows.
    v.known = true;
    v.ntFamily = c.ntFamily;
    v.major = c.major;
    v.minor = c.minor;
    v.build = c.build;
    v.workstation = c.workstation;
    EXPECT_EQ(platform::OsCodeForVersion(v), c.code)
        << (c.ntFamily ? "NT " : "9x ") << c.major << "." << c.minor << "." << c.build
        << (c.workstation ? " workstation" : " server");
  }
}

TEST(OsCodeForVersion, UnreadableVersionIsOther) {
  platform::OsVersion v;  // known stays false
  // A major number does not count while known is false; the result is the code that unlisted
  // versions get.
  v.major = 10;
  EXPECT_EQ(platform::OsCodeForVersion(v), 200);
}

}  // namespace
