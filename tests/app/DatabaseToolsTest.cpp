// The tools that take a firm from one workstation to several: the server set-up script, the
// credentials tool and the database copy, run as a person runs them.
#include "core/Ob_CodePage.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SecuritySettings.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Holds the exit code and both output streams of one tool run.
struct ToolRun
{
    // Stays -1 when the tool did not end normally, so a crash never passes for exit code 0.
    int exitCode = -1;
    QString out;
    QString err;
    // Joins both streams, so a single check covers every output the tool produced.
    QString all() const { return out + err; }
};

ToolRun RunTool(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    // The input is written and the write channel is then closed, so a tool reading stdin sees end
    // of file after it. With empty input, as in the "Kein Passwort" case, the tool gets no line at
    // all.
    process.write(input);
    process.closeWriteChannel();
    // Waits up to five minutes, which leaves room for the database copy.
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString Tool(const char *name)
{
    // Relies on adjacent-literal concatenation with the build-time tools folder.
    return QStringLiteral(ORVO_TOOLS_DIR "/") + QLatin1String(name);
}

// True when some file below the folder holds the text (UTF-8 or code page 1252).
bool AnyFileHolds(const QString &folder, const QString &text)
{
    // Visits files only, in every subfolder.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.readAll();
        // Checks both encodings, because a text with "ü" or "€" has different bytes in UTF-8 and
        // in code page 1252.
        if (content.contains(text.toUtf8()) || content.contains(ToCp1252(text)))
            return true;
    }
    return false;
}

TDatabaseCredentials StoredCredentials(const QString &file)
{
    tOb_MemIniFile ini(file, true, true);
    return ReadDatabaseCredentials(ini);
}

// Starts with a comment line, so the tests can check that the tool keeps it on top.
const QByteArray kConfiguration = "; Zelmar-Tee, Hauptkonfiguration\n[CODEKEYS]\nDBP=q1W2e\n[DATABASE]\nAliasName=OrvoWin\n";

} // namespace

TEST(CredentialsTool, StoresWhatTheProgramDecodesAndShowsThePasswordNowhere)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", kConfiguration);
    // The password holds ';', '=' and non-ASCII characters, which an INI value must carry through
    // unchanged.
    const QString password = QStringLiteral("Grüezi;Tee=42€");

    // The password reaches the tool only through stdin, followed by a newline.
    const ToolRun run = RunTool(Tool("orvo-credentials"),
                                {"--config", work.filePath("OrvoWinZe.INI"), "--user", "zelmar", "--server", "orvo@srv1:5433"},
                                password.toUtf8() + "\n");

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The password may not appear in the output or in plain form in any file, yet it must still
    // read back unchanged through ReadDatabaseCredentials.
    EXPECT_FALSE(run.all().contains(password));
    EXPECT_FALSE(AnyFileHolds(work.path(), password));
    const TDatabaseCredentials stored = StoredCredentials(work.filePath("OrvoWinZe.INI"));
    EXPECT_EQ(stored.user, "zelmar");
    EXPECT_EQ(stored.password, password);
    const QString text = QString::fromUtf8(work.readFile("OrvoWinZe.INI"));
    EXPECT_TRUE(text.startsWith("; Zelmar-Tee, Hauptkonfiguration")) << text.toStdString();
    EXPECT_TRUE(text.contains("ServerName=orvo@srv1:5433"));
    EXPECT_TRUE(text.contains("UseRemoteServer=1"));
}

