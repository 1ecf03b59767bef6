#pragma once
// The master-data service ("Stammdaten"), created at start: values of the master-data list by
// key, the running counters (next customer number, next order number, EAN), the fixed texts,
// and the order of the master-data window's tabs. A counter is read and advanced in one write
// transaction, so two stations never receive the same number. The master-data window registers
// under the same name after it and gets the commands the service does not know.

#include "core/Ob_BaseDatamodul.h"

#include <QStringList>
#include <memory>

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {
class DbZugriff;
}

class TOrvo_Stammdaten : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOrvo_Stammdaten(orvo::db::Database &database, QObject *parent = nullptr);
    ~TOrvo_Stammdaten() override;

    // The trimmed value of the key. increment: the caller gets the value and the row keeps the
    // next one; a value without a number is advanced first, so an empty counter hands out "1".
    // A missing key with create: warning 2024, the key is created empty (and a counter then
    // hands out its first number). Errors: message 2008 and an empty result.
    QString Read(const QString &key, bool increment, bool create);
    // The value as a decimal number, 0 when empty or no number; the key is not created.
    double ReadNumber(const QString &key, bool *found = nullptr);
    // Info (info) or Bezeichnung of the fixed text; empty when there is none.
    QString Text(const QString &key, bool info);

    // The captions of the master-data window's tabs (the window sets its own; without one the
    // tabs the window has by default).
    void SetTabs(const QStringList &tabs) { m_tabs = tabs; }

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

signals:
    // SETSTAMMDATTABORDER: the tabs in their order.
    void tabReihenfolge(const QStringList &tabs);

private:
    QString setzeTabReihenfolge();
    // The rows of the master-data list by key, worked out on the first read.
    const orvo::masterdata::DbZugriff &zugriff();

    orvo::db::Database &m_db;
    std::unique_ptr<orvo::masterdata::DbZugriff> m_zugriff;
    QStringList m_tabs;
};

// The master-data service of the process, or none (then every look-up is empty or 0).
TOrvo_Stammdaten *Stammdaten();
