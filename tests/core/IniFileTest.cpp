/*
 * Tests the in-memory INI file. It reads values with inline comments, hex numbers and decimal
 * commas. It writes back while keeping untouched lines, comments, encoding and line ends. On
 * saving, it merges in what other processes saved in between. It leaves no temporary file, keeps
 * the old file when a write fails, and restricts the permissions of files holding secrets.
 * tOb_MemIniFile writes only on UpdateFile, while tOb_IniFile writes when destroyed; one test
 * starts copies of the test executable that save into one file at the same time.
 */
#include "ConfigTestSupport.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_IniFiles.h"

#include "tests/fixtures/TestChild.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <memory>
#include <vector>
#include <sys/resource.h>

namespace {

// Mixes inline comments, blank-padded keys and values, a key holding only a comment, a malformed
// line, a commented-out key, hex numbers with two broken ones, a decimal comma and a key given
// twice.
const QByteArray kSample =
    "; written by hand\n"
    "[Net]\n"
    "Port=8080 ; remote port\n"
    "  Host  =  server01  \n"
    "Empty=;nothing here\n"
    "this line is malformed\n"
    ";Old=1\n"
    "a=1\n"
    "\n"
    "[Flags]\n"
    "Mask=0x1F\n"
    "Ratio=1,5\n"
    "Big=0XFF\n"
    "Short=0x\n"
    "Bad=0xZZ\n"
    "Text=abc\n"
    "Five=5\n"
    "Port=1\n"
    "Port=2\n";

class IniFileTest : public WorkFolderTest
{
};

TEST_F(IniFileTest, ReadsValuesWithInlineCommentsAndNumbers)
{
    writeFile("sample.ini", kSample);
    tOb_MemIniFile ini(path("sample.ini"));
    struct Case
    {
        const char *section, *key, *expected;
    };
    // Section and key names match without regard to case, blanks around keys and values are
    // trimmed, and text after ';' is a comment; ";Old=1" is a comment line, so Old gives the
    // default.
    const Case strings[] = {
        {"Net", "Port", "8080"},  {"NET", "port", "8080"},  {"Net", "Host", "server01"},
        {"Net", "Empty", ""},     {"Net", "a", "1"},        {"Flags", "Port", "1"}, // first of two wins
        {"Net", "Old", "dflt"},   {"Nope", "x", "dflt"},
    };
    for (const Case &c : strings)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), QString(c.expected)) << c.section << '/' << c.key;

    // A "0x" or "0X" prefix reads hex, so 0x1F is 31 and 0XFF is 255; a prefix without valid
    // digits, or plain text, gives the default.
    const std::pair<const char *, int> integers[] = {
        {"Mask", 31}, {"Big", 255}, {"Short", -7}, {"Bad", -7}, {"Text", -7}, {"Five", 5},
    };
    for (const auto &[key, expected] : integers)
        EXPECT_EQ(ini.ReadInteger("Flags", key, -7), expected) << key;

    EXPECT_DOUBLE_EQ(ini.ReadFloat("Flags", "Ratio", 0), 1.5); // in any locale
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Flags", "Text", 2.5), 2.5);
    // A non-zero number is true; text that is no number gives the default.
    EXPECT_TRUE(ini.ReadBool("Flags", "Five", false));
    EXPECT_TRUE(ini.ReadBool("Flags", "Text", true));
    EXPECT_FALSE(ini.ReadBool("Flags", "Text", false));
}

