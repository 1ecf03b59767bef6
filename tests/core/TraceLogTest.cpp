/*
 * Covers tracing and the program log. Trace levels are set from lists of keywords and signed
 * names, and Trace formats one line per call and hands it to an installed sink. Warnings and
 * errors also go to the station's log file under Debug. That log takes its levels and on/off
 * switch from a settings provider, which the tests install through useLogLevels and clear at the
 * end. Further tests cover a shared text file used at once by appends and by rewrites that purge
 * lines, numbered message texts with # parameters, and message-box layout markers captured by a
 * recording user interface.
 */
#include "core/Ob_CodePage.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_SharedTextFile.h"
#include "core/Ob_Trace.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QStringList logLines(const TempWorkDir &work)
{
    // Reads the station-1 log, which is the one written when the work folder gets no STATION
    // argument, decoding it from CP1252 and dropping empty lines.
    return FromCp1252(work.readFile("Debug/OrvoWinZe_1.LOG")).split('\n', Qt::SkipEmptyParts);
}

void useLogLevels(const QString &levels, bool programLog = true)
{
    // Installs a provider that always returns the given levels and switch, then resets the program
    // log before the next write.
    SetLogSettingsProvider([=] {
        TLogSettings s;
        s.logLevels = levels;
        s.programLog = programLog;
        return s;
    });
    ResetProgramLog();
}

} // namespace

TEST(TraceLevels, ListsAddRemoveAndKeywords)
{
    ResetTraceState();
    struct Case { const char *list; const char *expected; };
    // Level names match without regard to case and by abbreviation (IMP, ERR, WAR), and unknown
    // words are ignored. A leading minus removes levels, blanks separate like commas, and STD
    // stands for ERROR and WARNING. The result lists the levels in a fixed order with a trailing
    // comma.
    const Case cases[] = {
        {"-ALL,ALL", "ERROR,WARNING,INFO,DEBUG,INVOC,FASTREPORT,CMD,"},
        {"-ALL,ALL,IMP", "ERROR,WARNING,INFO,DEBUG,INVOC,FASTREPORT,CMD,IMPORT,"},
        {"-ALL,ERROR", "ERROR,"},
        {"-ALL STD &User", "ERROR,WARNING,USER,"},
        {"-ALL,fastreport,cmdx,nonsense", "FASTREPORT,CMD,"},
        {"-ERR,-WAR", "INFO,DEBUG,INVOC,FASTREPORT,CMD,"},
    };
    for (const Case &c : cases) {
        ResetTraceState(); // the first seven levels, as at load
        SetTraceLevels(c.list);
        EXPECT_EQ(TraceLevelsText(), QString(c.expected)) << c.list;
    }
    ResetTraceState();
}

TEST(Trace, LineFormatAndRouting)
{
    TempWorkDir work;
    useLogLevels("ALL");
    QStringList seen;
    // The sink lambda captures nothing, so it reaches the local list through this static pointer.
    static QStringList *sink = nullptr;
    sink = &seen;
    SetTraceSink([](const QString &line, tTraceLevel) { sink->append(line); });
    Trace("kurz", "A", TRACE_INFO);
    Trace("lang", "LONGSENDER", TRACE_WARNING);
    Trace("wieder", "A", TRACE_ERROR);
    // INFO is removed, so "still" never reaches the sink.
    SetTraceLevels("-INFO");
    Trace("still", "A", TRACE_INFO);
    // The level tag is padded to nine characters, with stars around warnings and errors. The
    // sender field widens to the longest sender seen so far: "A" is unpadded at first and padded
    // to the ten characters of LONGSENDER afterwards.
    EXPECT_EQ(seen, (QStringList{"[INFO     ]<A> kurz", "[*WARNING*]<LONGSENDER> lang",
                                 "[**ERROR**]<A         > wieder"}));
    // Warnings and errors reach the log; other levels only with a category.
    const QStringList lines = logLines(work);
    // In the log file the tag is padded to seven characters and carries no stars.
    EXPECT_EQ(lines.filter("[WARNING] ").filter("lang").size(), 1);
    EXPECT_EQ(lines.filter("[ERROR  ] ").filter("wieder").size(), 1);
    EXPECT_TRUE(lines.filter("kurz").isEmpty());
    SetLogSettingsProvider(nullptr);
}

