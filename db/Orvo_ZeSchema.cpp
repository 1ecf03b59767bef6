/*
 * Declares in code the fields, indexes, orderings and master links of the nineteen application
 * tables, and applies them to a database. Each per-table function chains calls on a TableBuilder,
 * which adds fields by kind and marks index and stamped fields. Declare then wraps the finished
 * TableDef, together with the component, data source and link settings, into a ZeTable.
 * BuildTables runs once, on the first ZeTables call. The resulting list backs FindZeTable and the
 * two functions that create missing tables and add missing columns through the Database.
 */
#include "db/Orvo_ZeSchema.h"

#include "platform/dataset/Database.h"

namespace orvo::schema {

using orvo::db::FieldDef;
using orvo::db::FieldKind;
using orvo::db::IndexDef;
using orvo::db::TableDef;

namespace {

// Collects fields kind by kind; a name declared twice (in any case) keeps its first kind.
class TableBuilder
{
public:
    explicit TableBuilder(const QString &name)
    {
        m_def.name = name;
        // The dataset id is added first, as AutoInc, so every table begins with it and a later
        // field of the same name is skipped by add.
        add({orvo::db::kDatasetId}, FieldKind::AutoInc, 0);
    }

    // The kind helpers differ only in FieldKind and size. Size is 0 for every kind but Text, where
    // text defaults to 40 and other to 60 characters.
    TableBuilder &yesNo(const QStringList &names) { return add(names, FieldKind::Boolean, 0); }
    TableBuilder &memo(const QStringList &names) { return add(names, FieldKind::Memo, 0); }
    TableBuilder &number(const QStringList &names) { return add(names, FieldKind::Float, 0); }
    TableBuilder &integer(const QStringList &names) { return add(names, FieldKind::Integer, 0); }
    TableBuilder &date(const QStringList &names) { return add(names, FieldKind::Date, 0); }
    TableBuilder &dateTime(const QStringList &names) { return add(names, FieldKind::DateTime, 0); }
    // Filled with the local date and time by the table when an insert leaves it out.
    TableBuilder &stamped(const QStringList &names)
    {
        // Marking runs over every field whose name matches, ignoring case. A name declared earlier
        // under another kind therefore keeps that kind but still gets the stamped flag.
        add(names, FieldKind::DateTime, 0);
        for (const QString &n : names)
            for (FieldDef &def : m_def.fields)
                if (def.name.compare(n, Qt::CaseInsensitive) == 0)
                    def.stamped = true;
        return *this;
    }
    TableBuilder &text(const QStringList &names, int size = 40) { return add(names, FieldKind::Text, size); }
    // "other" fields: shown in masked edits and read as text by the program.
    TableBuilder &other(const QStringList &names, int size = 60) { return add(names, FieldKind::Text, size); }

    // Key fields are never NULL: the cursor orders and compares them as plain values.
    TableBuilder &index(const QString &name, const QStringList &fields, bool unique = false)
    {
        // Only fields already added are marked notNull, so each table calls index after declaring
        // the fields it names. Index names and field lists are stored as passed, e.g. the
        // KundenNummer index over Kundennummer in Sonderpreisliste.
        for (const QString &f : fields)
            for (FieldDef &def : m_def.fields)
                if (def.name.compare(f, Qt::CaseInsensitive) == 0)
                    def.notNull = true;
        m_def.indexes.append(IndexDef{name, fields, unique});
        return *this;
    }

    // Returns a copy, so the builder stays usable; Declare calls it once per table.
    TableDef build() const { return m_def; }

private:
    TableBuilder &add(const QStringList &names, FieldKind kind, int size)
    {
        // The fourth FieldDef value is true only for the AutoInc id field. A name already present
        // is skipped, so the first declaration's size wins as well as its kind.
        for (const QString &n : names)
            if (!m_def.field(n))
                m_def.fields.append(FieldDef{n, kind, size, kind == FieldKind::AutoInc});
        return *this;
    }

