/*
 * Checks contrastRatio against known colour pairs, and that legibleOn keeps a text colour that
 * reads well on its surface but replaces a poor one with black or white.
 */
#include "runtime/draw/Contrast.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x767676), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xff6666), QColor(0xF9F9F9)), 2.72, 0.01);
    // Equal colours give a ratio of 1.
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::red), 1, 1e-9);
}

TEST(Contrast, PaleTextGivesWayOnAPaleSurface) {
    const QColor pale(0xFFEEFF);
    EXPECT_EQ(legibleOn(pale, Qt::white), QColor(Qt::black));
    EXPECT_EQ(legibleOn(pale, QColor(0x224488)), QColor(0x224488)); // already legible: kept
    EXPECT_EQ(legibleOn(QColor(0x202020), QColor(0x303030)), QColor(Qt::white));
}

} // namespace
} // namespace rt