TEST(ProgramLog, LineFormatCategoriesAndForce)
{
    // STATION=7 makes the log file OrvoWinZe_7.LOG.
    TempWorkDir work({"STATION=7"});
    useLogLevels("STD");
    WriteLog(7, "Sieben", LOG_INFO, false, true);
    // Under STD a LOG_DELETE line is dropped; after SetLogLevels("DATAB") the same level is
    // written.
    WriteLog(0, "not written", LOG_DELETE);
    WriteLog(0, "Fehler", LOG_ERROR);
    SetLogLevels("DATAB");
    WriteLog(0, "Löschung", LOG_DELETE);
    // LOG_NONE is not written, even with both switches set.
    WriteLog(0, "never", LOG_NONE, true, true);

    const QStringList lines = FromCp1252(work.readFile("Debug/OrvoWinZe_7.LOG")).split('\n', Qt::SkipEmptyParts);
    // The four lines are the process header, Sieben, Fehler and Löschung.
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("***** <PROCESS>: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("started       >>>>>>"));
    // The station is right-aligned in three places and the number in four after "No:"; this line,
    // written with both switches set, has no timestamp.
    EXPECT_EQ(lines[1], "[INFO   ] [Station=  7] [User=" + UserName() + "] No:   7: Sieben");
    // The Fehler line starts with a date, a time and milliseconds.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d{3} \[ERROR  \] \[Station=  7\] .* Fehler$)")
                    .match(lines[2]).hasMatch()) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith("] Löschung"));

    // ProgramLog off writes only forced lines.
    useLogLevels("ALL", false);
    WriteLog(0, "quiet", LOG_ERROR);
    WriteLog(0, "forced", LOG_INFO, true, true);
    const QByteArray all = work.readFile("Debug/OrvoWinZe_7.LOG");
    EXPECT_FALSE(all.contains("quiet"));
    EXPECT_TRUE(all.contains("forced"));
    SetLogSettingsProvider(nullptr);
}

TEST(ProgramLog, ConcurrentAppendsSurviveAPurge)
{
    TempWorkDir work;
    const QString path = work.filePath("shared.LOG");
    // Two old lines exist before the writer starts, and they are the only lines the purge
    // predicate drops.
    SharedTextFile::append(path, "old 1\nold 2\n");
    constexpr int kLines = 2000;
    QThread *writer = QThread::create([&] {
        for (int i = 0; i < kLines; ++i)
            SharedTextFile::append(path, QByteArray("new ") + QByteArray::number(i) + '\n');
    });
    writer->start();
    int removed = 0;
    for (int i = 0; i < 20; ++i)
        removed += std::max(0, SharedTextFile::rewrite(path, [](const QByteArray &l) { return !l.startsWith("old"); }));
    writer->wait();
    delete writer;
    const QList<QByteArray> lines = work.readFile("shared.LOG").split('\n');
    EXPECT_EQ(removed, 2);
    // Splitting leaves one empty piece after the final newline, hence the minus one; the loop
    // below also checks that the lines keep their append order.
    EXPECT_EQ(lines.size() - 1, kLines); // every appended line is still there, none torn
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(lines[i], QByteArray("new ") + QByteArray::number(i));
}

TEST(MessageTexts, LookupParametersAndUnknownNumbers)
{
    TempWorkDir work;
    ClearMessageTexts();
    // Comment and blank lines are skipped, text is trimmed, and "<empty>" stands for an empty
    // text.
    work.writeFile("OrvoWinZe.asc", ToCp1252("; Kommentar\n\n  1000 Datei # nicht gefunden  \n1001 <empty>\n1002   # und #\n"));
    // OB_INFO.ASC supplies 1003, but its 1000 does not replace the entry read from OrvoWinZe.asc.
    work.writeFile("OB_INFO.ASC", ToCp1252("1000 overridden\n1003 Grösse #\n"));
    RecordingUserInterface ui;
    // Only a missing file is named, yet the two files in the work folder are still read, and the
    // missing one is reported once as a warning.
    LoadMessageTexts({work.filePath("missing.asc")});
    EXPECT_EQ(MessageText(1000, "a.txt"), "Datei a.txt nicht gefunden");
    EXPECT_EQ(MessageText(1001, "x"), "");
    // The second '#' has no parameter, so it vanishes and the trailing blank is trimmed.
    EXPECT_EQ(MessageText(1002, "eins"), "eins und");
    EXPECT_EQ(MessageText(1003, "5 kg"), "Grösse 5 kg");
    EXPECT_EQ(MessageText(4711, "Daten"), "Messagenumber ;<4711>;not found; ;Daten");
    // With -1 the parameter is returned as given.
    EXPECT_EQ(MessageText(-1, "roh"), "roh");
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().kind, TMsgKind::Warning);
    EXPECT_TRUE(ui.requests.first().text().contains("missing.asc not found!"));
    ClearMessageTexts();
}

