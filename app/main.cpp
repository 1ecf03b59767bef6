#include "app/OrvoProgram.h"
#include "core/ui/Ob_Logo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvoWinZe"));
    QApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION_TEXT));
    QApplication::setWindowIcon(OrvoLogoIcon());
    TOrvoProgram program(app);
    return program.run();
}
