/*
 * Tests the log tooling: TTraceFilter expressions, listing, reading, filtering and purging
 * code-page-1252 log files, and a round trip from WriteLog through ParseLogLine. The file-based
 * tests work in a temporary folder whose Debug subfolder holds the logs.
 */
#include "core/Ob_CodePage.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_LogReader.h"
#include "core/Ob_TraceFilter.h"
#include "tests/fixtures/TempWorkDir.h"

#include <gtest/gtest.h>

TEST(TraceFilter, AlternativesNegationAndConjunction)
{
    // The cases show "|", "," and "or" as alternatives, "&" and "and" as conjunction, and "!" and
    // "not" as negation. Matching ignores case ("lager" hits "<LAGER>"). "nothing" passes "A | !B"
    // because it lacks B, and an empty filter shows every line.
    struct Case { const char *filter; const char *line; bool shown; };
    const Case cases[] = {
        {"A | !B", "xAx B", true},   {"A | !B", "only b", false}, {"A | !B", "nothing", true},
        {"err, lager", "[**ERROR**]<LAGER> x", true}, {"err & lager", "[**ERROR**]<MAIN> x", false},
        {"cmd or info", "[INFO     ] x", true},       {"cmd and not status", "[CMD ] @MAIN.STATUS", false},
        {"", "anything", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TTraceFilter(c.filter).matches(c.line), c.shown) << c.filter << " / " << c.line;
}

TEST(LogReader, ParsesFiltersSortsAndPurges)
{
    TempWorkDir work;
    const QByteArray lines = ToCp1252(
        "2026.12.01 08:00:00.000 [ERROR  ] [Station=  2] [User=anna] No:2008: Fehler \"Lager\"\n"
        "2026.11.01 08:00:00.000 [START  ] [Station=  2] [User=anna] ***** started\n"
        "2026.12.10 09:30:00.500 [WARNING] [Station=  2] [User=beat] Warnung Grösse\n"
        "kaputte Zeile\n");
    work.writeFile("Debug/OrvoWinZe_2.LOG", lines);
    // The file name prefix is matched ignoring case, so this lower-case file is listed too; the
    // station comes from the number suffix, and the "Other" file is left out.
    work.writeFile("Debug/orvowinze_3.log", "2026.12.11 10:00:00.000 [INFO   ] [Station=  3] [User=anna] Info\n");
    work.writeFile("Debug/Other_1.LOG", "x\n");

    const QList<TLogFile> files = ListLogFiles(work.filePath("Debug"), "OrvoWinZe");
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].station, "2");
    EXPECT_EQ(files[1].station, "3");

    TLogQuery query;
    QSet<QString> users;
    // The files are passed in reverse order, yet the result is sorted by time, so START comes
    // first. The unreadable line is dropped, leaving 3 + 1 entries, and users collects the
    // distinct user names.
    QList<TLogEntry> all = ReadLogFiles({files[1].path, files[0].path}, query, {}, &users);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.first().category, "START");
    EXPECT_EQ(all.last().station, 3);
    EXPECT_EQ(users, (QSet<QString>{"anna", "beat"}));

    query.categories = CategoriesOfTokens({"ERROR", "WARNING"});
    query.from = QDateTime(QDate(2026, 11, 15), QTime(0, 0));
    // The texts act as alternatives matched ignoring case: each kept entry contains only one of
    // them, and the START entry is removed by the category and date limits.
    query.texts = {"\"lager\"", "grösse"};
    QList<TLogEntry> some = ReadLogFiles({files[0].path}, query);
    ASSERT_EQ(some.size(), 2);
    EXPECT_EQ(some[0].message, "No:2008: Fehler \"Lager\"");
    EXPECT_EQ(some[1].user, "beat");

    // Only the two entries dated before the cut-off are removed and counted. The unreadable line
    // has no date, so it is kept.
    EXPECT_EQ(PurgeLogFile(files[0].path, QDate(2026, 12, 5)), 2);
    const QByteArray kept = work.readFile("Debug/OrvoWinZe_2.LOG");
    EXPECT_TRUE(kept.contains("Warnung"));
    EXPECT_TRUE(kept.contains("kaputte Zeile"));
    EXPECT_FALSE(kept.contains("started"));
}

TEST(LogReader, ReadsWhatTheLoggerWrites)
{
    TempWorkDir work;
    // The provider turns on every level so WriteLog's USER2 entry is written; it is reset at the
    // end so later tests get the default settings.
    SetLogSettingsProvider([] { TLogSettings s; s.logLevels = "ALL"; return s; });
    ResetProgramLog();
    WriteLog(12, "Eintrag", LOG_USER2);
    TLogEntry entry;
    const QStringList lines = FromCp1252(work.readFile("Debug/OrvoWinZe_1.LOG")).split('\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(ParseLogLine(lines.last(), entry));
    EXPECT_EQ(entry.category, "USER2");
    EXPECT_EQ(entry.station, 1);
    // The message number is padded to width four, so 12 appears as "No:  12:".
    EXPECT_EQ(entry.message, "No:  12: Eintrag");
    EXPECT_LE(qAbs(entry.time.secsTo(QDateTime::currentDateTime())), 5);
    SetLogSettingsProvider(nullptr);
}
