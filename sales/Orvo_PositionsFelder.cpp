/*
 * Maps between a position record and the Position and PositionsBuchung structures. LiesPosition
 * and LiesBuchung read the current record, and a second LiesBuchung reads the values recorded at
 * edit begin. Both LiesBuchung variants share one builder, so old and new booking values come from
 * the same field list. SchreibePosition writes back only the fields that pricing and the order
 * takeover set, and each only when its value differs.
 */
#include "sales/Orvo_PositionsFelder.h"

#include "core/Ob_Strings.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_RecordData.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <functional>

namespace orvo::sales {

namespace {

// Takes field accessors so that a data set and recorded old values fill the same fields.
PositionsBuchung Buchung(const std::function<QString(const char *)> &text, const std::function<double(const char *)> &zahl,
                         bool offerte)
{
    PositionsBuchung b;
    b.artikelNummer = text("ArtikelNummer");
    b.auftragNummer = text("AuftragNummer");
    b.einheit = text("Einheit");
    b.buchung = text("Buchung");
    b.kundenNummer = text("KundenNummer");
    b.kundenName = text("KundenName");
    b.menge = zahl("Menge");
    b.gewicht = zahl("Gewicht");
    b.rueckstand = zahl("Rueckstand");
    b.offerte = offerte;
    return b;
}

void Setze(orvo::db::DataSet *d, const char *feld, const QString &text)
{
    const QString name = QLatin1String(feld);
    orvo::db::Field *f = d->findField(name);
    // A missing field is skipped, and text is written only when it differs from the field's
    // current text.
    if (f && f->asString() != text)
        SetFieldValue(f, name, text);
}

void Setze(orvo::db::DataSet *d, const char *feld, double wert)
{
    orvo::db::Field *f = d->findField(QLatin1String(feld));
    // A null field is set regardless of what it reads as; otherwise only a different value is
    // written.
    if (f && (f->isNull() || f->asFloat() != wert))
        f->setValue(wert);
}

void Setze(orvo::db::DataSet *d, const char *feld, bool wert)
{
    orvo::db::Field *f = d->findField(QLatin1String(feld));
    // Same rule for flags: a null field is set, and an equal value is not written again.
    if (f && (f->isNull() || f->asBoolean() != wert))
        f->setValue(wert);
}

} // namespace

Position LiesPosition(const orvo::db::DataSet *d)
{
    // Every field that the pricing and the booking read is taken from the current record.
    auto text = [d](const char *feld) { return GetFieldText(d, QLatin1String(feld)); };
    auto zahl = [d](const char *feld) { return GetFieldFloat(d, QLatin1String(feld)); };
    auto flag = [d](const char *feld) { return GetFieldBoolean(d, QLatin1String(feld)); };
    Position p;
    p.artikelNummer = text("ArtikelNummer");
    p.artikelNummer2 = text("ArtikelNummer2");
    p.einheit = text("Einheit");
    p.warengruppe = text("Warengruppe");
    p.preisgruppe = text("Preisgruppe");
    p.rabattGruppe = text("RabattGruppe");
    p.berechnen = text("Berechnen");
    p.kundenNummer = text("KundenNummer");
    p.kundenName = text("KundenName");
    p.buchung = text("Buchung");
    p.menge = zahl("Menge");
    p.rueckstand = zahl("Rueckstand");
    p.gewicht = zahl("Gewicht");
    p.einzelpreis = zahl("EinzelPreis");
    p.rabatt = zahl("Rabatt");
    p.gesamtpreis = zahl("Gesamtpreis");
    p.matEK = zahl("MatEK");
    p.matEKErloes = zahl("MatEK_Erloes");
    p.steuersatz = zahl("SteuerSatz");
    p.sonderpreis = flag("Sonderpreis");
    p.staffelPreis = flag("StaffelPreis");
    p.originalWare = flag("OriginalWare");
    p.offerte = flag("Offerte");
    return p;
}

PositionsBuchung LiesBuchung(const orvo::db::DataSet *d)
{
    return Buchung([d](const char *feld) { return GetFieldText(d, QLatin1String(feld)); },
                   [d](const char *feld) { return GetFieldFloat(d, QLatin1String(feld)); },
                   GetFieldBoolean(d, QStringLiteral("Offerte")));
}

PositionsBuchung LiesBuchung(const TDBRecordData &vorher)
{
    // Text from the recorded old values is trimmed here before it is compared with the current
    // values.
    return Buchung([&vorher](const char *feld) { return vorher.AsText(QLatin1String(feld)).trimmed(); },
                   [&vorher](const char *feld) { return vorher.AsFloat(QLatin1String(feld)); },
                   vorher.AsBoolean(QStringLiteral("Offerte")));
}

// Article numbers, unit, quantity, backorder and Berechnen are read but never written back,
// because the pricing does not change them.
void SchreibePosition(orvo::db::DataSet *d, const Position &p)
{
    Setze(d, "ArtikelNummer2", p.artikelNummer2);
    Setze(d, "Preisgruppe", p.preisgruppe);
    Setze(d, "KundenNummer", p.kundenNummer);
    Setze(d, "KundenName", p.kundenName);
    Setze(d, "Gewicht", p.gewicht);
    Setze(d, "EinzelPreis", p.einzelpreis);
    Setze(d, "Rabatt", p.rabatt);
    Setze(d, "Gesamtpreis", p.gesamtpreis);
    Setze(d, "MatEK_Erloes", p.matEKErloes);
    Setze(d, "Sonderpreis", p.sonderpreis);
    Setze(d, "Offerte", p.offerte);
}

} // namespace orvo::sales
