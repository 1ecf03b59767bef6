// Shows one table of a work folder in the program's grid, with the folder's settings, layouts and
// filters, for checking a table or a layout without the whole program:
//   orvo-grid WORKPATH=<folder> [STATION=<n>] TABLE=<name> [FILTER=<text>] [LAYOUT=<name>]
//             [SHOT=<file.png>]
// FILTER is applied as the grid's filter (an expression or a statement, read-only); with SHOT the
// window is saved as a picture once it is painted and the tool ends.
#include "core/Ob_Configuration.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Rights.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Orvo_ZeDBM.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

QString Argument(const QString &name)
{
    for (const QString &argument : QCoreApplication::arguments())
        if (argument.startsWith(name + '=', Qt::CaseInsensitive))
            return argument.mid(name.size() + 1);
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString tableName = Argument(QStringLiteral("TABLE"));
    if (tableName.isEmpty()) {
        std::fprintf(stderr, "usage: orvo-grid WORKPATH=<folder> TABLE=<name> [FILTER=<text>] [LAYOUT=<name>] [SHOT=<file.png>]\n");
        return 1;
    }
    // The program's name: its configuration, message texts and log.
    QStringList arguments = app.arguments();
    arguments[0] = QFileInfo(arguments[0]).dir().filePath(QStringLiteral("OrvoWinZe"));
    InitIdentity(arguments);
    EnsureMessageTextFiles();
    LoadMessageTexts();
    OpenMainConfiguration();
    InstallAdminCheck();
    CreateMessageController();
    int exitCode = 0;
    {
        TDBM1 module;
        orvo::db::Table *table = module.FindTable(tableName);
        if (!table || !table->isActive()) {
            std::fprintf(stderr, "Tabelle %s nicht gefunden\n", qPrintable(tableName));
            exitCode = 2;
        } else {
            QWidget window;
            window.setWindowTitle(QStringLiteral("OrvoWin - ") + tableName);
            auto *layout = new QVBoxLayout(&window);
            auto *box = new QGroupBox(tableName);
            auto *boxLayout = new QVBoxLayout(box);
            auto *frame = new TXDGridEditFrame(box);
            boxLayout->addWidget(frame);
            layout->addWidget(box);
            TGridInitOptions options;
            options.layoutName = Argument(QStringLiteral("LAYOUT"));
            frame->InitFrame(table, options);
            const QString filter = Argument(QStringLiteral("FILTER"));
            if (!filter.isEmpty())
                frame->SetFilter(filter);
            window.resize(1280, 720);
            window.show();
            const QString shot = Argument(QStringLiteral("SHOT"));
            if (!shot.isEmpty())
                QTimer::singleShot(700, &window, [&] {
                    window.grab().save(shot);
                    app.quit();
                });
            app.exec();
            frame->Release();
        }
    }
    FreeMessageController();
    CloseMainConfiguration();
    FreeIniVars();
    return exitCode;
}
