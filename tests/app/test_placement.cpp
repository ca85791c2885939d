// A tool window opens beside the main window, never over it while the screen has room.
#include <gtest/gtest.h>

#include "app/controls/placement.h"

namespace velquor::app {
namespace {

// Expected places follow from an 8 pixel gap. Right: 640 + 400 + 8 = 1048. Left: 1200 - 720 - 8 =
// 472, as the right would end at 2328, past 1920. Neither side: 1280 - 720 = 560. Too low: 800 -
// 520 = 280.
TEST(Placement, BesideTheMainWindowWhereTheScreenHasRoom) {
    const QRect main(640, 360, 400, 266);
    const QRect main_at_right(1200, 360, 400, 266);
    const QSize view(720, 520);
    const struct {
        const char* where;
        QRect main, room;
        QPoint at;
        bool clear;  // clear of the main window
    } cases[] = {
        {"to the right", main, QRect(0, 0, 2560, 1440), {1048, 360}, true},
        {"to the left, no room on the right",
         main_at_right,
         QRect(0, 0, 1920, 1080),
         {472, 360},
         true},
        {"no room either side: at the right edge",
         main,
         QRect(0, 0, 1280, 1024),
         {560, 360},
         false},
        {"kept inside the room's height", main, QRect(0, 0, 2560, 800), {1048, 280}, true},
        {"a screen right of the main window's",
         main,
         QRect(1920, 0, 1920, 1080),
         {1920, 360},
         true},
        {"no room known", main, QRect(), {1048, 360}, true},
    };
    // An empty room means no screen is known, and the place to the right is then taken unclamped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(beside(c.main, view, c.room), c.at);
        // Overlap is checked apart from the place: only the case without room on either side may
        // cover the main window.
        EXPECT_EQ(QRect(beside(c.main, view, c.room), view).intersects(c.main), !c.clear);
    }
}

}  // namespace
}  // namespace velquor::app
