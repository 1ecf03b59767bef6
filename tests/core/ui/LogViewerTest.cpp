#include "core/Ob_CodePage.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageController.h"
#include "core/ui/Ob_LogViewForm.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(LogViewer, ReadsFiltersAndPurgesTheStationFiles)
{
    TempWorkDir work;
    CreateMessageController();
    const QString recent = QDateTime::currentDateTime().addDays(-1).toString("yyyy.MM.dd hh:mm:ss.zzz");
    const QString old = QDateTime::currentDateTime().addDays(-40).toString("yyyy.MM.dd hh:mm:ss.zzz");
    work.writeFile("Debug/OrvoWinZe_1.LOG",
                   ToCp1252(recent + " [ERROR  ] [Station=  1] [User=anna] Fehler eins\n"
                            + recent + " [INFO   ] [Station=  1] [User=anna] Info eins\n"
                            + old + " [ERROR  ] [Station=  1] [User=anna] uralt\n"));
    work.writeFile("Debug/OrvoWinZe_2.LOG", ToCp1252(recent + " [WARNING] [Station=  2] [User=beat] Warnung zwei\n"));

    TObLogViewFrame frame;
    frame.setStandardFilter();
    frame.apply();
    EXPECT_EQ(frame.model()->rowCount(), 2);
    EXPECT_TRUE(frame.statusText().contains("Zeilen/markiert: 2/0")) << frame.statusText().toStdString();
    frame.resize(1000, 600);
    SaveScreenshot(&frame, "log-viewer");

    frame.setCheckedTokens({"INFO"});
    frame.apply();
    ASSERT_EQ(frame.model()->rowCount(), 1);
    EXPECT_EQ(frame.model()->entry(0).message, "Info eins");

    frame.setStandardFilter();
    // Purging before 30 days ago removes the 40-day-old line from the file. The row count stays 2,
    // so that line was not among the standard filter's rows.
    frame.purge(QDate::currentDate().addDays(-30));
    EXPECT_FALSE(work.readFile("Debug/OrvoWinZe_1.LOG").contains("uralt"));
    EXPECT_EQ(frame.model()->rowCount(), 2);
    FreeMessageController();
}
