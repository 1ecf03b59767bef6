#pragma once
// The tabs other units add to the master-data window: one frame class per table. A unit
// registers its pair when it is initialised; a second registration of a table (compared
// without regard to case) replaces the class.

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TObBaseFrame;

namespace orvo::db {
class DataSource;
}

// Creates the tab's frame (a record editing frame with its own list) on parent over the table's
// source, which the master-data window opened. nullptr when it cannot.
using TStammdatenTabFactory = std::function<TObBaseFrame *(QWidget *parent, orvo::db::DataSource *source)>;

struct TStammdatenTab
{
    QString tableName;
    TStammdatenTabFactory create;
};

void RegisterStammdatenTab(const QString &tableName, TStammdatenTabFactory factory);
void UnregisterStammdatenTab(const QString &tableName);
// In the order of their first registration.
QList<TStammdatenTab> RegisteredStammdatenTabs();