TEST_F(IniFileTest, WritingKeepsCommentsAtTheirColumnAndTheFileOtherwiseAsItWas)
{
    writeFile("sample.ini", kSample);
    {
        tOb_MemIniFile ini(path("sample.ini"));
        ini.WriteString("Net", "Port", "8080"); // same value: nothing changes
        EXPECT_FALSE(ini.NeedsSaving());
        ini.WriteString("Net", "Port", "9000");
        ini.WriteString("NET", "Empty", "something long");
        ini.WriteString("Net", "New", "x");
        ini.WriteString("Other", "Key", "v");
        ini.DeleteKey("Flags", "Port"); // both lines of the key
        ini.WriteInteger("Flags", "Five", 6);
        EXPECT_TRUE(ini.NeedsSaving());
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_FALSE(ini.NeedsSaving());
    }
    // Port's comment stays at its column. Empty's longer value pushes its comment to one blank
    // after the value. Host loses the blanks around its key, but its value keeps them. New follows
    // the section's last key, before the blank line, and the new section comes after a blank line
    // and ends with one.
    EXPECT_EQ(readFile("sample.ini"), QByteArray("; written by hand\n"
                                                 "[Net]\n"
                                                 "Port=9000 ; remote port\n"
                                                 "Host=  server01  \n"
                                                 "Empty=something long ;nothing here\n"
                                                 "this line is malformed\n"
                                                 ";Old=1\n"
                                                 "a=1\n"
                                                 "New=x\n"
                                                 "\n"
                                                 "[Flags]\n"
                                                 "Mask=0x1F\n"
                                                 "Ratio=1,5\n"
                                                 "Big=0XFF\n"
                                                 "Short=0x\n"
                                                 "Bad=0xZZ\n"
                                                 "Text=abc\n"
                                                 "Five=6\n"
                                                 "\n"
                                                 "[Other]\n"
                                                 "Key=v\n"
                                                 "\n"));
    tOb_MemIniFile again(path("sample.ini"));
    EXPECT_EQ(again.ReadString("Net", "Port", ""), "9000");
    EXPECT_EQ(again.ReadString("Net", "Empty", ""), "something long");
}

TEST_F(IniFileTest, MissingKeysGetTheirDefaultWrittenBackButNotAnEmptyOne)
{
    tOb_MemIniFile ini(path("new.ini"));
    EXPECT_TRUE(ini.FileWasNew());
    // An empty default is not recorded.
    EXPECT_EQ(ini.ReadString("S", "Empty", ""), "");
    EXPECT_FALSE(ini.ValueExists("S", "Empty"));
    EXPECT_FALSE(ini.NeedsSaving());

    EXPECT_EQ(ini.ReadString("S", "Name", "Hans"), "Hans");
    EXPECT_EQ(ini.ReadInteger("S", "Count", 4), 4);
    EXPECT_FALSE(ini.ReadBool("S", "Flag", false));
    // Non-empty defaults are recorded in reading order, and false is stored as "0".
    EXPECT_EQ(ini.ReadSectionValues("S"), QStringList({"Name=Hans", "Count=4", "Flag=0"}));
    EXPECT_EQ(ini.ReadSection("s"), QStringList({"Name", "Count", "Flag"}));
    EXPECT_FALSE(QFileInfo::exists(path("new.ini"))); // no automatic saving
}

