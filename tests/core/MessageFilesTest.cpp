// The delivered message-text files: every number the program uses has a text that takes its data.

#include "core/Ob_CodePage.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One expected use of a numbered text: how many ';'-separated data values callers pass and how
// many "%d" they format in themselves.
struct UsedMessage
{
    int number;
    int dataFields; // ';'-fields callers pass; each needs its own '#'
    int printfNumbers; // "%d" the caller formats in itself
};

// Every numbered message the program shows, logs or asks.
const UsedMessage kUsedMessages[] = {
    // OB_INFO.ASC
    {1000, 1, 0}, {1002, 1, 0}, {1017, 0, 0}, {1018, 1, 0}, {1070, 1, 0}, {1071, 1, 0},
    {1181, 0, 0}, {1208, 0, 1}, {1216, 0, 1}, {1289, 1, 0}, {1291, 1, 0}, {2000, 2, 0},
    {2001, 1, 0}, {2002, 1, 0}, {2003, 1, 0}, {2004, 1, 0}, {2005, 5, 0}, {2006, 1, 0},
    {2007, 2, 0}, {2008, 3, 0}, {2009, 3, 0}, {2014, 3, 0}, {2015, 1, 0}, {2016, 1, 0},
    {2017, 1, 0}, {2018, 1, 0}, {2020, 1, 0}, {2024, 2, 0}, {2025, 1, 0}, {2026, 2, 0},
    {2028, 0, 0}, {2029, 0, 0}, {2030, 0, 0}, {2039, 2, 0}, {2040, 1, 0}, {2042, 1, 0},
    {2043, 1, 0}, {2044, 1, 0}, {2049, 1, 0}, {2050, 4, 0}, {2051, 4, 0}, {2053, 4, 0},
    {2063, 3, 0}, {2070, 2, 0}, {2080, 0, 0}, {2085, 1, 0}, {2086, 5, 0}, {2100, 0, 0},
    {2101, 0, 0}, {2103, 0, 0}, {2105, 0, 1}, {2110, 0, 0}, {2125, 4, 0}, {2126, 1, 0},
    {2127, 1, 0}, {2128, 1, 0}, {2129, 6, 0}, {2201, 0, 0}, {2305, 1, 0}, {2306, 1, 0},
    {4000, 1, 0}, {4001, 1, 0}, {4020, 1, 0}, {9729, 1, 0}, {10010, 1, 0}, {10011, 1, 0},
    {10012, 0, 0}, {10013, 1, 0}, {11010, 1, 0}, {11011, 2, 0}, {11012, 0, 0}, {11013, 0, 0},
    {11014, 2, 0}, {11015, 2, 0},
    // OrvoWinZe.ASC
    {2010, 1, 0}, {2023, 2, 0}, {2047, 1, 0}, {2048, 2, 0}, {2071, 1, 0}, {2151, 0, 0},
    {2301, 0, 0}, {2308, 0, 0}, {2309, 1, 0}, {2505, 1, 0}, {2902, 1, 0}, {2903, 0, 0},
    {3000, 0, 0}, {3001, 0, 0}, {3002, 0, 0}, {3003, 0, 0}, {3004, 0, 0}, {3005, 0, 0},
    {3006, 0, 0}, {3007, 0, 0}, {3008, 0, 0}, {3009, 0, 0}, {3010, 0, 0}, {3011, 1, 0},
    {3012, 1, 0}, {3013, 1, 0}, {3015, 1, 0}, {10150, 2, 0}, {11016, 1, 0}, {11017, 1, 0},
    {20001, 5, 0}, {20004, 1, 0}, {20010, 1, 0}, {20011, 3, 0}, {20012, 1, 0}, {20014, 3, 0},
    {20015, 1, 0}, {20016, 2, 0}, {20017, 2, 0}, {20018, 1, 0}, {20019, 0, 0}, {20020, 1, 0},
    {20022, 1, 0}, {20023, 2, 0}, {20024, 3, 0}, {20025, 1, 0}, {20026, 2, 0}, {20027, 0, 0},
    {20028, 1, 0}, {20029, 4, 0}, {20030, 3, 0}, {20031, 0, 0}, {20032, 3, 0}, {20033, 1, 0},
    {20034, 5, 0}, {20035, 4, 0}, {20036, 1, 0}, {20040, 2, 0}, {20050, 2, 0}, {20101, 1, 0},
    {20102, 1, 0}, {20103, 0, 0}, {20104, 1, 0}, {20105, 1, 0}, {20106, 1, 0}, {20107, 1, 0},
    {20108, 1, 0}, {20110, 1, 0}, {20111, 1, 0}, {20115, 0, 0}, {20123, 3, 0}, {20126, 2, 0},
    {20127, 4, 0}, {20128, 4, 0},
};

const char *const kFiles[] = {"OrvoWinZe.ASC", "OB_INFO.ASC"};

