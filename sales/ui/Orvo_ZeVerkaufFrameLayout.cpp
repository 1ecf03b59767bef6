// The pages of the sales order window.
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"

#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Navigation.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "sales/ui/Orvo_ZeAuftragPosFrameUnit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A field of a group: 'e' masked edit, 'c' check box, 'm' memo; read-only with 'r' after it.
struct Feld
{
    // The data field the control is bound to; its object name becomes "DB_" plus this name, for
    // example "DB_Material".
    const char *name;
    const char *caption;
    // Only the first and last characters count. "c" gives a check box, "m" a memo, anything else a
    // masked edit, and a trailing 'r' disables the control. So "er" is a read-only edit and "r"
    // alone is a read-only edit too.
    const char *art = "e";
};

// Builds a titled box with one form row per field and returns it without a parent when none is
// given. Adding the box to a layout or widget gives it an owner, as every caller here does.
QGroupBox *Gruppe(const QString &titel, std::initializer_list<Feld> felder, QWidget *parent = nullptr)
{
    auto *box = new QGroupBox(titel, parent);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    for (const Feld &f : felder) {
        const QString art = QLatin1String(f.art);
        const QString name = QLatin1String(f.name);
        QWidget *control = nullptr;
        // The caption is kept a second time in the property "orvoCaption". After InitFrame the
        // constructor writes this text back into every check box that has the property.
        if (art.startsWith('c')) {
            auto *check = new TDBCheckBox(QString::fromUtf8(f.caption), box);
            check->setProperty("orvoCaption", QString::fromUtf8(f.caption));
            check->setDataField(name);
            // A check box shows its caption itself, so its row gets an empty label.
            form->addRow(QString(), check);
            control = check;
        } else if (art.startsWith('m')) {
            auto *memo = new TDBMemo(box);
            memo->setDataField(name);
            // Memos are capped at 70 pixels, so a long text scrolls inside the control instead of
            // stretching the group.
            memo->setMaximumHeight(70);
            form->addRow(QString::fromUtf8(f.caption), memo);
            control = memo;
        } else {
            auto *edit = new TXDbMaskEdit(box);
            edit->setDataField(name);
            // The label is created here rather than by the form layout, so it can also be handed
            // to the edit.
            auto *label = new QLabel(QString::fromUtf8(f.caption), box);
            edit->setLabel(label);
            form->addRow(label, edit);
            control = edit;
        }
        // Every control carries the "DB_" prefix whatever its kind, and this runs before the
        // read-only check below.
        control->setObjectName(QStringLiteral("DB_") + name);
        if (art.endsWith('r'))
            control->setEnabled(false);
    }
    return box;
}

// The button itself is the context of the connection, so the lambda and the objects it captures
// are only called while the button exists.
QPushButton *Knopf(const QString &text, QWidget *parent, const std::function<void()> &klick)
{
    auto *knopf = new QPushButton(text, parent);
    QObject::connect(knopf, &QPushButton::clicked, knopf, klick);
    return knopf;
}

} // namespace

