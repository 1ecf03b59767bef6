#pragma once
// The tabs other units bring to the master-data window: one frame factory per table name. A
// second registration under the same table name (compared without regard to case) replaces
// the first; the window creates the tabs in registration order.

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TObBaseFrame;

// nullptr when the tab cannot open (its table is missing): the tab is left out.
using TStammdatenTabFactory = std::function<TObBaseFrame *(QWidget *parent)>;

struct TStammdatenTab
{
    QString tableName;
    TStammdatenTabFactory factory;
};

void RegisterStammdatenTab(const QString &tableName, TStammdatenTabFactory factory);
void ClearStammdatenTabs();
const QList<TStammdatenTab> &StammdatenTabs();