TEST_F(IniFileTest, SectionsAreListedErasedAndFiltered)
{
    writeFile("s.ini", "[FIELD-A]\nx=1\n[field-b]\n[Table]\n[SECURITTY]\n[Other]\n");
    tOb_MemIniFile ini(path("s.ini"));
    ini.EraseSection("securitty");
    EXPECT_EQ(ini.ReadSections(), QStringList({"FIELD-A", "field-b", "Table", "Other"}));
    struct Case
    {
        const char *include, *exclude;
        QStringList expected;
    };
    // Include patterns are separated by ';' or blanks, use '*', and must match whole names without
    // regard to case; excludes are removed afterwards, and an empty include means all sections.
    const Case cases[] = {
        {"", "", {"FIELD-A", "field-b", "Table", "Other"}},
        {"*", "field-b", {"FIELD-A", "Table", "Other"}},
        {"Field-*", "", {"FIELD-A", "field-b"}},
        {"table;other", "", {"Table", "Other"}},
        {"FIELD-* Table", "field-a", {"field-b", "Table"}},
        {"*", "F*", {"Table", "Other"}},
        {"Tab", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadSettingsFilter(ini, c.include, c.exclude), c.expected) << c.include << " / " << c.exclude;
}

TEST_F(IniFileTest, CodePage1252AndUtf8WithByteOrderMarkStayAsTheyAre)
{
    const QString name = QStringLiteral("Grösse"), value = QStringLiteral("Müller € ß");
    const QByteArray cp1252 = "[Adr]\r\n" + ToCp1252(name + '=' + value) + "\r\n";
    const QByteArray utf8 = "\xEF\xBB\xBF[Adr]\n" + (name + '=' + value).toUtf8() + "\n";
    for (const QByteArray &content : {cp1252, utf8}) {
        writeFile("enc.ini", content);
        {
            tOb_MemIniFile ini(path("enc.ini"));
            EXPECT_EQ(ini.ReadString("ADR", "grösse", ""), value);
            ini.WriteString("Adr", "Ort", "Zürich");
            ASSERT_TRUE(ini.UpdateFile());
        }
        const bool isUtf8 = content.startsWith("\xEF\xBB\xBF");
        // The added key takes the file's encoding and line end, and the section then closes with a
        // blank line.
        const QByteArray extra = isUtf8 ? QStringLiteral("Ort=Zürich\n").toUtf8() : ToCp1252("Ort=Zürich\r\n");
        const QByteArray eol = isUtf8 ? "\n" : "\r\n";
        EXPECT_EQ(readFile("enc.ini"), content + extra + eol);
    }
}

TEST_F(IniFileTest, FileNamesAreFoundWithoutRegardToCaseAndAutomaticSavingWrites)
{
    writeFile("orvowinze.ini", "[A]\nk=1\n");
    {
        // The lower-case file is found from a backslash path written in another case; destroying
        // the object saves into that file without creating a second one.
        tOb_IniFile ini(path("OrvoWinZe.INI").replace('/', '\\'));
        EXPECT_FALSE(ini.FileWasNew());
        EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
        ini.WriteString("A", "k", "2");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"orvowinze.ini"}));
    EXPECT_EQ(readFile("orvowinze.ini"), "[A]\nk=2\n\n");

    tOb_MemIniFile ini(path("orvowinze.ini"));
    ini.WriteString("A", "k", "3");
    writeFile("orvowinze.ini", "[A]\nk=changed elsewhere\n");
    // Reload drops the unsaved change and takes the file as it now is.
    ini.Reload();
    EXPECT_FALSE(ini.NeedsSaving());
    EXPECT_EQ(ini.ReadString("A", "k", ""), "changed elsewhere");

    // A file with only an empty section header counts as new.
    writeFile("tiny.ini", "[]");
    EXPECT_TRUE(tOb_MemIniFile(path("tiny.ini")).FileWasNew());
}

TEST_F(IniFileTest, FilesWithSecretsAreForOwnerAndGroupOnEveryWriteOthersKeepTheirPermissions)
{
    // The 0x0777 mask keeps the User, Group and Other bits and drops Qt's Owner bits (0x7000) from
    // the comparison.
    const auto mode = [this](const char *name) { return QFileInfo(path(name)).permissions() & 0x0777; };
    const auto ownerAndGroup = QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup;
    {
        tOb_MemIniFile secret(path("secret.ini"));
        secret.SetFileAccess(TFileAccess::SharedSecret);
        secret.WriteString("DATABASE", "DBP", "41424344");
        ASSERT_TRUE(secret.UpdateFile());
    }
    EXPECT_EQ(mode("secret.ini"), ownerAndGroup);

    // One that somebody made readable for everybody is closed again by the next write.
    for (const char *name : {"shared.ini", "plain.ini"}) {
        writeFile(name, "[A]\nk=1\n");
        // Starts out readable by others.
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                              | QFile::ReadGroup | QFile::ReadOther);
    }
    tOb_MemIniFile shared(path("shared.ini"));
    shared.SetFileAccess(TFileAccess::SharedSecret);
    shared.WriteString("A", "k", "2");
    ASSERT_TRUE(shared.UpdateFile());
    EXPECT_EQ(mode("shared.ini"), ownerAndGroup);

    tOb_MemIniFile plain(path("plain.ini"));
    plain.WriteString("A", "k", "2");
    ASSERT_TRUE(plain.UpdateFile());
    // Without SharedSecret the permissions set by hand survive the write.
    EXPECT_TRUE(mode("plain.ini") & QFile::ReadOther);
}