// Fills PageControl_A with the pages Auftrag, Material, Sonstiges and Web-Shop, each returned by
// AddFieldTab. Material is left holding only an empty vertical layout; BauePositionen fills it
// after InitFrame.
void TORVO_ZeVerkaufFrame::BaueSeiten()
{
    // ---- Auftrag ----
    QWidget *auftrag = AddFieldTab(QStringLiteral("Auftrag"));
    // A widget holds only one layout, so the page's own layout is deleted before the grid is
    // installed on it.
    delete auftrag->layout();
    auto *seite = new QGridLayout(auftrag);
    seite->setContentsMargins(4, 4, 4, 4);
    auto *adressen = new QGroupBox(QStringLiteral("Adressen"), auftrag);
    auto *bloecke = new QGridLayout(adressen);
    // The three address blocks sit in row 0, columns 0 to 2. Their delete buttons fill row 1 and
    // the Name2 buttons row 2, in the same columns.
    bloecke->addWidget(Gruppe(QStringLiteral("Rechnungsempfänger"),
                              {{"KundenNummer", "Kd-Nr.:"}, {"RechnungName", "Name:"}, {"RechnungStrasse", "Strasse:"},
                               {"RechnungPlz", "PLZ:"}, {"RechnungOrt", "Ort:"}, {"RechnungTelefon", "Telefon:"},
                               {"RechnungEmail", "E-Mail:"}, {"RechnungSprache", "Sprache:"}}),
                       0, 0);
    bloecke->addWidget(Gruppe(QStringLiteral("Lieferadresse"),
                              {{"LieferKundenNr", "Kd-Nr.:"}, {"LieferName", "Name:"}, {"LieferStrasse", "Strasse:"},
                               {"LieferPlz", "PLZ:"}, {"LieferOrt", "Ort:"}, {"LieferTelefon", "Telefon:"},
                               {"LieferEMail", "E-Mail:"}}),
                       0, 1);
    bloecke->addWidget(Gruppe(QStringLiteral("Auftrag"),
                              {{"AuftragKundenNr", "Kd-Nr.:"}, {"AuftragName", "Name:"}, {"AuftragStrasse", "Strasse:"},
                               {"AuftragPlz", "PLZ:"}, {"AuftragOrt", "Ort:"}, {"AuftragTelefon", "Telefon:"},
                               {"AuftragEMail", "E-Mail:"}}),
                       0, 2);
    // Block numbers 0, 1 and 2 follow the order of the field lists in AdressenLoeschen: invoice,
    // delivery, orderer. true makes it ask before clearing.
    bloecke->addWidget(Knopf(QStringLiteral("Rechnungsadresse löschen"), adressen, [this] { AdressenLoeschen(0, true); }), 1, 0);
    bloecke->addWidget(Knopf(QStringLiteral("Lieferadresse löschen"), adressen, [this] { AdressenLoeschen(1, true); }), 1, 1);
    bloecke->addWidget(Knopf(QStringLiteral("Auftraggeberadresse löschen"), adressen, [this] { AdressenLoeschen(2, true); }),
                       1, 2);
    // Only the invoice recipient (column 0) and the orderer (column 2) get a Name2 button; column
    // 1 stays empty in this row.
    bloecke->addWidget(Knopf(QStringLiteral("Rechnungempf. Name2 bearbeiten"), adressen,
                             [this] { Name2Bearbeiten(QStringLiteral("RechnungName")); }),
                       2, 0);
    bloecke->addWidget(Knopf(QStringLiteral("Auftraggeber Name2 bearbeiten"), adressen,
                             [this] { Name2Bearbeiten(QStringLiteral("AuftragName")); }),
                       2, 2);
    seite->addWidget(adressen, 0, 0, 1, 3);

    auto *schalter = new QWidget(auftrag);
    auto *schalterZeile = new QHBoxLayout(schalter);
    schalterZeile->setContentsMargins(0, 0, 0, 0);
    // Each pair is a data field and its caption. These check boxes are built here directly instead
    // of by Gruppe so they line up in one row.
    const QList<std::pair<const char *, const char *>> checks{{"RechnungKeineMwst", "keine Mwst"}, {"Hauptlager", "Hauptlager"},
                                                              {"Skonto", "Skonto"},           {"RechnungIstPostf", "Postfach"},
                                                              {"InfoKunde", "Info Kunde"},    {"Offerte", "Offerte"}};
    for (const auto &[feld, text] : checks) {
        auto *check = new TDBCheckBox(QString::fromUtf8(text), schalter);
        check->setProperty("orvoCaption", QString::fromUtf8(text));
        check->setDataField(QLatin1String(feld));
        check->setObjectName(QStringLiteral("DB_") + QLatin1String(feld));
        // Hauptlager is the only switch with a tooltip.
        if (QLatin1String(feld) == QLatin1String("Hauptlager"))
            check->setToolTip(QStringLiteral("Beim Hauptlager erfolgt eine Bestandsbuchung aus dem Lager"));
        schalterZeile->addWidget(check);
    }
    // Label_InfoKunde stays hidden until AfterFieldChange shows it whenever the field InfoKunde is
    // set.
    Label_InfoKunde = new QLabel(QStringLiteral("Info Kunde"), schalter);
    Label_InfoKunde->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Label_InfoKunde->setVisible(false);
    schalterZeile->addWidget(Label_InfoKunde);
    schalterZeile->addStretch(1);
    seite->addWidget(schalter, 1, 0, 1, 3);

    // Fields marked "er" are read-only because SummenRechnen writes them through the order rules.
    // The rates, shipping and other costs stay editable.
    seite->addWidget(Gruppe(QStringLiteral("Summen"),
                            {{"Material", "Material:", "er"}, {"Material2", "Material 2. Satz:", "er"}, {"Versand", "Versand:"},
                             {"SonstigeKosten", "Sonstige Kosten:"}, {"MwstSatz", "MWSt-Satz:"}, {"MwstBetrag", "MWSt:", "er"},
                             {"MwstSatz2", "MWSt-Satz 2:"}, {"MwstBetrag2", "MWSt 2:", "er"}, {"Netto", "Netto:", "er"},
                             {"Brutto", "Brutto:", "er"}, {"SkontoBetrag", "mit Skonto:", "er"}}),
                     2, 0);
    seite->addWidget(Gruppe(QStringLiteral("Rechnung/Versand"),
                            {{"RechnungNr", "Rechnung-Nr.:"}, {"Versandbeleg", "Versandbeleg:"}, {"Zahlstatus", "Zahlstatus:"},
                             {"VersandDatum", "Versanddatum:"}, {"RechDatum", "Rechnungsdatum:"}, {"VersandMit", "Versand mit:"},
                             {"Zahlart", "Zahlart:"}, {"SkontoZahlziel", "Skonto-Zahlziel:"}}),
                     2, 1);
    seite->addWidget(Gruppe(QStringLiteral("Kunde"),
                            {{"Preisgruppe", "Preisgruppe:"}, {"KundenAuftragNr", "Kunden-Auftrag:"},
                             {"EingangsArt", "Eingangsart:"}, {"DatumEingang", "Eingang:"}, {"RepStatus", "Status:", "er"}}),
                     2, 2);
    // Row 3 is empty and takes all spare height, which keeps the groups at the top of the page.
    seite->setRowStretch(3, 1);

    // ---- Material: the positions follow once the order's controls are bound ----
    QWidget *material = AddFieldTab(QStringLiteral("Material"));
    // The page keeps only an empty layout here. The position frame follows its own data source, so
    // it is added once the order's controls are bound.
    delete material->layout();
    new QVBoxLayout(material);

    // ---- Sonstiges ----
    QWidget *sonstiges = AddFieldTab(QStringLiteral("Sonstiges"));
    delete sonstiges->layout();
    auto *sonstigesLayout = new QGridLayout(sonstiges);
    // Some fields, such as RechnungNr, RechDatum and DatumEingang, also appear on the Auftrag
    // page. Each occurrence gets a control of its own.
    sonstigesLayout->addWidget(Gruppe(QStringLiteral("Druckstatus"),
                                      {{"RechnungNr", "Rechnung-Nr.:"}, {"Lieferscheindatum", "Lieferschein vom:"},
                                       {"RechDatum", "Rechnung vom:"}, {"PackzettelDatum", "Packzettel vom:"},
                                       {"LieferscheinNr", "Lieferschein-Nr.:"}, {"ZahlStatus", "Zahlstatus:"}}),
                               0, 0);
    sonstigesLayout->addWidget(Gruppe(QStringLiteral("Sonstiges"),
                                      {{"DatumEingang", "Eingang:"}, {"AusgangsArt", "Ausgangsart:"}, {"EingangsArt", "Eingangsart:"},
                                       {"anBuchhaltung", "an Buchhaltung:"}, {"anBuchhaltungAm", "an Buchhaltung am:"},
                                       {"AusgangDatum", "Ausgang:"}, {"Rohertrag", "Rohertrag:", "er"},
                                       {"Liefersperre", "Liefersperre", "c"}}),
                               0, 1);
    sonstigesLayout->addWidget(Gruppe(QStringLiteral("Skonto"), {{"SkontoProzent", "Skonto %:"}, {"SkontoZahlziel", "Zahlziel:"},
                                                                 {"Skonto", "Skonto", "c"}, {"Zahlziel", "Zahlziel Tage:"}}),
                               0, 2);
    sonstigesLayout->addWidget(Gruppe(QStringLiteral("Postfach Lieferadresse"),
                                      {{"LieferPostfach", "Postfach:"}, {"LieferPostfPlz", "PLZ:"}, {"LieferPostfOrt", "Ort:"}}),
                               1, 0);
    sonstigesLayout->addWidget(Gruppe(QStringLiteral("Postfach Rechnung"),
                                      {{"RechnungPostfach", "Postfach:"}, {"RechnungPostfPlz", "PLZ:"}, {"RechnungPostfOrt", "Ort:"}}),
                               1, 1);
    // The stretch on row 2 below the postbox groups keeps the grid at the top.
    sonstigesLayout->setRowStretch(2, 1);

    // ---- Web-Shop ----
    QWidget *shop = AddFieldTab(QStringLiteral("Web-Shop"));
    delete shop->layout();
    auto *shopLayout = new QVBoxLayout(shop);
    // ShopData is the only memo of the window; ShopImportDatum is read-only.
    shopLayout->addWidget(Gruppe(QStringLiteral("Web-Shop"),
                                 {{"ShopImportDatum", "Importiert am:", "er"}, {"ShopOrderId", "Shop-Auftrag:"},
                                  {"ShopTrackingNumber", "Tracking-Nr.:"}, {"ShopUpdate", "Shop Update", "c"},
                                  {"ShopAuftrag", "Shop Auftrag", "c"}, {"ShopData", "Shop-Daten:", "m"}}));
    shopLayout->addStretch(1);
}