TEST(CredentialsTool, RefusesWhatTheConfigurationCannotHoldAndChangesNothing)
{
    // The cases are no input at all, an empty line, a leading space, and characters that code page
    // 1252 has no bytes for. Each must fail with exit code 1 and its own message.
    const struct
    {
        QByteArray input;
        const char *message;
    } cases[] = {
        {"", "Kein Passwort"},
        {"\n", "leer"},
        {" Tee\n", "Leerzeichen"},
        {"茶葉\n", "Zeichen"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh folder, so a file changed by one case cannot hide a failure in
        // the next.
        TempWorkDir work;
        work.writeFile("OrvoWinZe.INI", kConfiguration);
        const ToolRun run = RunTool(Tool("orvo-credentials"), {"--config", work.filePath("OrvoWinZe.INI")}, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // A refused input must leave the configuration byte for byte as it was.
        EXPECT_EQ(work.readFile("OrvoWinZe.INI"), kConfiguration) << c.message;
    }
    // A password on the command line is no option at all.
    TempWorkDir work;
    EXPECT_NE(RunTool(Tool("orvo-credentials"), {"--config", work.filePath("X.INI"), "--password", "x"}).exitCode, 0);
    // The rejected call must not create the configuration file either.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("X.INI")));
}

namespace {

// A terminal for a child process: what the tool writes to it and what the terminal echoes.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // If any step fails, m_slave stays empty and ok() reports false.
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = QByteArray(ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            close(m_master);
    }
    bool ok() const { return !m_slave.isEmpty(); }

    // Standard input, output and error of the process become the terminal (its controlling one).
    void attach(QProcess &process) const
    {
        const QByteArray slave = m_slave;
        // Runs in the child before the tool starts. The lambda holds its own copy of the slave
        // name. setsid starts a new session without a terminal, so opening the slave makes it the
        // controlling terminal.
        process.setChildProcessModifier([slave] {
            setsid();
            const int fd = open(slave.constData(), O_RDWR);
            // The child's standard input, output and error all point to the terminal.
            dup2(fd, 0);
            dup2(fd, 1);
            dup2(fd, 2);
        });
    }

    // Reads until the screen shows the text (or ten seconds pass).
    bool waitFor(const QString &text)
    {
        QElapsedTimer timer;
        timer.start();
        // Reads in 100 ms steps and keeps everything read so far, so a text split across two reads
        // still matches.
        while (!QString::fromUtf8(m_screen).contains(text) && timer.elapsed() < 10000)
            readSome(100);
        return QString::fromUtf8(m_screen).contains(text);
    }
    void type(const QByteArray &keys) { (void)!write(m_master, keys.constData(), size_t(keys.size())); }
    QString screen()
    {
        // Makes one last read of up to 200 ms to catch output that arrived after the previous
        // wait.
        readSome(200);
        return QString::fromUtf8(m_screen);
    }

private:
    void readSome(int timeoutMs)
    {
        // Each call reads at most 512 bytes; callers loop when they need more.
        pollfd p{m_master, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
            char buffer[512];
            const ssize_t n = read(m_master, buffer, sizeof buffer);
            if (n > 0)
                m_screen.append(buffer, n);
        }
    }

    // Stays -1 when no terminal was opened, and the destructor then closes nothing.
    int m_master = -1;
    QByteArray m_slave;
    QByteArray m_screen;
};

} // namespace

TEST(CredentialsTool, OnATerminalAsksTwiceWithoutEcho)
{
    // Runs once with matching entries and once with different ones.
    for (const bool sameTwice : {true, false}) {
        TempWorkDir work;
        work.writeFile("OrvoWinZe.INI", kConfiguration);
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        QProcess process;
        terminal.attach(process);
        process.start(Tool("orvo-credentials"), {"--config", work.filePath("OrvoWinZe.INI")});
        // No --user is given, so the prompt must name the user orvo.
        ASSERT_TRUE(terminal.waitFor("Passwort für den Datenbankbenutzer orvo:"));
        terminal.type("Darjeeling-1\n");
        ASSERT_TRUE(terminal.waitFor("Passwort wiederholen:"));
        terminal.type(sameTwice ? "Darjeeling-1\n" : "Darjeeling-2\n");
        ASSERT_TRUE(process.waitForFinished(10000));

        const QString screen = terminal.screen();
        // Echo must be off, so neither typed password may appear on the screen.
        EXPECT_FALSE(screen.contains("Darjeeling")) << screen.toStdString();
        if (sameTwice) {
            EXPECT_EQ(process.exitCode(), 0) << screen.toStdString();
            EXPECT_EQ(StoredCredentials(work.filePath("OrvoWinZe.INI")).password, "Darjeeling-1");
        } else {
            EXPECT_EQ(process.exitCode(), 1);
            // The message may still be on its way through the terminal after the tool ended.
            EXPECT_TRUE(terminal.waitFor("verschieden")) << terminal.screen().toStdString();
            // After a mismatch the configuration must be unchanged.
            EXPECT_EQ(work.readFile("OrvoWinZe.INI"), kConfiguration);
        }
    }
}

// The server tools against the test server (PostgreSQL only).
class ServerToolsTest : public orvo::test::DbEngineTest
{
protected:
    // "--host … --port … --admin …" from the test server's settings.
    static QStringList ServerArguments()
    {
        QStringList out;
        // ORVO_TEST_PG is a space-separated list of key=value pairs. For example, "host=db
        // port=5433 user=pgadm" gives "--host db --port 5433 --admin pgadm"; other keys are
        // ignored.
        for (const QString &part : qEnvironmentVariable("ORVO_TEST_PG").split(' ', Qt::SkipEmptyParts)) {
            // section('=', 1) keeps everything after the first '=', so a value that contains '='
            // stays whole.
            const QString key = part.section('=', 0, 0), value = part.section('=', 1);
            if (key == "host" || key == "port")
                out << "--" + key << value;
            else if (key == "user")
                out << "--admin" << value;
        }
        return out;
    }

    qint64 scalar(const QString &sql)
    {
        QSqlQuery q = db().exec(sql);
        // Returns -1 when the query returns no row.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

TEST_P(ServerToolsTest, SetUpTwiceIsHarmlessAndAFilledDatabaseIsLeftAlone)
{
    // The process id in the name keeps parallel test runs from sharing a database or role.
    const QString name = QStringLiteral("orvo_setup_%1").arg(QCoreApplication::applicationPid());
    // The password holds a space, quotes and a backslash, which the script has to pass through
    // shell and SQL quoting intact.
    const QString role = name + "_r", password = QStringLiteral("Sencha 'grün'\\42");
    const QStringList arguments =
        ServerArguments() + QStringList{"--database", name, "--role", role, "--allow", "10.77.0.0/16"};
    const QString script = QStringLiteral(ORVO_SCRIPTS_DIR "/pg-server-setup.sh");

    // A second setup run must also succeed and must not repeat the password in any output.
    for (int run = 1; run <= 2; ++run) {
        const ToolRun setup = RunTool(script, arguments, password.toUtf8() + "\n");
        ASSERT_EQ(setup.exitCode, 0) << "run " << run << ": " << setup.err.toStdString();
        EXPECT_TRUE(setup.out.contains("ServerName=orvo@")) << setup.out.toStdString();
        EXPECT_TRUE(setup.out.contains("AliasName=" + name));
        EXPECT_FALSE(setup.all().contains("Sencha")) << setup.all().toStdString();
    }
    // The role must exist, be able to log in and have a SCRAM-SHA-256 password.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pg_authid WHERE rolname = '%1' AND rolcanlogin "
                                    "AND rolpassword LIKE 'SCRAM-SHA-256$%%'").arg(role)),
              1);
    // The database must be owned by the new role and use the ICU locale provider.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1' AND datdba = "
                                    "(SELECT oid FROM pg_roles WHERE rolname = '%2') AND datlocprovider = 'i'").arg(name, role)),
              1);
    QSqlQuery hba = db().exec("SELECT pg_read_file(current_setting('hba_file'))");
    ASSERT_TRUE(hba.next());
    // Exactly one matching access line must exist, so the second run did not add a duplicate.
    EXPECT_EQ(hba.value(0).toString().count(QStringLiteral("hostssl %1 %2 10.77.0.0/16 scram-sha-256\n").arg(name, role)), 1);

    // The role works on its database as the program does: tables, the German order.
    {
        orvo::db::Session session;
        session.userName = role;
        session.password = password;
        orvo::db::Database server(session, orvo::db::Engine::Postgres, orvo::test::PgSettings(name));
        server.recordLocks = false;
        server.open();
        server.exec("CREATE TABLE \"Notiz\" (\"Text\" VARCHAR(20) COLLATE orvo_de)");
        server.exec("INSERT INTO \"Notiz\" VALUES ('Äpfel'), ('apfel'), ('Birne')");
        // Exactly one match is expected: under orvo_de, "apfel" must equal "APFEL" and "Äpfel"
        // must not.
        QSqlQuery q = server.exec("SELECT COUNT(*) FROM \"Notiz\" WHERE \"Text\" = 'APFEL'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }

    // A third run with another password on the now filled database must stop with exit code 3 and
    // change nothing.
    const ToolRun third = RunTool(script, arguments, "anders\n");
    EXPECT_EQ(third.exitCode, 3);
    EXPECT_TRUE(third.err.contains("nichts geändert")) << third.err.toStdString();
    // Removes the database first and then its owner role.
    db().exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    db().exec(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_P(ServerToolsTest, MigrateCopiesTheDemoFirmOnceAndRefusesASecondTime)
{
    TempWorkDir work;
    const QString file = work.filePath("DataBase/OrvoWin.sqlite");
    // Builds a demo firm with 30 orders in a local SQLite file as the copy source.
    ASSERT_EQ(RunTool(Tool("orvo-demodata"), {"--sqlite", file, "--orders", "30"}).exitCode, 0);
    // The server's user comes from the configuration, as the program takes it.
    const QString user = qEnvironmentVariable("ORVO_TEST_PG").section("user=", 1).section(' ', 0, 0);
    work.writeFile("OrvoWinZe.INI", kConfiguration);
    {
        tOb_MemIniFile ini(work.filePath("OrvoWinZe.INI"));
        // An empty return means the credentials were written.
        ASSERT_TRUE(WriteDatabaseCredentials(ini, user, "egal").isEmpty());
        ASSERT_TRUE(ini.UpdateFile());
    }
    QString target = location();
    // The user is removed from the target, so the tool has to take it from the configuration.
    target.remove(QRegularExpression("user=\\S+"));
    const QStringList arguments{"--from-sqlite", file, "--to-pg", target, "--config", work.filePath("OrvoWinZe.INI")};

    const ToolRun first = RunTool(Tool("orvo-migrate"), arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // All 19 tables must be reported equal, including Verkauf with 30 rows and its counter at 30.
    EXPECT_EQ(first.out.count(QStringLiteral(" – gleich")), 19) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("Verkauf: 30 Zeilen, Zähler 30 – gleich")) << first.out.toStdString();
    EXPECT_TRUE(first.err.contains("[19/19] EMailHistory")) << first.err.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\""), 30);

    const ToolRun second = RunTool(Tool("orvo-migrate"), arguments);
    // Copying into a target that is no longer empty is refused with exit code 3, and the row count
    // stays at 30.
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_TRUE(second.err.contains("nicht leer")) << second.err.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\""), 30);

    // Wrong calls change nothing and create no file.
    EXPECT_EQ(RunTool(Tool("orvo-migrate"), {"--from-sqlite", file, "--to-pg", target + " password=x"}).exitCode, 2);
    // A missing source file ends with exit code 1, and neither the source nor the copy file is
    // created.
    EXPECT_EQ(RunTool(Tool("orvo-migrate"), {"--from-sqlite", work.filePath("Tippfehler.sqlite"), "--to-sqlite",
                                             work.filePath("Kopie.sqlite")}).exitCode,
              1);
    EXPECT_FALSE(QFileInfo::exists(work.filePath("Tippfehler.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(work.filePath("Kopie.sqlite")));
}

// This suite runs on the PostgreSQL engine only.
INSTANTIATE_TEST_SUITE_P(Server, ServerToolsTest, ::testing::Values(orvo::db::Engine::Postgres), orvo::test::EngineName);