// After the first save, loading and saving again gives the same bytes, and no text is lost.
TEST_F(IniFileTest, OnceWrittenAFileReadsBackToTheSameBytes)
{
    struct Case
    {
        const char *what;
        QByteArray content;
        const char *section, *key;
        QString value;
    };
    const Case cases[] = {
        {"byte-order mark after a blank line, code page text", "\n\xEF\xBB\xBF[S]\nk=\xE9t\xE9\n[T]\nk=\xE9\n", "T", "k", "é"},
        {"lone CR at the end", "[S]\nk=v\r\r", "S", "k", "v"},
        {"U+FEFF right after the byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF\n[S]\nk=\xC3\xA9\n", "S", "k", "é"},
        {"one CR LF among LF lines", "[S]\na=1\nk=2\r\nc=3\n", "S", "k", "2"},
        {"CR LF file", "[S]\r\nk=v\r\n", "S", "k", "v"},
    };
    for (const Case &c : cases) {
        writeFile("rt.ini", c.content);
        // Each call loads the file, forces a rewrite and returns the bytes on disk; the first call
        // may change the layout, but the second must then change nothing.
        const auto save = [this] {
            tOb_MemIniFile ini(path("rt.ini"));
            ini.WriteString("Z", "x", "1"); // a change that is taken back: the file is written
            ini.EraseSection("Z");
            EXPECT_TRUE(ini.UpdateFile());
            return readFile("rt.ini");
        };
        const QByteArray first = save();
        EXPECT_EQ(save(), first) << c.what;
        EXPECT_EQ(tOb_MemIniFile(path("rt.ini")).ReadString(c.section, c.key, ""), c.value) << c.what;
    }
    // The U+FEFF is text and stays; one stray CR LF does not turn an LF file into a CR LF one.
    writeFile("rt.ini", cases[2].content);
    // No UpdateFile is called; the check on the next line expects the change on disk once the
    // temporary is destroyed at the end of this statement.
    tOb_MemIniFile(path("rt.ini"), true, false, true).WriteString("S", "n", "1");
    EXPECT_TRUE(readFile("rt.ini").startsWith("\xEF\xBB\xBF\xEF\xBB\xBF"));
    writeFile("rt.ini", cases[3].content);
    tOb_MemIniFile(path("rt.ini"), true, false, true).WriteString("S", "n", "1");
    EXPECT_FALSE(readFile("rt.ini").contains('\r'));
}

// Another station (or a person) changed the shared file between our load and our save.
TEST_F(IniFileTest, ASaveWritesOnlyWhatThisProcessChanged)
{
    writeFile("shared.ini", "[A]\nkeep=1\nold=1\nmine=1 ; note\n[Gone]\nx=1\n");
    tOb_MemIniFile station1(path("shared.ini"));
    // Both objects load the same content before either one changes anything.
    tOb_MemIniFile station2(path("shared.ini"));

    station1.WriteString("A", "mine", "2");
    station1.DeleteKey("A", "old");
    station1.EraseSection("Gone");
    EXPECT_EQ(station1.ReadString("B", "default", "d1"), "d1"); // a default written for a missing key

    station2.WriteString("A", "other", "x");
    station2.WriteString("B", "default", "set by station 2");
    ASSERT_TRUE(station2.UpdateFile());
    // An edit by hand between the two saves.
    writeFile("shared.ini", readFile("shared.ini").replace("keep=1", "keep=by hand"));
    ASSERT_TRUE(station1.UpdateFile());

    // The hand edit and station 2's keys survive, and station 1's value, deletion and erased
    // section take effect with the comment kept. Station 1's recorded default does not override
    // station 2's value.
    EXPECT_EQ(readFile("shared.ini"), "[A]\nkeep=by hand\nmine=2 ; note\nother=x\n\n[B]\ndefault=set by station 2\n\n");
    EXPECT_EQ(station1.ReadString("A", "other", ""), "x"); // the memory now holds the file as written
    EXPECT_FALSE(station1.NeedsSaving());
}

namespace {

// Child: saves its own keys one after the other into the shared file.
int KeyWriter(const QStringList &args)
{
    // Arguments are the file path, the key prefix and the key count; each key is saved on its own,
    // so the saves of several children overlap.
    tOb_MemIniFile ini(args.value(0));
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        ini.WriteString("S", args.value(1) + QString::number(i), "1");
        // Exit code 1 reports a failed save to the parent test.
        if (!ini.UpdateFile())
            return 1;
    }
    return 0;
}

