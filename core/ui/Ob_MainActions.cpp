/*
 * Keeps the main window's actions as a static table of definitions, creates one QAction per entry,
 * and fills the menu bar by looking actions up through their object names. The menus hold no
 * actions of their own: a name that matches no action becomes a separator, so "-" serves as the
 * separator marker. The same QAction may sit in more than one menu, and enabling it changes every
 * place it appears.
 */
#include "core/ui/Ob_MainActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Marks the actions that ENABLEACTIONS switches from the data pages (see
// TMainForm::enableActions).
constexpr int kDataTag = 80;

// Linear search by object name; returns the first match, or nullptr when none carries the name.
QAction *find(const QList<QAction *> &actions, const char *name)
{
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

// Any name without an action, "-" or a misspelt one alike, adds a separator instead of failing.
void addActions(QMenu *menu, const QList<QAction *> &actions, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (QAction *action = find(actions, name))
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

} // namespace

const QList<TMainActionDef> &MainActionDefs()
{
    // Built once on first call as a function-local static; fields in order: name, caption, tag,
    // administrator, shortcut, checkable. The names are the keys that the menus and TMainForm use
    // to find each action.
    static const QList<TMainActionDef> defs{
        {"FilePrintSetup1", "Druckereinstellungen...", 0, false, {}, false},
        {"Action_Backup", "&Datenbank sichern", kDataTag, true, {}, false},
        {"Action_Restore", "D&atenbank aus Sicherung wiederherstellen", kDataTag, true, {}, false},
        {"Action_Pack", "Da&tenbank packen", kDataTag, true, {}, false},
        {"FileExit1", "&Beenden", 0, false, {}, false},
        {"Action_FR3Designer", "&Druckformate bearbeiten...", kDataTag, false, {}, false},
        {"Action_PrintLabel", "Et&iketten drucken...", kDataTag, false, {}, false},
        {"Action_ImportData", "I&mport", 0, true, {}, false},
        {"Action_ShowlogFile", "&Programm-Logdatei", 0, true, {}, false},
        {"Action_Setup", "&Einstellungen...", 0, false, QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {"Action_Refresh", "&Aktualisieren F5", kDataTag, false, {}, false},
        {"Action_ShowHiddenFields", "a&usgeblendete Felder Anzeige", kDataTag, false, {}, true},
        {"Action_1280x1024", "&1280 * 1024", 0, false, {}, false},
        {"Action_1024x768", "1&024*768", 0, false, {}, false},
        {"Action_SetScrollBars", "&setzte Scrollbalken", 0, false, {}, false},
        {"Action_OptimizeView", "A&nzeige automatisch anpassen", 0, false, {}, false},
        {"Action_Trace", "&Trace", 0, false, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), false},
        {"Action_FilterBezahlt", "Bezahlte Aufträge ausblenden", 0, false, {}, false},
        {"Action_ShowDBInfo", "&Info zur Datenbank..", 0, false, {}, false},
        {"Action_ShowProgInfo", "Ü&ber OrvoWin...", 0, false, {}, false},
    };
    return defs;
}

QList<QAction *> CreateMainActions(QObject *owner)
{
    QList<QAction *> actions;
    for (const TMainActionDef &def : MainActionDefs()) {
        // Captions are UTF-8 literals (umlauts), so fromUtf8 is needed rather than fromLatin1.
        auto *action = new QAction(QString::fromUtf8(def.caption), owner);
        action->setObjectName(QLatin1String(def.name));
        // TMainForm::ActionTag reads this property back; actions without it count as tag 0.
        action->setProperty("Tag", def.tag);
        // An empty QKeySequence leaves the action without a shortcut.
        action->setShortcut(def.shortcut);
        action->setCheckable(def.checkable);
        actions << action;
    }
    return actions;
}

void BuildMainMenus(QMenuBar *bar, const QList<QAction *> &actions)
{
    // A name no action carries stands for a separator.
    QMenu *file = bar->addMenu(QStringLiteral("&Datei"));
    addActions(file, actions, {"FilePrintSetup1"});
    QMenu *maintenance = file->addMenu(QStringLiteral("D&ateiplfege"));
    maintenance->setObjectName(QStringLiteral("DateipflegeMenu"));
    addActions(maintenance, actions, {"Action_Backup", "Action_Restore", "Action_Pack"});
    addActions(file, actions, {"-", "FileExit1"});
    addActions(bar->addMenu(QStringLiteral("&Optionen")), actions,
               {"Action_FR3Designer", "Action_PrintLabel", "Action_ImportData", "Action_ShowlogFile", "-",
                "Action_Setup"});
    // Action_ShowlogFile also appears under Optionen; both entries are the same QAction object.
    addActions(bar->addMenu(QStringLiteral("&Ansicht")), actions,
               {"Action_Refresh", "Action_ShowHiddenFields", "Action_ShowlogFile", "Action_1280x1024",
                "Action_1024x768", "Action_SetScrollBars", "Action_OptimizeView", "Action_Trace",
                "Action_FilterBezahlt"});
    addActions(bar->addMenu(QStringLiteral("&Hilfe")), actions, {"Action_ShowDBInfo", "Action_ShowProgInfo"});
}