    TableDef m_def;
};

// The parameter order differs from ZeTable's members: enabled comes last here but third in the
// struct, so only Preisgruppen, which passes false, spells out every argument. Empty arguments
// leave an ordering or link unset; Festtexte, for example, orders by the Schluessel index and has
// no master.
ZeTable Declare(const QString &component, const QString &dataSource, const TableBuilder &b, const QString &indexName = {},
                const QString &indexFieldNames = {}, const QString &masterSource = {}, const QString &masterFields = {},
                bool enabled = true)
{
    return ZeTable{component, dataSource, enabled, indexName, indexFieldNames, masterSource, masterFields, b.build()};
}

TableBuilder Adressen()
{
    // Kundennummer, at 20 characters, is the unique key that Ansprechpartner and Sonderpreisliste
    // link to through DS_Adressen.
    TableBuilder b(QStringLiteral("Adressen"));
    b.other({"Kundennummer"}, 20)
        .yesNo({"Mahnsperre", "KeineMwst", "Skonto", "Hauptlager", "Postfachaddresse", "Auswahl1", "Auswahl2", "Auswahl3",
                "Liefersperre", "Inaktiv", "InfoKunde", "ShopNeuKunde", "ShopKunde"})
        .memo({"Name2", "Bemerkung"})
        .text({"Sprache"}, 20)
        .date({"AngelegtAm", "LetzteAenderung"})
        .dateTime({"ShopAnmeldung", "ShopUpdateImport"})
        .integer({"Zahlziel", "SkontoZahlziel"})
        .other({"Matchcode", "Anrede", "Titel", "Vorname", "Name", "Strasse", "Plz", "Ort", "Land", "LandesCode", "Telefon",
                "Telefon2", "Handy", "Fax", "E_Mail", "Internet", "Postfach", "Postfach_Plz", "Postfach_Ort", "Reserve1",
                "Reserve2", "LiefKundenNummer", "RechAn", "Zahlungsart", "Preisgruppe", "KundenGruppe", "Waehrung",
                "BuchhaltKonto", "Bankname", "Bankleitzahl", "Kontonr", "IBAN", "BIC", "ShopKundenNr", "Namezusatz",
                "BuchhaltGegenKonto"})
        .index("KundenNummer", {"Kundennummer"}, true)
        .index("Name", {"Name"});
    return b;
}

TableBuilder Ansprechpartner()
{
    TableBuilder b(QStringLiteral("Ansprechpartner"));
    b.other({"KundenNummer"}, 20)
        .memo({"Bemerkung"})
        .date({"Angelegtam"})
        .other({"Name", "Funktion", "Abteilung", "Telefon", "Handy", "Fax", "E_Mail"})
        .index("KundenNummer", {"KundenNummer"});
    return b;
}

TableBuilder Sonderpreisliste()
{
    TableBuilder b(QStringLiteral("Sonderpreisliste"));
    b.other({"Kundennummer"}, 20)
        .number({"Sonderpreis"})
        .memo({"Beschreibung", "Bemerkungen"})
        .other({"Name", "ArtikelNummer", "KundenArtikelNummer", "Bezeichnung"})
        .index("KundenNummer", {"Kundennummer"})
        .index("ArtikelNummer", {"ArtikelNummer"})
        .index("ArtikelNummer;KundenNummer", {"ArtikelNummer", "Kundennummer"});
    return b;
}

TableBuilder Festtexte()
{
    TableBuilder b(QStringLiteral("Festtexte"));
    b.other({"Schluessel"}, 40)
        .text({"Textgruppe", "Textgruppe2"})
        .other({"Bezeichnung", "ZusatzText", "Info"}, 250)
        .index("Schluessel", {"Schluessel"}, true);
    return b;
}

TableBuilder Stammdaten()
{
    TableBuilder b(QStringLiteral("Stammdaten"));
    b.other({"Schluessel"}, 40).other({"Wert", "Beschreibung", "Gruppe"}, 250).index("Schluessel", {"Schluessel"}, true);
    return b;
}

TableBuilder Postleitzahlen()
{
    TableBuilder b(QStringLiteral("Postleitzahlen"));
    b.other({"Postleitzahl"}, 10)
        .other({"Ort", "Strasse"})
        .other({"HausNrVon", "HausNrBis"}, 10)
        .index("Postleitzahl", {"Postleitzahl"})
        .index("Ort", {"Ort"});
    return b;
}

TableBuilder Lager()
{
    TableBuilder b(QStringLiteral("Lager"));
    // Artikelnummer is the unique key that LagerLieferschein, both movement tables and LagerAbruf
    // link to through DS_Lager.
    b.other({"Artikelnummer"}, 20)
        .yesNo({"Bestandsfuehrung", "Bestellvorschlag", "ShopArtikel", "neuerShopArtikel", "Auswahl1", "Auswahl2", "Auswahl3",
                "Teemischung", "Staffelpreis", "Bio", "InventurArtikel", "Lagerstatistik", "Inaktiv", "GewichtSperren",
                "KeinVersand"})
        .number({"Bestandmenge", "BestandMengeGesamt", "Bestellmenge", "Bestellgewicht", "EndpreisShop", "EinkaufspreisOhne",
                 "ListenpreisMitMwst", "Mwst", "Gewicht", "KontraktRest", "VersandGewicht", "Warenwert", "MaxBestand",
                 "EinkaufspreisMitMwst", "ListenPreisOhneMwst"})
        .integer({"Haltbarkeit", "Lieferzeit", "DateiAnhaenge"})
        .memo({"Kurzbeschreibung", "LiefInfo", "Reserve2", "Reserve3", "Teeinfo_D", "Geschmack_D", "KategorieInfo_D",
               "Lagerung_D", "TeeInfo_F", "Geschmack_F", "KategorieInfo_F", "Lagerung_F", "TeeInfo_E", "Geschmack_E",
               "KategorieInfo_E", "Lagerung_E", "MischteeInfo"})
        .date({"Bestelldatum", "Liefertermin", "AngelegtDatum", "LetzteBewegung", "InventurDatum", "LetzterZugang",
               "LetztePreisAenderung"})
        // "unbegrenzt" and harvest seasons ("Frühling 2024") are kept as written.
        .other({"Verfalldatum", "ErnteDatum", "DatumErnteVK"}, 40)
        .other({"Zubereitung"}, 120)
        .other({"AutoArtikelNr", "Bezeichnung_D", "Warengruppe", "Kategorie", "Status", "LagerStatus", "Lagerplatz", "Einheit",
                "Bestandeinheit", "Lagerpack", "BestellEinheit", "Preisstaffel", "Kontrakteinheit", "EANCode", "Verpackung",
                "VerpackungShop", "Ziehzeit", "Temperatur", "ZubereitungMenge", "Einteilung", "Herkunft", "HoeheUeber0",
                "Teepflanzenvarietaet", "GruppeVarietaet", "Grundtees", "GoogleLink", "Reserve1", "Reserve4", "Reserve5"});
    // Current supplier (no number) and the five supplier slots.
    for (const QString &slot : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5")}) {
        // The empty slot yields the unnumbered supplier fields. Where such a name was already
        // declared above, as Lagerpack, Bio, Bestandmenge, Lieferzeit and EinkaufspreisOhne were,
        // add skips it and the earlier kind and size remain. Slots 1 to 5 give LagerPack1 to
        // LagerPack5 and so on.
        b.other({"Lieferant" + slot, "LieferKundennummer" + slot, "LIArtikelnummer" + slot, "MengenEinheit" + slot,
                 "KontraktNr" + slot, "Preiseinheit" + slot, "LagerPack" + slot})
            .other({"DatumErnte" + slot}, 40)
            .text({"Waehrung" + slot}, 3)
            .number({"Einstandspreisohne" + slot, "Zuschlag" + slot, "ZuschlagProzent" + slot, "Zuschlag2Prozent" + slot,
                     "Einkaufspreisohne" + slot, "BestandMenge" + slot})
            .integer({"Lieferzeit" + slot})
            .date({"Ankunft" + slot})
            .yesNo({"Bio" + slot});
        // Only numbered slots get an active flag, a ZuschlagA value and their own LiefInfo memo;
        // the unnumbered LiefInfo memo is declared above.
        if (!slot.isEmpty())
            b.yesNo({"Liefaktiv" + slot}).number({"ZuschlagA" + slot}).memo({"LiefInfo" + slot});
    }
    // Artikelnummer and Bezeichnung_D are both present by now, so both become notNull.
    b.index("ArtikelNummer", {"Artikelnummer"}, true).index("Bezeichnung", {"Bezeichnung_D"});
    return b;
}

TableBuilder LagerLieferschein()
{
    TableBuilder b(QStringLiteral("LagerLieferschein"));
    b.other({"ArtikelNummer"}, 20)
        .number({"Bestellmenge", "Bestellgewicht", "Liefermenge", "Liefergewicht", "EKPreisOhne", "KontraktGewicht",
                 "Restgewicht", "Bestellwert", "KontraktGesamtGewicht", "Gesamtgewicht", "AbrufGewicht"})
        .integer({"KontraktMenge", "Restmenge", "AbrufMenge"})
        .yesNo({"Direktlieferung", "Kontrakt"})
        .memo({"Bemerkung", "Abrufliste"})
        .date({"Bestelldatum", "Lieferscheindatum", "Kontraktdatum"})
        .other({"DatumErnte"}, 40)
        .other({"ArtikelNummer2", "Bezeichnung", "AuftragRef", "Status", "Bearbeiter", "Bestellref", "Bestelleinheit",
                "KundenNummer", "Li_Name", "Li_BestellNr", "Li_Index", "LieferscheinNr", "LieferRechNr", "KontraktNr"})
        .index("ArtikelNummer", {"ArtikelNummer"});
    return b;
}

TableBuilder LagerAbruf()
{
    TableBuilder b(QStringLiteral("LagerAbruf"));
    b.other({"ArtikelNummer"}, 20)
        .number({"Bestellmenge", "Bestellgewicht", "Liefermenge", "Liefergewicht", "EKPreisOhne", "Gesamtgewicht", "RestGewicht",
                 "Bestellwert"})
        .integer({"Abrufmenge", "RestMenge"})
        .yesNo({"Direktlieferung", "Kontrakt"})
        .memo({"Bemerkung"})
        .date({"Bestelldatum", "Lieferscheindatum"})
        .other({"DatumErnte"}, 40)
        .other({"ArtikelNummer2", "Bezeichnung", "AuftragRef", "Status", "Bearbeiter", "Bestellref", "Bestelleinheit",
                "KundenNummer", "Li_Name", "Li_BestellNr", "Li_Index", "LagerPack", "LieferscheinNr", "LieferRechNr"})
        .index("ArtikelNummer", {"ArtikelNummer"});
    return b;
}

TableBuilder Bewegung(const QString &name)
{
    // Both movement tables are built by this one function and differ only in table name, so a
    // field added here reaches both.
    TableBuilder b(name);
    b.other({"ArtikelNummer"}, 20)
        .other({"AuftragNummer"}, 80) // a receipt's delivery reference + "/Zugang"
        .number({"Menge", "BestandMengeGesamt"})
        .yesNo({"BestandsFuehrung"})
        .other({"DatumErnte"}, 40)
        .stamped({"Datum"})
        .other({"Bearbeiter", "Einheit", "Lieferant"})
        .other({"Bemerkung"}, 250)
        .index("ArtikelNummer", {"ArtikelNummer"})
        .index("ArtikelNummer;AuftragNummer", {"ArtikelNummer", "AuftragNummer"})
        .index("AuftragNummer", {"AuftragNummer"});
    return b;
}

TableBuilder Preisgruppen()
{
    TableBuilder b(QStringLiteral("Preisgruppen"));
    b.other({"Preisgruppe"}, 20)
        .other({"Bezeichnung"})
        .number({"Maximalrabatt"})
        .date({"AngelegtAm", "GeaendertAm"})
        .index("Preisgruppe", {"Preisgruppe"}, true);
    return b;
}

TableBuilder Preisstaffel()
{
    TableBuilder b(QStringLiteral("Preisstaffel"));
    b.other({"Preisstaffel"}, 20).other({"Beschreibung"}).date({"AngelegtAm", "GeaendertAm"}).text({"Preisgruppe"}, 20);
    // Seven numbered tiers, each adding six fields: for n = 1 these are Gewicht1Von, Gewicht1Bis,
    // Rabatt1, Einheit1 of 10 characters, Aktiv1 and Mengenstaffel1. The tiers run up to
    // Mengenstaffel7, 42 fields in all.
    for (int n = 1; n <= 7; ++n) {
        const QString s = QString::number(n);
        b.number({"Gewicht" + s + "Von", "Gewicht" + s + "Bis", "Rabatt" + s})
            .text({"Einheit" + s}, 10)
            .yesNo({"Aktiv" + s, "Mengenstaffel" + s});
    }
    b.index("Preisstaffel", {"Preisstaffel"}, true);
    return b;
}

TableBuilder Verkauf()
{
    TableBuilder b(QStringLiteral("Verkauf"));
    // AuftragNummer is the unique key that Verkauf-Artikel and both history tables link to through
    // DS_Verkauf.
    b.other({"AuftragNummer"}, 20)
        .yesNo({"RechnungKeineMwst", "Hauptlager", "Skonto", "RechnungIstPostf", "InfoKunde", "Offerte", "Liefersperre",
                "ShopUpdate", "ShopAuftrag", "ShopNeuAuftrag", "ShopFreigabe"})
        .number({"Material", "Material2", "Netto", "Brutto", "Versand", "MwstSatz", "MwstSatz2", "SkontoBetrag", "SkontoProzent",
                 "MwstBetrag", "MwstBetrag2", "Rohertrag", "Anzahlung", "RabattET", "RabattETProzent", "SonstigeKosten"})
        .date({"DatumEingang", "AusgangDatum", "VersandDatum", "Lieferscheindatum", "PackzettelDatum", "RechDatum",
               "anBuchhaltungAm", "Statusdatum", "BezahltAm"})
        .dateTime({"ShopImportDatum"})
        .text({"RechnungSprache"}, 20)
        .text({"RepStatus"}, 20)
        .memo({"RechnungName2", "LieferName2", "AuftragName2", "InfoIntern", "InfoVersand", "ShopData"})
        .integer({"Zahlziel", "SkontoZahlziel"})
        .other({"Belegart", "Bearbeiter", "KundenAuftragNr", "Preisgruppe", "Zahlart", "Zahlstatus", "AusgangsArt",
                "EingangsArt", "VersandMit", "Versandbeleg", "LieferscheinNr", "RechnungNr", "RechnungNr2", "anBuchhaltung",
                "AnzahlRechNr", "BezahlArt", "ZAHLSTATUS2", "ShopKundenNr"})
        .other({"AuftragKundenNr", "AuftragName", "AuftragStrasse", "AuftragPlz", "AuftragOrt", "AuftragTelefon", "AuftragEMail"})
        .other({"KundenNummer", "RechnungName", "RechnungStrasse", "RechnungPlz", "RechnungOrt", "RechnungTelefon", "RechnungFax",
                "RechnungEmail", "RechnungPostfach", "RechnungPostfPlz", "RechnungPostfOrt"})
        .other({"LieferKundenNr", "LieferName", "LieferStrasse", "LieferPlz", "LieferOrt", "LieferTelefon", "LieferFax",
                "LieferEMail", "LieferPostfach", "LieferPostfPlz", "LieferPostfOrt"})
        .other({"ShopOrderId", "ShopTrackingNumber"})
        .index("AuftragNummer", {"AuftragNummer"}, true)
        .index("KundenNummer", {"KundenNummer"})
        .index("RechnungNr", {"RechnungNr"})
        .index("RechnungNr2", {"RechnungNr2"})
        .index("KundenAuftragNr", {"KundenAuftragNr"});
    return b;
}

TableBuilder VerkaufArtikel()
{
    // The table name carries a hyphen and differs from its component VerkaufMaterial; lookups by
    // table name must use Verkauf-Artikel.
    TableBuilder b(QStringLiteral("Verkauf-Artikel"));
    b.other({"AuftragNummer"}, 20)
        .number({"Menge", "EinzelPreis", "Gewicht", "Rueckstand", "MatEK", "Steuersatz", "Gesamtpreis", "Stammpreis", "Rabatt",
                 "MatEK_Erloes"})
        .yesNo({"OriginalWare", "Staffelpreis", "Sonderpreis", "GewichtSperren", "auswahl1", "Offerte"})
        .memo({"Beschreibung", "Info"})
        .other({"Posnummer"}, 10) // "010"
        .date({"Buchdatum", "DruckDatum", "AngelegtAm", "GeaendertAm"})
        .other({"Artikelnummer", "ArtikelNummer2", "Bezeichnung", "Einheit", "Warengruppe", "Buchung", "Druck",
                "Berechnen", "Rabattgruppe", "Preisgruppe", "KundenNummer", "Kundenname", "Bearbeiter", "Reserve1"})
        .index("AuftragNummer", {"AuftragNummer"})
        .index("ArtikelNummer", {"Artikelnummer"})
        .index("KundenNummer", {"KundenNummer"});
    return b;
}

TableBuilder VerkaufHistorie(const QString &name)
{
    // Shared by Verkauf-Status and Verkauf-DruckStatus, which differ only in table name.
    TableBuilder b(name);
    b.other({"AuftragNummer"}, 20)
        .other({"Status", "Bearbeiter"})
        .memo({"Bemerkung"})
        .stamped({"Datum"})
        .index("AuftragNummer", {"AuftragNummer"});
    return b;
}

TableBuilder OPListe()
{
    TableBuilder b(QStringLiteral("OPListe"));
    b.other({"RechnungNr"}, 20)
        .number({"Brutto", "SkontoBetrag", "SkontoProzent", "Restbetrag", "Netto", "MwstSatz", "Mwstbetrag"})
        .integer({"Zahlziel", "Mahnstufe"})
        .date({"SkontoZahlziel", "RechnungDatum", "BezahltDatum", "ImportDatum", "Mahndatum1", "Mahndatum2", "Mahndatum3"})
        .yesNo({"Importverbucht", "Mahnsperre", "Auswahl1", "Auswahl2", "Auswahl3", "Auswahl4", "Auswahl5"})
        .memo({"Zahlbetrag", "RechnungName2", "InfoIntern", "Bemerkung"})
        .text({"Sprache"}, 20)
        .other({"AuftragNummer"}, 20)
        .other({"BelegArt", "ZahlStatus", "ImportDatei", "RechnungKundenNr", "RechnungName", "RechnungStrasse", "RechnungOrt",
                "Preisgruppe", "Zahlart", "Konto", "GegenKonto"})
        .index("RechnungNr", {"RechnungNr"})
        .index("AuftragNummer", {"AuftragNummer"});
    return b;
}

TableBuilder EMailHistory()
{
    TableBuilder b(QStringLiteral("EMailHistory"));
    // AuftragNummer and Kundennummer are declared together, both at 20 characters.
    b.other({"AuftragNummer", "Kundennummer"}, 20)
        .yesNo({"Gesendet"})
        .stamped({"Datum"}) // when it was sent
        .other({"Absender", "Empfaenger", "CC", "BCC", "Bearbeiter"}, 250)
        .other({"Betreff"}, 250)
        .memo({"Text", "BemerkungIntern"})
        .index("AuftragNummer", {"AuftragNummer"});
    return b;
}

QList<ZeTable> BuildTables()
{
    // Shorthand for the three master data sources that detail tables link to.
    const QString adr = QStringLiteral("DS_Adressen"), lager = QStringLiteral("DS_Lager"), vk = QStringLiteral("DS_Verkauf");
    // The list order is the order in which CreateMissingTables creates tables and AddMissingFields
    // reports added fields.
    return {
        Declare("Adressen", "DS_Adressen", Adressen(), {}, "Name", {}, "Kundennummer"),
        Declare("Ansprechpartner", "DS_Ansprechpartner", Ansprechpartner(), "KundenNummer", {}, adr, "KundenNummer"),
        Declare("Sonderpreisliste", "DS_Sonderpreisliste", Sonderpreisliste(), {}, {}, adr, "Kundennummer"),
        Declare("Festtexte", "DS_Festexte", Festtexte(), "Schluessel"),
        Declare("Stammdaten", "DS_Stammdaten", Stammdaten(), "Schluessel"),
        Declare("Postleitzahl", "DS_Postleitzahl", Postleitzahlen()),
        Declare("Lager", "DS_Lager", Lager(), {}, "Artikelnummer", {}, "Artikelnummer"),
        Declare("LagerLieferschein", "DS_LagerLieferschein", LagerLieferschein(), "ArtikelNummer", {}, lager, "ArtikelNummer"),
        Declare("Lagerbewegung", "DS_LagerBewegung", Bewegung("LagerBewegung"), "ArtikelNummer", {}, lager, "ArtikelNummer"),
        Declare("LagerbewegungIntern", "DS_LagerbewegungIntern", Bewegung("LagerBewegungIntern"), "ArtikelNummer", {}, lager,
                "ArtikelNummer"),
        Declare("LagerAbruf", "DS_LagerAbruf", LagerAbruf(), "ArtikelNummer", {}, lager, "ArtikelNummer"),
        Declare("Preisgruppen", "DS_Preisgruppen", Preisgruppen(), {}, "Preisgruppe", {}, "Preisgruppe", false),
        Declare("Preisstaffel", "DS_Preisstaffel", Preisstaffel(), {}, "Preisstaffel", {}, "Preisgruppe"),
        Declare("Verkauf", "DS_Verkauf", Verkauf(), {}, "AuftragNummer"),
        Declare("VerkaufMaterial", "DS_VerkaufMaterial", VerkaufArtikel(), "AuftragNummer", {}, vk, "AuftragNummer"),
        Declare("VerkaufStatus", "DS_VerkaufStatus", VerkaufHistorie("Verkauf-Status"), "AuftragNummer", {}, vk, "AuftragNummer"),
        Declare("VerkaufDruckStatus", "DS_VerkaufDruckStatus", VerkaufHistorie("Verkauf-DruckStatus"), "AuftragNummer", {}, vk,
                "AuftragNummer"),
        Declare("OPListe", "DS_Opliste", OPListe(), "RechnungNr"),
        Declare("EMAIL", "DS_EMAIL", EMailHistory(), {}, {}, {}, "AuftragNummer"),
    };
}

} // namespace

const QList<ZeTable> &ZeTables()
{
    // As a function-local static, the list is built on the first call, with initialization that
    // C++ makes thread-safe, and kept for the program's lifetime. References to it, and the
    // pointers FindZeTable returns, therefore stay valid.
    static const QList<ZeTable> tables = BuildTables();
    return tables;
}

const ZeTable *FindZeTable(const QString &tableName)
{
    // Scans all nineteen entries and matches def.name, the table name, not the component.
    // Verkauf-Artikel is found but EMAIL is not; with no match the result is null.
    for (const ZeTable &t : ZeTables())
        if (t.def.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList AddMissingFields(orvo::db::Database &database)
{
    QStringList added;
    // Tables the database lacks are skipped here, so they gain no fields; CreateMissingTables
    // passes them the whole definition instead. Each added column comes back qualified, e.g.
    // Lager.Bio3.
    for (const ZeTable &t : ZeTables())
        if (database.tableExists(t.def.name))
            for (const QString &field : database.addMissingColumns(t.def))
                added.append(t.def.name + QLatin1Char('.') + field);
    return added;
}

QStringList CreateMissingTables(orvo::db::Database &database)
{
    QStringList created;
    for (const ZeTable &t : ZeTables()) {
        // An existing table is left as it is even when it lacks columns; AddMissingFields deals
        // with those. Created names are table names, such as Verkauf-Artikel.
        if (database.tableExists(t.def.name))
            continue;
        database.createTable(t.def);
        created.append(t.def.name);
    }
    return created;
}

} // namespace orvo::schema