TEST(MessageBoxes, LinesArePaddedToTheLongestAsTheMarkerSays)
{
    struct Case
    {
        const char *text;
        QStringList lines;
        Qt::Alignment alignment;
    };
    // The first character may be a marker: '|' centres, '>' aligns right and '<' aligns left;
    // without one the text is centred. Lines split at ';', '^' or a newline, and a trailing brace
    // part is removed. Centred lines are padded by half the difference, so "ab" in a width of 5
    // gets (5-2)/2 = 1 blank. Right-aligned lines are padded to full width, and left-aligned lines
    // lose their trailing blanks.
    const Case cases[] = {
        {"a;bbbbb", {"  a", "bbbbb"}, Qt::AlignHCenter},          // no marker: centred
        {" a;bbbbb", {"  a", "bbbbb"}, Qt::AlignHCenter},
        {"|ab^abcde   ", {" ab", "abcde"}, Qt::AlignHCenter},     // trailing blanks do not widen
        {">a;bbb{J}", {"  a", "bbb"}, Qt::AlignRight},
        {"<a   ;bbb", {"a", "bbb"}, Qt::AlignLeft},
        {"<  a;bbb", {"  a", "bbb"}, Qt::AlignLeft},              // own leading blanks stay
        {"eins", {"eins"}, Qt::AlignHCenter},
    };
    for (const Case &c : cases) {
        const TMessageRequest request = FormatMessageLines(QString::fromUtf8(c.text));
        EXPECT_EQ(request.lines, c.lines) << c.text;
        EXPECT_EQ(request.alignment, c.alignment) << c.text;
    }
}

TEST(MessageBoxes, LayoutMarkupAndLogging)
{
    TempWorkDir work;
    useLogLevels("STD");
    ClearMessageTexts();
    // Text 2049 is the heading that ShowErrorBox places above the message, with '#' replaced by
    // the error number.
    SetMessageText(2049, "Fehler Nr. #");
    SetMessageText(11014, "Tabelle # fehlt");
    RecordingUserInterface ui;

    // The parameters split at ';', so "Create_Table" fills the '#' and "Lager" is not used.
    ShowErrorBox(11014, "Create_Table;Lager");
    ASSERT_EQ(ui.requests.size(), 1);
    // The 16-character heading is centred over the 26-character line with (26-16)/2 = 5 blanks.
    EXPECT_EQ(ui.requests[0].lines, (QStringList{"     Fehler Nr. 11014", "Tabelle Create_Table fehlt"}));
    EXPECT_EQ(ui.requests[0].kind, TMsgKind::Error);
    // The log joins the box lines with ';' after the message number.
    EXPECT_TRUE(work.readFile("Debug/OrvoWinZe_1.LOG").contains("No:11014: Fehler Nr. 11014;Tabelle Create_Table fehlt"));

    // The text "<ohne>" produces no box.
    ShowInfoBox(0, "<ohne>");
    EXPECT_EQ(ui.requests.size(), 1);

    ui.answers = {TMsgButton::Yes};
    // The brace part sets the default button, makes it strict and names the colour.
    EXPECT_EQ(AskYesNo(0, "<Wirklich\nlöschen?^Ja oder nein{j,Color=clYellow}"), TMsgButton::Yes);
    const TMessageRequest &q = ui.requests.last();
    EXPECT_EQ(q.lines, (QStringList{"Wirklich", "löschen?", "Ja oder nein"}));
    EXPECT_EQ(q.alignment, Qt::AlignLeft);
    EXPECT_EQ(q.defaultButton, TMsgButton::Yes);
    EXPECT_TRUE(q.strictDefault);
    EXPECT_EQ(q.colorName, "clYellow");

    // The queued answer is used up, so the results come from the text: Cancel with {C}, and No
    // without a marker.
    EXPECT_EQ(AskYesNoCancel(0, "Weiter?{C}"), TMsgButton::Cancel);
    EXPECT_EQ(AskYesNo(0, "Weiter?"), TMsgButton::No);
    ClearMessageTexts();
    SetLogSettingsProvider(nullptr);
}
