#include "core/Ob_Globals.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitIdentity(app.arguments());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("OrvoWin Zelmar-Tee AG"));
    auto *label = new QLabel(QStringLiteral("Arbeitsverzeichnis: %1").arg(WorkDir()));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();
    const int rc = app.exec();
    RestoreStartFolder();
    return rc;
}
