/*
 * Tests that window rectangles are pulled back onto the desktop and that placements round-trip
 * through one section of a desktop ini file. SaveWindowPlacement first pulls the geometry onto the
 * given desktop and writes the result back into the placement. It then stores size and position,
 * and a maximised window adds only a state key. RestoreWindowPlacement reads the section, honours
 * a minimum size, ignores stored sizes for a fixed window and returns false for a missing section.
 */
#include "ConfigTestSupport.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_WindowPlacement.h"


namespace {

const QRect kDesktop(0, 0, 1920, 1080);

TEST(PullOntoScreen, EdgesComeBackOntoTheDesktop)
{
    struct Case
    {
        QRect window, expected;
        const char *what;
    };
    // A window is moved, not resized, until it fits: the right-edge case lands at 1920 − 800 =
    // 1120 and the bottom one at 1080 − 600 = 480. A window larger than the desktop is cut to 1919
    // by 1079 from 1,1, so its right and bottom edges meet the desktop's.
    const Case cases[] = {
        {{3000, 100, 800, 600}, {1120, 100, 800, 600}, "right edge on the desktop"},
        {{100, 900, 800, 600}, {100, 480, 800, 600}, "bottom edge on the desktop"},
        {{-50, -20, 800, 600}, {0, 0, 800, 600}, "negative left and top"},
        {{10, 10, 2500, 1200}, {1, 1, 1919, 1079}, "larger than the desktop"},
        {{10, 10, 800, 600}, {10, 10, 800, 600}, "already on it"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PullOntoScreen(c.window, kDesktop), c.expected) << c.what;
    // A desktop that does not start at 0,0 (screens left of the primary one).
    EXPECT_EQ(PullOntoScreen({-3000, 0, 800, 600}, {-1920, 0, 3840, 1080}), QRect(-1920, 0, 800, 600));
}

class WindowPlacementTest : public WorkFolderTest
{
};

TEST_F(WindowPlacementTest, AMaximisedWindowStoresOnlyItsStateAndKeepsTheSizeStoredBefore)
{
    tOb_MemIniFile desk(path("x.DSK"));
    TWindowPlacement normal{{3000, 50, 800, 600}, false, true, {}};
    SaveWindowPlacement(desk, "MAIN", normal, kDesktop);
    EXPECT_EQ(normal.geometry, QRect(1120, 50, 800, 600));
    EXPECT_EQ(desk.ReadSectionValues("MAIN"), QStringList({"WIDTH=800", "HEIGHT=600", "Top=50", "Left=1120"}));

    TWindowPlacement maximised{{0, 0, 1920, 1050}, true, true, {}};
    SaveWindowPlacement(desk, "MAIN", maximised, kDesktop);
    EXPECT_EQ(desk.ReadSectionValues("MAIN"),
              QStringList({"WIDTH=800", "HEIGHT=600", "Top=50", "Left=1120", "WindowState=Maximized"}));

    // Restoring takes the stored size and maximised flag, so both the 300 by 200 starting geometry
    // and the false state are replaced.
    TWindowPlacement restored{{0, 0, 300, 200}, false, true, {}};
    ASSERT_TRUE(RestoreWindowPlacement(desk, "MAIN", restored, kDesktop));
    EXPECT_TRUE(restored.maximized);
    EXPECT_EQ(restored.geometry, QRect(1120, 50, 800, 600));

    SaveWindowPlacement(desk, "MAIN", normal, kDesktop); // back to normal: the state goes
    EXPECT_FALSE(desk.ValueExists("MAIN", "WindowState"));
}

TEST_F(WindowPlacementTest, RestoreRespectsMinimumSizeFixedSizeAndMissingSections)
{
    tOb_MemIniFile desk(path("x.DSK"));
    desk.WriteString("DLG", "WIDTH", "100");
    desk.WriteString("DLG", "HEIGHT", "900");
    desk.WriteString("DLG", "Left", "3000");
    desk.WriteString("DLG", "WindowState", "Maximized");

    // The stored width 100 is raised to the minimum 250, and the stored Left 3000 is pulled to
    // 1920 − 250 = 1670. The fixed window below keeps 400 by 300, lands at 1920 − 400 = 1520 and
    // does not take over the stored maximised state.
    TWindowPlacement resizable{{10, 20, 400, 300}, false, true, {250, 100}};
    ASSERT_TRUE(RestoreWindowPlacement(desk, "DLG", resizable, kDesktop));
    EXPECT_EQ(resizable.geometry, QRect(1670, 20, 250, 900)); // Top missing: stays 20

    TWindowPlacement fixed{{10, 20, 400, 300}, false, false, {}};
    ASSERT_TRUE(RestoreWindowPlacement(desk, "DLG", fixed, kDesktop));
    EXPECT_EQ(fixed.geometry, QRect(1520, 20, 400, 300));
    EXPECT_FALSE(fixed.maximized);
    EXPECT_FALSE(desk.ValueExists("DLG", "Top")); // nothing written while restoring

    TWindowPlacement untouched{{10, 20, 400, 300}, false, true, {}};
    EXPECT_FALSE(RestoreWindowPlacement(desk, "NONE", untouched, kDesktop));
    EXPECT_EQ(untouched.geometry, QRect(10, 20, 400, 300));
}

} // namespace
