/*
 * Applies the address rules to a record's fields. Each hook reads the fields into an Adresse
 * through the kFelder table, runs a rule on that copy and writes back only the fields whose value
 * changed. Reading trims most fields, and the write compares against a fresh read, so fields the
 * rule did not touch are not rewritten. The customer-number counter and the fixed texts come from
 * the master-data service, and both give empty text when there is none.
 */
#include "masterdata/Orvo_AdresseFelder.h"

#include "core/Ob_Strings.h"
#include "masterdata/Orvo_Felder.h"
#include "masterdata/Orvo_Stammdaten.h"

namespace orvo::masterdata {

namespace {

// The address fields as the table spells them, and the struct member each one is.
struct Feld
{
    const char *name;
    QString Adresse::*wert;
};
// Each entry pairs a column name with a pointer to member, so reading and writing both loop over
// this one table. An Adresse member without an entry here is never read from or written to the
// record.
const Feld kFelder[] = {
    {"KundenNummer", &Adresse::kundenNummer}, {"Matchcode", &Adresse::matchcode}, {"Anrede", &Adresse::anrede},
    {"Titel", &Adresse::titel},               {"Vorname", &Adresse::vorname},     {"Name", &Adresse::name},
    {"Namezusatz", &Adresse::namezusatz},     {"Name2", &Adresse::name2},         {"Plz", &Adresse::plz},
    {"Ort", &Adresse::ort},                   {"RechAn", &Adresse::rechAn},       {"BuchhaltKonto", &Adresse::buchhaltKonto},
    {"Sprache", &Adresse::sprache},           {"Zahlungsart", &Adresse::zahlungsart},
};

template<typename Regel>
void MitAdresse(IFelder &felder, Regel regel)
{
    // The rule works on a copy; nothing reaches the record until SchreibeAdresse compares that
    // copy with a fresh read.
    Adresse a = LiesAdresse(felder);
    regel(a);
    SchreibeAdresse(felder, a);
}

} // namespace

QString NaechsteKundennummer()
{
    return Stammdaten() ? Stammdaten()->Read(QStringLiteral("KundenNr"), true, true) : QString();
}

QString Festtext(const QString &schluessel)
{
    return Stammdaten() ? Stammdaten()->Text(schluessel, false) : QString();
}

Adresse LiesAdresse(const IFelder &felder)
{
    Adresse a;
    for (const Feld &f : kFelder)
        a.*f.wert = felder.Wert(QLatin1String(f.name)).toString();
    // The name block keeps its line breaks and inner blanks; the others compare trimmed.
    for (const Feld &f : kFelder)
        if (f.wert != &Adresse::name2 && f.wert != &Adresse::vorname)
            a.*f.wert = (a.*f.wert).trimmed();
    return a;
}

void SchreibeAdresse(IFelder &felder, const Adresse &adresse)
{
    // Because the comparison is against a fresh, trimmed read, a stored value that differs from
    // the result only by outer blanks is not rewritten.
    const Adresse vorher = LiesAdresse(felder);
    for (const Feld &f : kFelder)
        if (adresse.*f.wert != vorher.*f.wert)
            felder.Setze(QLatin1String(f.name), adresse.*f.wert);
}

void AdresseAktualisieren(IFelder &felder, bool import, const TNummernQuelle &naechsteNummer)
{
    MitAdresse(felder, [&](Adresse &a) {
        AktualisiereAdresse(a, naechsteNummer);
        if (import)
            ImportNormalisieren(a);
    });
}

void AdresseEinfuegen(IFelder &felder)
{
    MitAdresse(felder, [](Adresse &a) {
        if (a.plz.isEmpty())
            a.plz = PlzAusOrt(a.ort);
        SetzeNamensblock(a);
    });
}

void AdresseBearbeiten(IFelder &felder)
{
    MitAdresse(felder, [](Adresse &a) { SetzeNamensblock(a); });
}

void AdresseSpeichern(IFelder &felder)
{
    MitAdresse(felder, [](Adresse &a) { VorDemSpeichern(a); });
}

bool AdresseFeldVerlassen(IFelder &felder, const QString &feld, const QString &setname2, const TTextQuelle &festtext)
{
    if (SameText(feld, QStringLiteral("LandesCode"))) {
        const QString code = felder.Text(feld);
        // An empty code, or a missing text source, sets Land to empty text. False means Land
        // already held that text and nothing was written.
        const QString land = code.isEmpty() || !festtext ? QString() : festtext(QStringLiteral("Land-") + code);
        if (felder.Text(QStringLiteral("Land")) == land)
            return false;
        felder.Setze(QStringLiteral("Land"), land);
        return true;
    }
    if (!LeertName2(feld, setname2))
        return false;
    const Adresse vorher = LiesAdresse(felder);
    Adresse a = vorher;
    // Name2 is cleared before the rule runs so the block is composed again. When Name is empty the
    // rule does nothing, and Name2 is written back empty.
    a.name2.clear();
    SetzeNamensblock(a);
    SchreibeAdresse(felder, a);
    return a.name2 != vorher.name2 || a.matchcode != vorher.matchcode;
}

void AnsprechpartnerImportieren(IFelder &felder)
{
    const QString nummer = felder.Text(QStringLiteral("KundenNummer"));
    if (nummer.isEmpty())
        return; // no address: nothing to pad into one
    felder.Setze(QStringLiteral("KundenNummer"), ImportKundennummerAnsprechpartner(nummer));
}

void SonderpreisVomStamm(IFelder &zeile, const IFelder &stamm)
{
    const QVariant name = stamm.Wert(QStringLiteral("Name"));
    // An invalid Name on the master record leaves the row's Name untouched; a valid one is copied
    // trimmed.
    if (name.isValid())
        zeile.Setze(QStringLiteral("Name"), name.toString().trimmed());
}

} // namespace orvo::masterdata