// Runs during static initialisation, so the name is registered before a child run looks it up.
const bool keyWriterRegistered = orvo::test::RegisterTestChild(QStringLiteral("ini-key-writer"), KeyWriter);

} // namespace

TEST_F(IniFileTest, StationsSavingAtTheSameTimeLoseNoKey)
{
    ASSERT_TRUE(keyWriterRegistered);
    writeFile("shared.ini", "[S]\n");
    // Three children writing 40 keys each must leave 120 keys.
    const int perStation = 40;
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const char *prefix : {"a", "b", "c"}) {
        stations.push_back(std::make_unique<QProcess>());
        // Each child is a copy of the running test executable, started in child mode with the
        // writer's arguments.
        stations.back()->start(QCoreApplication::applicationFilePath(),
                               {"--orvo-child", "ini-key-writer", path("shared.ini"), prefix, QString::number(perStation)});
    }
    for (auto &p : stations) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(tOb_MemIniFile(path("shared.ini")).ReadSection("S").size(), 3 * perStation);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"shared.ini"})); // no lock or temporary file left
}

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileIntactAndIsReported)
{
    const QByteArray old = "[A]\nk=old\n\n";
    writeFile("a.ini", old);
    tOb_MemIniFile ini(path("a.ini"));
    ini.WriteString("A", "k", QString(4096, 'x'));

    // The file-size limit makes the write fail as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // 1024 bytes is less than the 4096-character value needs.
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = ini.UpdateFile();
    // The limit and the signal are restored before the checks, so a failing expectation cannot
    // leave them changed.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    // The change is still pending, so the retry below can write it.
    EXPECT_TRUE(ini.NeedsSaving());
    EXPECT_EQ(readFile("a.ini"), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.ini"}));
    ASSERT_EQ(CapturedTrace().size(), 1);
    EXPECT_TRUE(CapturedTrace().first().contains("a.ini")) << CapturedTrace().first().toStdString();

    EXPECT_TRUE(ini.UpdateFile()); // once there is room again, nothing was lost
    EXPECT_EQ(tOb_MemIniFile(path("a.ini")).ReadString("A", "k", ""), QString(4096, 'x'));
}

TEST_F(IniFileTest, AnUnreadableFileGivesDefaultsAndIsNeverOverwritten)
{
    // A folder with the file's name can be neither read nor replaced.
    QDir(folder.path()).mkdir("broken.ini");
    tOb_MemIniFile ini(path("broken.ini"));
    EXPECT_TRUE(ini.LoadFailed());
    EXPECT_EQ(ini.ReadInteger("A", "n", 7), 7);
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(QFileInfo(path("broken.ini")).isDir());
    EXPECT_EQ(CapturedTrace().size(), 2); // could not read, will not write
}

TEST_F(IniFileTest, OpenAndCloseAreCountedInTheLogWhileTheMainConfigurationExists)
{
    logEverything();
    // OpenCount rises with each object and falls when it is destroyed; the check counts from
    // whatever other objects left it at.
    const int before = tOb_MemIniFile::OpenCount();
    tOb_MemIniFile::SetOpenCloseLogging(true);
    {
        tOb_MemIniFile ini(path("counted.ini"));
        EXPECT_EQ(tOb_MemIniFile::OpenCount(), before + 1);
    }
    tOb_MemIniFile::SetOpenCloseLogging(false);
    {
        tOb_MemIniFile silent(path("silent.ini"));
    }
    const QByteArray log = readFile("Debug/OrvoWinZe_3.LOG");
    // Open logs the count after opening, and Close logs it after closing.
    EXPECT_TRUE(log.contains(QStringLiteral("Open inifile: %1 (%2)").arg(path("counted.ini")).arg(before + 1).toUtf8()));
    EXPECT_TRUE(log.contains(QStringLiteral("Close inifile: %1 (%2)").arg(path("counted.ini")).arg(before).toUtf8()));
    EXPECT_FALSE(log.contains("silent.ini"));
}

} // namespace
