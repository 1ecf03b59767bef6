/*
 * Tests the file helpers in the temporary work folder of the WorkFolderTest fixture. The helpers
 * write and read code page 1252 text files, load code page or UTF-8 text, create folders and list
 * files from backslash paths, and report sizes and version texts. File names match without regard
 * to case. Failures reach the user interface only when a message number or a warning is asked for,
 * which ui.requests shows.
 */
#include "ConfigTestSupport.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_Files.h"

#include <QFileInfo>

namespace {

// Has no members of its own; it only groups these tests under their own name.
class FilesTest : public WorkFolderTest
{
};

TEST_F(FilesTest, TextFilesAreWrittenAnewAppendedOrCreatedForReading)
{
    TTextFile file;
    ASSERT_TRUE(OpenTextFile(file, path("dump.txt"), true));
    file.WriteLine("Grüezi €");
    // The third argument opens for writing.
    EXPECT_FALSE(QFileInfo::exists(path("dump.txt"))); // appears complete on Close
    ASSERT_TRUE(file.Close());
    // Text is stored in code page 1252 with LF line ends.
    EXPECT_EQ(readFile("dump.txt"), ToCp1252("Grüezi €\n"));

    ASSERT_TRUE(OpenTextFile(file, path("DUMP.TXT"), true)); // exists: appended
    file.WriteLine("zwei");
    ASSERT_TRUE(file.Close());
    // The fifth argument, create, truncates an existing file instead of appending; when reading,
    // it creates a missing file as an empty one.
    ASSERT_TRUE(OpenTextFile(file, path("dump.txt"), true, 0, true)); // create: written anew
    file.WriteLine("neu");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(readFile("dump.txt"), "neu\n");

    ASSERT_TRUE(OpenTextFile(file, path("empty.txt"), false, 0, true));
    EXPECT_TRUE(file.AtEnd());
    file.Close();
    EXPECT_TRUE(QFileInfo::exists(path("empty.txt")));

    // Reading accepts both CR LF and LF as line ends.
    writeFile("lines.txt", ToCp1252("eins\r\nzwöi\n"));
    ASSERT_TRUE(OpenTextFile(file, path("lines.txt"), false));
    EXPECT_EQ(file.ReadLine(), "eins");
    EXPECT_EQ(file.ReadLine(), "zwöi");
    EXPECT_TRUE(file.AtEnd());
    file.Close();
    EXPECT_TRUE(ui.requests.isEmpty());
}

TEST_F(FilesTest, FailuresShowTheNumberedMessageOnlyWhenAsked)
{
    // In the numbered message, '#' is replaced by the file name with its backslashes turned into
    // slashes.
    SetMessageText(1234, "Datei # fehlt");
    TTextFile file;
    // With the default message number 0, a failure stays silent.
    EXPECT_FALSE(OpenTextFile(file, path("missing.txt"), false));
    EXPECT_TRUE(ui.requests.isEmpty());
    EXPECT_FALSE(OpenTextFile(file, path("no\\such\\folder\\x.txt"), true, 1234));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_TRUE(ui.requests.first().text().contains("Datei " + path("no/such/folder/x.txt") + " fehlt"));
}

TEST_F(FilesTest, LoadTextFileReadsBothEncodingsAndWarnsAboutMissingFiles)
{
    writeFile("cp.txt", ToCp1252("Käse\r\nBrot"));
    // UTF-8 is recognised by its byte-order mark; without one the text is read as code page 1252.
    writeFile("utf.txt", "\xEF\xBB\xBFK\xC3\xA4se\nBrot\n");
    EXPECT_EQ(LoadTextFile(path("CP.TXT")), QStringList({"Käse", "Brot"}));
    EXPECT_EQ(LoadTextFile(path("utf.txt")), QStringList({"Käse", "Brot"}));
    EXPECT_TRUE(ui.requests.isEmpty());

    // false suppresses the warning for a missing file; by default one warning names the file.
    EXPECT_TRUE(LoadTextFile(path("gone.txt"), false).isEmpty());
    EXPECT_TRUE(ui.requests.isEmpty());
    LoadTextFile("gone.txt");
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().kind, TMsgKind::Warning);
    EXPECT_TRUE(ui.requests.first().text().contains("LoadTextFile: gone.txt not found!"));
}

