// Window positions and layout values in the desktop file.
#include "core/Ob_IniFiles.h"
#include "core/ui/Ob_WindowLayout.h"
#include "tests/core/ConfigTestSupport.h"

#include <QWidget>

namespace {

class WindowLayoutTest : public WorkFolderTest
{
};

TEST_F(WindowLayoutTest, WindowsAndLayoutValuesGoToTheDesktopFileOnlyWhenItIsOn)
{
    QWidget window;
    window.resize(300, 200);
    window.move(40, 30);
    SaveWindow("FORM", &window); // no configuration open: nothing happens
    // No configuration is open yet, so the read falls back to its default of 77. That shows the
    // SaveWindow call just before wrote nothing.
    EXPECT_EQ(ReadDesktopInteger("GRID", "Col1", 77), 77);

    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_NE(DesktopConfiguration(), nullptr);
    SaveWindow("FORM", &window);
    WriteDesktopInteger("GRID", "Col1", 120);
    WriteDesktopString("SPLIT", "Pos", "a,b");

    QWidget other;
    other.resize(100, 100);
    // other starts at 100x100. A restored size of 300x200 can therefore only come from the FORM
    // section saved above.
    RestoreWindow("FORM", &other);
    EXPECT_EQ(other.size(), QSize(300, 200));
    EXPECT_EQ(other.pos(), window.pos());
    // The configuration is closed before the checks below, which expect the saved values in
    // OrvoWinZe_3.DSK as read by a fresh tOb_MemIniFile.
    CloseMainConfiguration();

    tOb_MemIniFile desk(path("OrvoWinZe_3.DSK"));
    EXPECT_EQ(desk.ReadString("GRID", "Col1", ""), "120");
    EXPECT_EQ(desk.ReadString("SPLIT", "Pos", ""), "a,b");
    EXPECT_EQ(desk.ReadString("FORM", "WIDTH", ""), "300");
}

} // namespace