// Builds the Auftrag group: a tab widget holding the order summary with the status entry, the
// status and print history lists when their sources exist, and later the Lager tab from
// BauePositionen.
void TORVO_ZeVerkaufFrame::BaueAuftragsGruppe()
{
    auto *gruppe = new QGroupBox(QStringLiteral("Auftrag"), this);
    auto *layout = new QVBoxLayout(gruppe);
    layout->setContentsMargins(2, 2, 2, 2);
    // SELECT_TS_C in ExecCommand picks tabs of this widget by caption or by object name.
    PageControl_Auftrag = new QTabWidget(gruppe);
    layout->addWidget(PageControl_Auftrag);

    auto *info = new QWidget(PageControl_Auftrag);
    info->setObjectName(QStringLiteral("TS_AuftragInfo"));
    auto *infoLayout = new QVBoxLayout(info);
    // Every field here is read-only ("er"); this tab only summarises the order edited on the
    // pages.
    infoLayout->addWidget(Gruppe(QString(), {{"AuftragNummer", "Auftrag:", "er"}, {"LieferName", "Lieferung an:", "er"},
                                             {"LieferOrt", "Ort:", "er"}, {"ZahlStatus", "Zahlstatus:", "er"},
                                             {"Preisgruppe", "Preisgruppe:", "er"}, {"Zahlziel", "Zahlziel:", "er"},
                                             {"Zahlart", "Zahlart:", "er"}, {"Belegart", "Belegart:", "er"},
                                             {"DatumEingang", "Eingang:", "er"}, {"KundenAuftragNr", "Kunden-Auftrag:", "er"},
                                             {"EingangsArt", "Eingangsart:", "er"}}));
    auto *status = new QGroupBox(QStringLiteral("Status"), info);
    auto *statusLayout = new QHBoxLayout(status);
    // Editable, so a status can be typed as well as chosen. FuelleStatusListe adds at most 16
    // entries, which matches the visible item count.
    CB_Status = new QComboBox(status);
    CB_Status->setEditable(true);
    CB_Status->setMaxVisibleItems(16);
    CB_Status->setMinimumWidth(2 * 140); // twice its width: the remarks are read in full
    Btn_StatusSpeichern = new QPushButton(QStringLiteral("Status speichern"), status);
    // Clicks go through StatusSpeichern, which does nothing unless the button is enabled and a
    // text or entry is present.
    connect(Btn_StatusSpeichern, &QPushButton::clicked, this, [this] { StatusSpeichern(); });
    statusLayout->addWidget(CB_Status, 1);
    statusLayout->addWidget(Btn_StatusSpeichern);
    infoLayout->addWidget(status);
    infoLayout->addWidget(Gruppe(QString(), {{"InfoVersand", "Versandinfo:", "m"}, {"InfoIntern", "Info intern:", "m"}}));
    infoLayout->addStretch(1);
    PageControl_Auftrag->addTab(info, QStringLiteral("Auftrag-Info"));

    // Status and print history, each in a list of its own.
    for (const QString &tabelle : {QStringLiteral("Verkauf-Status"), QStringLiteral("Verkauf-DruckStatus")}) {
        // A table whose data source the data module doesn't provide simply gets no tab.
        orvo::db::DataSource *quelle = DBM() ? DBM()->FindDataSource(tabelle) : nullptr;
        if (!quelle)
            continue;
        auto *liste = new TXDGridEditFrame(PageControl_Auftrag, TabSheetName(tabelle));
        TGridInitOptions optionen;
        // Each entry of the column spec is a field name and a width, for example "Status:60".
        optionen.columns = QStringLiteral("Datum:110,Status:60,Bemerkung:220,Bearbeiter:110");
        liste->InitFrame(quelle, optionen);
        // The caption is "Status" for Verkauf-Status and "Druckstatus" for the other table.
        PageControl_Auftrag->addTab(liste, tabelle == QLatin1String("Verkauf-Status") ? QStringLiteral("Status")
                                                                                    : QStringLiteral("Druckstatus"));
    }

    // The group is inserted at index 1 of the splitter that holds PageControl_A. The stretch
    // factors 3 and 1 give the pages three quarters of any extra size. If that parent is not a
    // splitter, the group is not placed in any layout.
    if (auto *unten = qobject_cast<QSplitter *>(PageControl_A->parentWidget())) {
        unten->insertWidget(1, gruppe);
        unten->setStretchFactor(0, 3);
        unten->setStretchFactor(1, 1);
    }
}

