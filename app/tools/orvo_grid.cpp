// Shows one table of a work folder in the program's grid, with the folder's settings, layouts and
// filters, for checking a table or a layout without the whole program:
//   orvo-grid WORKPATH=<folder> [STATION=<n>] TABLE=<name> [FILTER=<text>] [LAYOUT=<name>]
//             [SHOT=<file.png>]
// FILTER is applied as the grid's filter (an expression or a statement, read-only); with SHOT the
// window is saved as a picture once it is painted and the tool ends.
//   WINDOW=BROWSER [INDEX=<name>] [SEARCH=<text>] shows the table in the record browser instead
//   (on that index, typing SEARCH into its search field); WINDOW=FELDEIGENSCHAFTEN [FIELD=<name>] opens the field property
//   editor of the table.
#include "core/Ob_Configuration.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_DBBrowserForm.h"
#include "dataentry/Ob_FieldPropertyFrame.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Orvo_ZeDBM.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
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

// Shows the window until it is closed, or saves it as a picture once it is painted.
void ShowOrShoot(QApplication &app, QWidget &window)
{
    window.show();
    const QString shot = Argument(QStringLiteral("SHOT"));
    if (!shot.isEmpty())
        QTimer::singleShot(700, &window, [&] {
            window.grab().save(shot);
            app.quit();
        });
    app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString tableName = Argument(QStringLiteral("TABLE"));
    if (tableName.isEmpty()) {
        std::fprintf(stderr, "usage: orvo-grid WORKPATH=<folder> TABLE=<name> [FILTER=<text>] [LAYOUT=<name>] [SHOT=<file.png>]\n"
                             "       [WINDOW=BROWSER [INDEX=<name>] [SEARCH=<text>] | WINDOW=FELDEIGENSCHAFTEN [FIELD=<name>]]\n");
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
        } else if (SameText(Argument(QStringLiteral("WINDOW")), QStringLiteral("BROWSER"))) {
            TDBBrowserForm form{QString()};
            TBrowserOptions options;
            options.showTableSelector = true;
            if (form.InitBrowser(&table->database(), tableName, options)) {
                const QString index = Argument(QStringLiteral("INDEX"));
                if (!index.isEmpty())
                    form.BrowserFrame()->SelectIndex(index);
                const QString search = Argument(QStringLiteral("SEARCH"));
                if (!search.isEmpty()) {
                    form.BrowserFrame()->SearchEdit()->setText(search);
                    form.BrowserFrame()->IncrementalSearch(search);
                }
                form.resize(1000, 600);
                ShowOrShoot(app, form);
            }
        } else if (SameText(Argument(QStringLiteral("WINDOW")), QStringLiteral("FELDEIGENSCHAFTEN"))) {
            TFieldPropertiesForm form(*GetTableSettings(table), table, QList<TFieldPropertyItem>());
            const QString field = Argument(QStringLiteral("FIELD"));
            if (!field.isEmpty())
                form.Frame()->SelectField(field);
            ShowOrShoot(app, form);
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
            ShowOrShoot(app, window);
            frame->Release();
        }
    }
    FreeMessageController();
    CloseMainConfiguration();
    FreeIniVars();
    return exitCode;
}
