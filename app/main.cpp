/*
 * Starts the desktop program. It sets the application name, version and window icon, and it stores
 * the version-information texts as application properties. Then it hands the application to
 * TOrvoProgram, whose run() result becomes the exit code.
 */
#include "app/OrvoProgram.h"
#include "core/ui/Ob_Logo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvoWinZe"));
    QApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION_TEXT));
    // What the program information window shows as the program's version information.
    app.setProperty("CompanyName", QStringLiteral("Zelmar-Tee AG"));
    app.setProperty("FileDescription", QStringLiteral("OrvoWin - Adressen, Artikel, Lager, Aufträge und Rechnungen"));
    app.setProperty("LegalCopyright", QStringLiteral("© Zelmar-Tee AG"));
    app.setProperty("ProductName", QStringLiteral("OrvoWin"));
    QApplication::setWindowIcon(OrvoLogoIcon());
    TOrvoProgram program(app);
    return program.run();
}