// ORVO_SOURCE_DIR wins when set. Otherwise an absolute __FILE__ is used as it is, and a relative
// one is resolved from the folder above the executable's. Two levels up from tests/core is the
// source root that holds core/resources.
QString sourceDir()
{
    const QString fromEnvironment = qEnvironmentVariable("ORVO_SOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Not every runner passes the variable on: go from this file, whose relative
    // name is relative to the build folder (the parent of the executable's "bin").
    const QString self = QString::fromUtf8(__FILE__);
    const QString base = QDir::isAbsolutePath(self) ? QString() : QCoreApplication::applicationDirPath() + "/../";
    return QFileInfo(base + self).absolutePath() + "/../..";
}

// A file that cannot be opened yields an empty array; the resulting empty text map is caught by
// the ASSERTs in the first test.
QByteArray deliveredFile(const QString &name)
{
    QFile file(sourceDir() + "/core/resources/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's texts by number, as the loader reads them; malformed lines and repeated numbers are collected.
struct ParsedFile
{
    QMap<int, QString> texts;
    QStringList faults;
};

// Lines are split on '\n' and trimmed, which also removes a trailing '\r'. Blank lines and ';'
// comments are skipped. For a repeated number the first text is kept and the repeat is reported as
// a fault.
ParsedFile parse(const QString &name)
{
    // Exactly one space must follow the number: "12 Text" matches, while "12  Text" and "12Text"
    // do not.
    static const QRegularExpression entry(QStringLiteral("^(\\d+) (\\S.*)$"));
    ParsedFile parsed;
    for (QString line : FromCp1252(deliveredFile(name)).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            parsed.faults << name + ": not \"<number> <text>\": " + line;
        else if (parsed.texts.contains(m.captured(1).toInt()))
            parsed.faults << name + ": number twice: " + m.captured(1);
        else
            parsed.texts.insert(m.captured(1).toInt(), m.captured(2));
    }
    return parsed;
}

} // namespace

TEST(MessageFiles, WellFormedAndEachNumberInOneFileOnly)
{
    const ParsedFile own = parse(kFiles[0]);
    const ParsedFile framework = parse(kFiles[1]);
    ASSERT_FALSE(own.texts.isEmpty());
    ASSERT_FALSE(framework.texts.isEmpty());
    EXPECT_EQ(own.faults + framework.faults, QStringList());

    // Each number must live in only one file, because the test below merges the two maps and would
    // hide a duplicate.
    for (auto it = own.texts.cbegin(); it != own.texts.cend(); ++it)
        EXPECT_FALSE(framework.texts.contains(it.key())) << "in both files: " << it.key();

    // The firm writes Swiss German: "ss", never the sharp s.
    for (const ParsedFile *file : {&own, &framework})
        for (auto it = file->texts.cbegin(); it != file->texts.cend(); ++it)
            EXPECT_FALSE(it.value().contains(QChar(0xDF))) << it.key();
}

TEST(MessageFiles, EveryUsedNumberHasATextThatTakesItsData)
{
    TempWorkDir work;
    for (const char *name : kFiles)
        work.writeFile(name, deliveredFile(name));
    RecordingUserInterface ui; // a missing file would warn
    // Clearing first keeps texts loaded by an earlier test from hiding a file that failed to load.
    ClearMessageTexts();
    LoadMessageTexts();
    EXPECT_TRUE(ui.requests.isEmpty());

    QMap<int, QString> raw = parse(kFiles[1]).texts;
    // QMap::insert with a map overwrites equal keys, so the program's own file takes precedence
    // over the framework file in this merged view.
    raw.insert(parse(kFiles[0]).texts);

    for (const UsedMessage &used : kUsedMessages) {
        SCOPED_TRACE(used.number);
        ASSERT_TRUE(raw.contains(used.number));
        const QString text = raw.value(used.number);
        // A '#' without data would silently vanish; a text without '#' would drop the data.
        EXPECT_EQ(text.contains('#'), used.dataFields > 0) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("%d")), used.printfNumbers) << text.toStdString();

        // For two data fields the data is "Wert1;Wert2", and each value must appear in the shown
        // text, so a '#' that consumes nothing or a dropped field fails here.
        QStringList data;
        for (int i = 1; i <= used.dataFields; ++i)
            data << QStringLiteral("Wert%1").arg(i);
        const QString shown = MessageText(used.number, data.join(';'));
        EXPECT_FALSE(shown.isEmpty());
        // This prefix is what the test treats as the output for a number without text.
        EXPECT_FALSE(shown.startsWith(QLatin1String("Messagenumber")));
        for (const QString &value : data)
            EXPECT_TRUE(shown.contains(value)) << shown.toStdString();
    }

    // Texts that callers take apart.
    EXPECT_GE(ItemCount(MessageText(1181), QStringLiteral(",")), 2);  // languages 1 and 2
    EXPECT_EQ(ItemAt(2, MessageText(10012), QStringLiteral(",")), QStringLiteral("Anlegen"));
    EXPECT_EQ(ItemAt(3, MessageText(10012), QStringLiteral(",")), QStringLiteral("Ändern"));
    EXPECT_EQ(ItemAt(5, MessageText(10012), QStringLiteral(",")), QStringLiteral("Löschen"));
    EXPECT_EQ(MessageText(10013, QStringLiteral("Löschen")).count('|'), 1); // caption|prompt
    // The part after the first ';' is the message body, and it must keep exactly one "%d" for the
    // caller.
    EXPECT_EQ(MessageText(2105).section(';', 1).count(QStringLiteral("%d")), 1); // title;text
    // The single data value replaces the '#' in the text.
    EXPECT_EQ(MessageText(2049, QStringLiteral("2008")), QStringLiteral("Fehler Nr. 2008"));
    ClearMessageTexts();
}
