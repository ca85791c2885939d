// The reference white: a photo taken under a warm lamp, a card colour and a sheet of white paper
// in it; after the paper is taken as the white, the card colour is itself again.
#include <gtest/gtest.h>

#include "core/error.h"
#include "match/closeness.h"
#include "sampling/reference_white.h"
#include "tests/support/warm_light.h"

namespace velquor {
namespace {

using testing::under_warm_light;

TEST(ReferenceWhite, TheCardColourUnderALampIsItselfAgainAfterThePaper) {
    const ReferenceWhite white(under_warm_light({255, 255, 255}));
    for (const Colour8 card : {Colour8{41, 131, 187}, Colour8{200, 60, 40}, Colour8{90, 140, 70},
                               Colour8{128, 128, 128}}) {
        SCOPED_TRACE(::testing::Message() << card);
        const Colour8 in_photo = under_warm_light(card);
        ASSERT_GT(ciede2000(in_photo, card), 5);  // the lamp shows
        EXPECT_LT(ciede2000(white.corrected(in_photo), card), 1);
    }
}

TEST(ReferenceWhite, TheWhiteBecomesWhite) {
    for (const Colour8 white : {Colour8{230, 200, 150}, Colour8{180, 190, 210}}) {
        const Colour8 corrected = ReferenceWhite(white).corrected(white);
        EXPECT_NEAR(corrected.r, 255, 1);
        EXPECT_NEAR(corrected.g, 255, 1);
        EXPECT_NEAR(corrected.b, 255, 1);
    }
    // A white that is already daylight's changes nothing.
    EXPECT_EQ(ReferenceWhite({255, 255, 255}).corrected({41, 131, 187}), (Colour8{41, 131, 187}));
}

TEST(ReferenceWhite, ADarkColourIsNoWhite) {
    EXPECT_THROW(ReferenceWhite({0, 0, 0}), Error);
    EXPECT_THROW(ReferenceWhite({20, 20, 20}), Error);
    EXPECT_NO_THROW(ReferenceWhite({60, 60, 60}));
}

}  // namespace
}  // namespace velquor