TEST_F(FilesTest, FoldersAreCreatedFromBackslashPathsReusingExistingOnesOfAnyCase)
{
    QDir(folder.path()).mkdir("ORVODATA");
    // The existing capitalised folder is reused rather than a second one being made in lower case.
    EXPECT_TRUE(ForceDirectories(path("orvodata\\Backup\\2024")));
    EXPECT_TRUE(QFileInfo(path("ORVODATA/Backup/2024")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("orvodata")));
    EXPECT_TRUE(ForceDirectories("Relative\\Sub")); // below the work folder
    EXPECT_TRUE(QFileInfo(path("Relative/Sub")).isDir());

    writeFile("plain", "x");
    // A plain file in the path makes creation fail.
    EXPECT_FALSE(ForceDirectories(path("plain\\sub")));
}

TEST_F(FilesTest, ListFilesWithItsFlags)
{
    QDir(folder.path()).mkdir("cfg");
    for (const char *name : {"b.INI", "a.ini", "c.txt", "noext"})
        writeFile(QString("cfg/") + name, "x");

    struct Case
    {
        QString mask;
        unsigned flags;
        QString firstLine;
        QStringList expected;
    };
    const QString dir = path("CFG") + '\\';
    // Results are sorted without regard to case, and "*.ini" also matches "b.INI". LF_NODOTS drops
    // "." and "..", and LF_NOEXT strips extensions. LF_WITHPATH adds the directory as written in
    // the mask, with slashes. firstLine comes first but is not counted, and "*.*" also matches a
    // name with no extension.
    const Case cases[] = {
        {dir + "*.ini", LF_NODOTS, "", {"a.ini", "b.INI"}},
        {dir + "*.ini", LF_NODOTS | LF_NOEXT, "<none>", {"<none>", "a", "b"}},
        {dir + "*.*", LF_NODOTS, "", {"a.ini", "b.INI", "c.txt", "noext"}},
        {dir + "c.txt", LF_WITHPATH, "", {path("CFG/c.txt")}},
        {dir + "*", 0, "", {".", "..", "a.ini", "b.INI", "c.txt", "noext"}},
    };
    // Without LF_KEEPLIST every call replaces the list, so "old" is gone after the first call.
    QStringList list{"old"};
    for (const Case &c : cases) {
        const int count = ListFiles(list, c.mask, c.flags, c.firstLine);
        EXPECT_EQ(list, c.expected) << c.mask.toStdString();
        EXPECT_EQ(count, c.expected.size() - (c.firstLine.isEmpty() ? 0 : 1)) << c.mask.toStdString();
    }
    // With LF_KEEPLIST the single match is appended to the six names left by the last case, which
    // makes seven.
    EXPECT_EQ(ListFiles(list, dir + "?.txt", LF_NODOTS | LF_KEEPLIST), 1);
    EXPECT_EQ(list.last(), "c.txt");
    EXPECT_EQ(list.size(), 7);
}

TEST_F(FilesTest, SizesVersionsAndTheProgramPath)
{
    writeFile("five.bin", "12345");
    EXPECT_EQ(FileSize(path("FIVE.bin")), 5);
    EXPECT_EQ(FileSize(path("none.bin")), -1);

    EXPECT_TRUE(QFileInfo(ExecutablePath()).isExecutable());
    // The executable's version text equals the program's, and has four dotted parts; a file
    // without version data gives empty text.
    EXPECT_EQ(FileVersionText(ExecutablePath()), ProgramVersionText());
    EXPECT_EQ(ProgramVersionText().split('.').size(), 4);
    EXPECT_EQ(FileVersionText(path("five.bin")), "");
    EXPECT_EQ(FileVersionText(path("none.bin")), "");
}

} // namespace
