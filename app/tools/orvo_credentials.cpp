// Stores the database user and password encoded in a main configuration:
//   orvo-credentials --config <work folder>/OrvoWinZe.INI [--user orvo] [--server name@host:port]
// The password is asked on the terminal without echo, or read as the first line of standard
// input; it never appears on the command line, in the output or in a log.
#include "app/tools/TerminalSecret.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SecuritySettings.h"
#include "db/Ob_DB_ServerSearch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// Prints the text on standard error and returns exit code 1, so each failure in main is a single
// return statement.
int Fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

// Asked twice on a terminal, so a typing error does not lock the stations out. Empty: why not.
QString ReadPassword(const QString &user, QString &password)
{
    // ReadSecretLine fails only when input ends before any line, so an empty line is taken as an
    // empty password.
    if (!ReadSecretLine(QStringLiteral("Passwort für den Datenbankbenutzer %1: ").arg(user), password))
        return QStringLiteral("Kein Passwort eingegeben: nichts geändert.");
    QString again;
    // The repeat is asked only on a terminal, and piped input is taken from its single line. A
    // second read that hits the end of input counts as a mismatch.
    if (InputIsTerminal() && !(ReadSecretLine(QStringLiteral("Passwort wiederholen: "), again) && again == password))
        return QStringLiteral("Die beiden Eingaben sind verschieden: nichts geändert.");
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Speichert Benutzer und Passwort der Datenbank kodiert in der Hauptkonfiguration "
                       "([DATABASE] DBU, DBP). Das Passwort wird ohne Echo abgefragt oder als erste Zeile "
                       "der Standardeingabe gelesen."));
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Hauptkonfiguration (OrvoWinZe.INI)"),
                                    QStringLiteral("file"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Datenbankbenutzer"), QStringLiteral("name"),
                                  QStringLiteral("orvo"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("auch den Server eintragen: ServerName=name@host:port, UseRemoteServer=1"),
                                    QStringLiteral("name@host:port"));
    parser.addOptions({config, user, server});
    parser.process(app);
    // A missing --config, or any positional argument such as a password typed on the command line,
    // ends with exit code 2 before anything is read.
    if (!parser.isSet(config) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "Aufruf: orvo-credentials --config <Hauptkonfiguration> [--user <Name>] [--server <name@host:port>]\n"
                             "Das Passwort gehört nicht auf die Kommandozeile: es wird abgefragt.\n");
        return 2;
    }
    // With the absolute path, the final message names exactly the file that was written.
    const QString file = QFileInfo(parser.value(config)).absoluteFilePath();
    TServerAddress address;
    // The address is checked before the password is asked, so a bad address costs no typing. 5432,
    // the standard PostgreSQL port, is passed to the parser.
    if (parser.isSet(server) && !ParseServerAddress(parser.value(server), 5432, address))
        return Fail(QStringLiteral("Ungültige Serveradresse: %1 (Form name@host:port)").arg(parser.value(server)));

    QString password;
    const QString unread = ReadPassword(parser.value(user), password);
    if (!unread.isEmpty())
        return Fail(unread);

    // The configuration is opened only after the password is in hand, and nothing reaches the disk
    // before UpdateFile.
    tOb_MemIniFile ini(file, true, false, false);
    ini.SetFileAccess(TFileAccess::SharedSecret);
    if (ini.LoadFailed())
        return Fail(QStringLiteral("Die Konfiguration %1 kann nicht gelesen werden: nichts geändert.").arg(file));
    const QString problem = WriteDatabaseCredentials(ini, parser.value(user), password);
    // The password text is overwritten with spaces right after use, whether or not the write
    // succeeded.
    password.fill(QLatin1Char(' '));
    if (!problem.isEmpty())
        return Fail(problem + QStringLiteral(" Nichts geändert."));
    // The server is stored exactly as given on the command line, once it has parsed.
    if (parser.isSet(server)) {
        ini.WriteString(QStringLiteral("DATABASEENGINE"), QStringLiteral("ServerName"), parser.value(server));
        ini.WriteString(QStringLiteral("DATABASEENGINE"), QStringLiteral("UseRemoteServer"), QStringLiteral("1"));
    }
    // This failure returns 1 without printing a message of its own here.
    if (!ini.UpdateFile())
        return 1;
    std::printf("Benutzer %s und sein Passwort stehen kodiert in %s.\n", qPrintable(parser.value(user)), qPrintable(file));
    return 0;
}
