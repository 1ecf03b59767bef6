/*
 * Builds the table definitions and sample rows that the dataset and report tests share. KundenDef
 * and PositionenDef each return a fresh TableDef, which a test passes to createTable before
 * opening a Table under the same name. AddKunde then appends and posts one customer row, and
 * Column reads one field back across all records.
 */
#pragma once
// Small tables for the dataset tests.

#include "platform/dataset/Database.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

namespace orvo::test {

inline orvo::db::TableDef KundenDef()
{
    using orvo::db::FieldKind;
    orvo::db::TableDef def;
    def.name = QStringLiteral("Kunden-Liste");
    // Only the id and the three customer text fields set width and the fourth value; the other
    // entries leave both at their defaults.
    def.fields = {{orvo::db::kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("Kundennummer"), FieldKind::Text, 10, true},
                  {QStringLiteral("Name"), FieldKind::Text, 40, true},
                  {QStringLiteral("Ort"), FieldKind::Text, 30, true},
                  {QStringLiteral("Aktiv"), FieldKind::Boolean},
                  {QStringLiteral("Betrag"), FieldKind::Float},
                  {QStringLiteral("Datum"), FieldKind::Date},
                  {QStringLiteral("Anzahl"), FieldKind::Integer},
                  {QStringLiteral("Bemerkung"), FieldKind::Memo}};
    // The index is named KundenNummer while its field is Kundennummer; tests set the index by the
    // first spelling and locate by the second.
    def.indexes = {{QStringLiteral("KundenNummer"), {QStringLiteral("Kundennummer")}, true},
                   {QStringLiteral("Name"), {QStringLiteral("Name")}, false},
                   {QStringLiteral("NameOrt"), {QStringLiteral("Name"), QStringLiteral("Ort")}, false}};
    return def;
}

inline orvo::db::TableDef PositionenDef()
{
    using orvo::db::FieldKind;
    orvo::db::TableDef def;
    def.name = QStringLiteral("Positionen");
    def.fields = {{orvo::db::kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("KundenNummer"), FieldKind::Text, 10, true},
                  {QStringLiteral("Artikel"), FieldKind::Text, 20},
                  {QStringLiteral("Menge"), FieldKind::Float}};
    // The third value is false here, and the tests give one customer number several position rows.
    def.indexes = {{QStringLiteral("KundenNummer"), {QStringLiteral("KundenNummer")}, false}};
    return def;
}

inline void AddKunde(orvo::db::Table &t, const QString &nr, const QString &name, const QString &ort = QStringLiteral("Bern"),
                     bool aktiv = true, double betrag = 0)
{
    // Datum, Anzahl and Bemerkung are not set, so they keep whatever append gives them.
    t.append();
    t.fieldByName(QStringLiteral("Kundennummer")).setValue(nr);
    t.fieldByName(QStringLiteral("Name")).setValue(name);
    t.fieldByName(QStringLiteral("Ort")).setValue(ort);
    t.fieldByName(QStringLiteral("Aktiv")).setValue(aktiv);
    t.fieldByName(QStringLiteral("Betrag")).setValue(betrag);
    t.post();
}

// Values of one field from the first to the last record.
inline QStringList Column(orvo::db::DataSet &ds, const QString &field)
{
    QStringList out;
    // The walk leaves the dataset at eof, so callers must reposition before reading a current row;
    // an empty dataset yields an empty list.
    ds.first();
    while (!ds.eof()) {
        out.append(ds.fieldByName(field).asString());
        ds.next();
    }
    return out;
}

} // namespace orvo::test
