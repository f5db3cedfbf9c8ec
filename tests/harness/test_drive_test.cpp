// The test drive as the tuning figure: the line-up runs from a slow car 0
// to a quick car 13, and every car stops from 100 km/h in a sane distance.
#include <gtest/gtest.h>

#include <cmath>

#include "harness/test_drive.h"
#include "platform/log.h"

namespace rc {
namespace {

TEST(TestDrive, SlowestAndQuickestCarsOnDirt) {
  SetLogQuiet(true);
  const TestDriveResult slow = TestDrive(0, "Tierra", 1);
  const TestDriveResult quick = TestDrive(13, "Tierra", 1);
  SetLogQuiet(false);
  for (const TestDriveResult* r : {&slow, &quick}) {
    SCOPED_TRACE(r->car);
    EXPECT_TRUE(r->finite);
    EXPECT_GT(r->zero_to_100_s, 0.0);
    EXPECT_GE(r->braking_100_0_m, 25.0);
    EXPECT_LE(r->braking_100_0_m, 80.0);
    EXPECT_GT(r->lateral_g, 0.3);
    EXPECT_LT(r->lateral_g, 2.0);
  }
  EXPECT_LT(slow.zero_to_100_s, 9.0);
  EXPECT_GE(quick.zero_to_100_s, 2.0);
  EXPECT_LE(quick.zero_to_100_s, 4.0);
  EXPECT_LT(quick.zero_to_100_s, slow.zero_to_100_s - 2.0);
  EXPECT_GT(quick.speed_after_15s_kmh, slow.speed_after_15s_kmh);
}

TEST(TestDrive, OffTheTrackTheCarGripsLess) {
  SetLogQuiet(true);
  const TestDriveResult track = TestDrive(7, "Tierra", 1);
  const TestDriveResult verge = TestDrive(7, "BaseTierra", 1);
  SetLogQuiet(false);
  EXPECT_LT(verge.lateral_g, track.lateral_g * 0.9);
}

}  // namespace
}  // namespace rc
