#pragma once
// The actions of the main window and the menus that show them.

#include <QKeySequence>
#include <QList>

class QAction;
class QMenuBar;
class QObject;

struct TMainActionDef
{
    const char *name;
    const char *caption;
    int tag;              // 80: switched by ENABLEACTIONS from the data pages
    bool administrator;   // enabled for administrators only
    QKeySequence shortcut;
    bool checkable;
};

const QList<TMainActionDef> &MainActionDefs();
// One action per definition, owned by owner, named and tagged ("Tag" property).
QList<QAction *> CreateMainActions(QObject *owner);
// "&Datei", "&Optionen", "&Ansicht", "&Hilfe" with the actions found by name in actions.
void BuildMainMenus(QMenuBar *bar, const QList<QAction *> &actions);