// Called from the constructor after InitFrame. The Material page must already exist, because its
// widget is looked up by TabSheetName and used without a null check.
void TORVO_ZeVerkaufFrame::BauePositionen(orvo::db::DataSource *positionen)
{
    // Built after the order's controls were bound: these follow sources of their own.
    QWidget *material = PageControl_A->findChild<QWidget *>(TabSheetName(QStringLiteral("Material")));
    ETMaterialFrame1 = new TORVO_ZeAuftragPosFrame(material, positionen, m_regeln);
    // The position frame receives this window's handler name, so it can send commands back to the
    // order window.
    ETMaterialFrame1->SetAuftragsFenster(HandlerName());
    material->layout()->setContentsMargins(0, 0, 0, 0);
    material->layout()->addWidget(ETMaterialFrame1);

    // The stock of the position's article, on a cursor of its own.
    if (DBM())
        m_lagerAnsicht = DBM()->CloneTable(QStringLiteral("Lager"), true, nullptr, false);
    if (m_lagerAnsicht) {
        // Linked to the positions by ArtikelNummer, so the tab follows the current position's
        // article.
        SetMasterLink(m_lagerAnsicht, positionen, QStringLiteral("ArtikelNummer"));
        // The source is parented to this frame and is deleted with it.
        auto *quelle = new orvo::db::DataSource(m_lagerAnsicht, this);
        auto *lager = new QWidget(PageControl_Auftrag);
        lager->setObjectName(QStringLiteral("TS_Lager"));
        auto *lagerLayout = new QVBoxLayout(lager);
        QGroupBox *bestand = Gruppe(QString(), {{"Artikelnummer", "Artikel:", "er"}, {"Bezeichnung_D", "Bezeichnung:", "er"},
                                                {"Bestandmenge", "Bestand:", "er"}, {"Bestandeinheit", "Einheit:", "er"},
                                                {"Lagerplatz", "Lagerplatz:", "er"}, {"ListenpreisMitMwst", "Listenpreis:", "er"},
                                                {"DatumErnte", "Ernte:", "er"}, {"Status", "Status:", "er"}},
                                    lager);
        // Gruppe builds plain DB controls. Each one found among the box's children is bound to the
        // stock source, so InitFrame's binding to the orders does not apply to them.
        for (QWidget *w : bestand->findChildren<QWidget *>())
            if (IDBControl *c = AsDBControl(w))
                c->setDataSource(quelle);
        lagerLayout->addWidget(bestand);
        lagerLayout->addStretch(1);
        PageControl_Auftrag->addTab(lager, QStringLiteral("Lager"));
    }
}
