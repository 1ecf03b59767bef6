#pragma once
// Before an address is deleted: its contact persons and special prices go with it, but only
// when the user agrees (question 20001). An address without such rows is deleted without the
// question and without a cleanup.

#include <QString>
#include <QStringList>

class QObject;

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {

// The tables whose rows belong to an address by its number.
const QStringList &AdressDetailTabellen();

// The detail tables that hold rows of the address (compared without regard to case).
QStringList TabellenMitZeilen(orvo::db::Database &db, const QString &kundennummer);

enum class AdressLoeschung {
    OhneDetails, // nothing depends on the address: delete it alone
    MitDetails,  // the user agreed: delete the dependent rows with it
    Abgelehnt,   // the user said No: keep everything
};
// Asks 20001 with the two table names separated by a blank when rows depend on the address.
AdressLoeschung FrageAdressLoeschung(orvo::db::Database &db, const QString &kundennummer, QObject *owner = nullptr);

} // namespace orvo::masterdata
