/*
 * Builds and drives the stock-article input frame: a tabbed mask of data-bound edits, check boxes
 * and memos over the "Lager" data source, plus side grids for orders, call-offs and special prices
 * and a movement statistics panel, each over a table the frame opens itself on the same database.
 * The constructor creates every tab, the detail grids and the toolbar actions before InitFrame
 * binds the source. The base frame's edit hooks (BeginEdit, BeginInsert, UpdateDataset,
 * AfterFieldChange, BeforeSave, AfterBrowse) then pass the record to the shared article rules and
 * switch the purchase actions on or off. artikelAnzeigen repaints the supplier panels and contract
 * fields and, each time a different article is shown, refilters the side grids, updates the
 * statistics and notifies the VK-Preise handler. Commands come from toolbar actions or as text
 * through ExecCommand, and other handlers are reached through SendCommand.
 */
#include "masterdata/ui/Orvo_ZeLagerFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_ArtikelRegeln.h"
#include "masterdata/Orvo_Felder.h"
#include "masterdata/ui/Orvo_LagerStatistikFrame.h"
#include "masterdata/ui/Orvo_ZeLagerZubereitungsFrame.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Table.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

using namespace orvo::masterdata;
using orvo::db::DataSet;
using orvo::db::DataSetState;

namespace {

// One counter object shared by every instance of this frame, handed to the base frame constructor.
TInstanceCounter g_lagerCount;
// The frame that Haupt() returns. QPointer turns null when that frame is destroyed, so the next
// frame constructed takes its place.
QPointer<TOrvo_ZeLagerFrame> g_haupt;

// Gives callers a configuration reference even without a main configuration: the function-local
// static is built once and returned whenever MainConfiguration() yields null.
tOb_MemIniFile &Konfiguration()
{
    static tOb_MemIniFile leer{QString()};
    return MainConfiguration() ? *MainConfiguration() : leer;
}

// A colour setting: a name ("clRed", "silver") or a number "$BBGGRR".
QColor FarbeAus(const QString &text, const QColor &vorgabe)
{
    // Worked example: "$0080FF" parses to 0x0080FF, and the low byte becomes red, so the colour is
    // r=0xFF, g=0x80, b=0. Text that fails to parse as hex returns vorgabe.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const uint bgr = t.mid(1).toUInt(&ok, 16);
        return ok ? QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF) : vorgabe;
    }
    // "clRed" becomes "red" and is then lower-cased, so Qt's named-colour lookup can read it. An
    // unknown name yields an invalid QColor and falls back to vorgabe.
    if (t.startsWith(QStringLiteral("cl"), Qt::CaseInsensitive))
        t = t.mid(2);
    const QColor c = QColor::fromString(t.toLower());
    return c.isValid() ? c : vorgabe;
}

// A labelled edit, check box or memo in a box's grid.
TXDbMaskEdit *Feld(QGridLayout *g, int zeile, int spalte, const QString &feld, const QString &titel)
{
    // The grid must already be installed on a widget, because its parent widget becomes the parent
    // of both the edit and the label. NeueBox guarantees this.
    QWidget *box = g->parentWidget();
    auto *edit = new TXDbMaskEdit(box);
    // The "Edit_" + field object name is what artikelAnzeigen searches for, with an exact match,
    // to colour the contract fields.
    edit->setObjectName(QStringLiteral("Edit_") + feld);
    edit->setDataField(feld);
    edit->setMinimumWidth(110);
    auto *label = new QLabel(titel, box);
    // The label goes in column spalte and the edit in spalte + 1, so every field takes two grid
    // columns.
    edit->setLabel(label);
    g->addWidget(label, zeile, spalte);
    g->addWidget(edit, zeile, spalte + 1);
    return edit;
}

// A bound check box whose caption is its own label, so it spans both columns of a field pair.
TDBCheckBox *Haken(QGridLayout *g, int zeile, int spalte, const QString &feld, const QString &titel)
{
    auto *check = new TDBCheckBox(titel, g->parentWidget());
    check->setObjectName(QStringLiteral("Check_") + feld);
    check->setDataField(feld);
    g->addWidget(check, zeile, spalte, 1, 2);
    return check;
}

// Creates a titled group box with a grid layout and returns the grid. Callers reach the box
// through g->parentWidget(), or through the optional out-pointer when they need it typed as
// QGroupBox.
QGridLayout *NeueBox(QWidget *parent, const QString &titel, QGroupBox **box = nullptr)
{
    auto *b = new QGroupBox(titel, parent);
    // Spaces and hyphens are removed from the object name, so "Shop-Info" becomes "Box_ShopInfo"
    // and "weitere Informationen" becomes "Box_weitereInformationen".
    b->setObjectName(QStringLiteral("Box_") + QString(titel).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
    if (box)
        *box = b;
    auto *g = new QGridLayout(b);
    g->setVerticalSpacing(3);
    return g;
}

// The field list of a label grid: (field, caption).
using FeldListe = QList<QPair<const char *, const char *>>;

// Lays fields out row by row, spalten pairs per row. With spalten = 4 and four fields, all sit in
// row 0 at columns 0, 2, 4 and 6. Field names are read as Latin-1 and captions as UTF-8, so
// umlauts in captions survive.
void Felder(QGridLayout *g, const FeldListe &felder, int spalten = 1)
{
    for (int i = 0; i < felder.size(); ++i)
        Feld(g, i / spalten, (i % spalten) * 2, QString::fromLatin1(felder[i].first), QString::fromUtf8(felder[i].second));
}

// Adds a scrollable tab and returns the inner widget. Setting the scroll area to resizable lets
// the inner widget follow the tab's width, and the caller installs its own layout on it.
QWidget *Reiter(QTabWidget *tabs, const QString &titel)
{
    auto *scroll = new QScrollArea(tabs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *innen = new QWidget(scroll);
    innen->setObjectName(TabSheetName(titel));
    scroll->setWidget(innen);
    tabs->addTab(scroll, titel);
    return innen;
}

} // namespace

// Returns the first frame built while no other was alive, or null once that frame is gone.
TOrvo_ZeLagerFrame *TOrvo_ZeLagerFrame::Haupt()
{
    return g_haupt;
}

TOrvo_ZeLagerFrame::TOrvo_ZeLagerFrame(QWidget *parent, orvo::db::DataSource *source)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("Orvo_ZeLagerFrame"), &g_lagerCount)
    , einstellungen_(LeseLagerEinstellungen(Konfiguration()))
{
    if (!g_haupt)
        g_haupt = this;
    // Each detail table is opened on the database of the source's dataset, and the frame owns it
    // through a unique_ptr.
    orvo::db::Database &db = source->dataSet()->database();
    auto eigene = [&db](const QString &tabelle) {
        auto t = std::make_unique<orvo::db::Table>(db, tabelle);
        t->open();
        return t;
    };
    bewegung_ = eigene(QStringLiteral("Lagerbewegung"));
    // When statistikIntern is off, bewegungIntern_ stays null, and the statistics frame receives
    // that null pointer.
    if (einstellungen_.statistikIntern)
        bewegungIntern_ = eigene(QStringLiteral("LagerbewegungIntern"));
    bestellungen_ = eigene(QStringLiteral("LagerLieferschein"));
    abrufe_ = eigene(QStringLiteral("LagerAbruf"));
    sonderpreise_ = eigene(QStringLiteral("Sonderpreisliste"));

    // The field being written, seen before the record frame runs the record rule on it.
    connect(source, &orvo::db::DataSource::dataChanged, this, [this](const orvo::db::Field *field) {
        if (field)
            geaendertesFeld_ = field->name();
    });
    // Every data-bound control is created before InitFrame(source) runs.
    buildLagerTab();
    buildLieferantenTab();
    buildBeschreibungTab();
    buildStatistikTab();
    buildDetails();
    buildActions();
    for (const QString &tabelle : {QStringLiteral("LagerLieferschein"), QStringLiteral("LagerAbruf"), QStringLiteral("Lagerbewegung"),
                                   QStringLiteral("LagerbewegungIntern"), QStringLiteral("Sonderpreisliste")})
        AddSubTable(tabelle);
    InitFrame(source);
    // The texts have their own tab; the memo column stays closed until asked for.
    ShowMemos(false);
    // Only a change signal that carries no field refreshes the display. Single-field changes reach
    // artikelAnzeigen through FeldVerlassen instead.
    connect(ControlSource(), &orvo::db::DataSource::dataChanged, this, [this](const orvo::db::Field *field) {
        if (!field)
            artikelAnzeigen();
    });
    // Purchase actions and the supplier clear buttons start disabled. BeginEdit and BeginInsert
    // enable them.
    einkaufFreigeben(false);
    artikelAnzeigen();
}

TOrvo_ZeLagerFrame::~TOrvo_ZeLagerFrame()
{
    // Stores the width of the second pane of the details splitter (at least 100) and the width of
    // the statistics panel (at least 300) before the widgets are torn down.
    if (tOb_IniFile *s = TableSettings()) {
        if (auto *split = qobject_cast<QSplitter *>(PageControl_3->parentWidget()); split && split->sizes().size() > 1)
            s->WriteInteger(QStringLiteral("SETTINGS"), QStringLiteral("DetailsBox_Width"), qMax(100, split->sizes().at(1)));
        s->WriteInteger(QStringLiteral("SETTINGS"), QStringLiteral("LagerbewegungBox"), qMax(300, statistik_->width()));
    }
    // The three detail grids are released explicitly in the destructor body. This body runs before
    // the unique_ptr table members are destroyed.
    for (TXDGridEditFrame *grid : {bestellGrid_, abrufGrid_, sonderpreisGrid_})
        grid->Release();
    // Deleted here rather than left to Qt's child cleanup. Qt would delete it only in the QWidget
    // base destructor, after the table members it reads are already gone.
    delete statistik_; // its grids go before the cursors
    statistik_ = nullptr;
}

void TOrvo_ZeLagerFrame::buildLagerTab()
{
    QWidget *tab = Reiter(PageControl_A, QStringLiteral("Lager"));
    // Three columns: Stammdaten fills rows 0–2 of column 0, and the other five boxes are stacked
    // in columns 1 and 2.
    auto *raster = new QGridLayout(tab);

    QGridLayout *g = NeueBox(tab, QStringLiteral("Stammdaten"));
    Felder(g, {{"Artikelnummer", "Artikelnummer:"}, {"AutoArtikelNr", "Auto-Nr.:"}, {"Bezeichnung_D", "Bezeichnung:"},
               {"Warengruppe", "Warengruppe:"}, {"Kategorie", "Kategorie:"}, {"Einheit", "Einheit:"},
               {"Gewicht", "Gewicht:"}, {"VersandGewicht", "Versandgewicht:"}, {"Status", "Status:"},
               {"LagerStatus", "Lagerstatus:"}, {"Lagerplatz", "Lagerplatz:"}, {"EANCode", "EAN-Code:"},
               {"Verpackung", "Verpackung:"}, {"Einteilung", "Einteilung:"}});
    // rowCount() after Felder is the first free row: 14 fields fill rows 0–13, so the check boxes
    // go in rows 14–18.
    int z = g->rowCount();
    Haken(g, z, 0, QStringLiteral("Inaktiv"), QStringLiteral("inaktiv"));
    Haken(g, z + 1, 0, QStringLiteral("KeinVersand"), QStringLiteral("kein Versand"));
    Haken(g, z + 2, 0, QStringLiteral("GewichtSperren"), QStringLiteral("Gewicht sperren"));
    Haken(g, z + 3, 0, QStringLiteral("Bio"), QStringLiteral("Bio"));
    Haken(g, z + 4, 0, QStringLiteral("InventurArtikel"), QStringLiteral("Inventurartikel"));
    raster->addWidget(g->parentWidget(), 0, 0, 3, 1);

    g = NeueBox(tab, QStringLiteral("Preise"));
    Felder(g, {{"ListenpreisMitMwst", "Listenpreis inkl. MwSt:"}, {"Mwst", "MwSt %:"},
               {"ListenPreisOhneMwst", "Listenpreis ohne MwSt:"}, {"EinkaufspreisOhne", "Einkaufspreis ohne MwSt:"},
               {"EinkaufspreisMitMwst", "Einkaufspreis inkl. MwSt:"}, {"Preisstaffel", "Preisstaffel:"},
               {"LetztePreisaenderung", "letzte Preisänderung:"}});
    Haken(g, g->rowCount(), 0, QStringLiteral("Staffelpreis"), QStringLiteral("Staffelpreis"));
    raster->addWidget(g->parentWidget(), 0, 1);

    g = NeueBox(tab, QStringLiteral("Einkauf"));
    Felder(g, {{"Bestellmenge", "Bestellmenge:"}, {"Bestellgewicht", "Bestellgewicht:"}, {"BestellEinheit", "Bestelleinheit:"},
               {"Bestelldatum", "Bestelldatum:"}, {"Lieferzeit", "Lieferzeit (Tage):"}, {"Liefertermin", "Liefertermin:"},
               {"Haltbarkeit", "Haltbarkeit (Monate):"}, {"Verfalldatum", "Verfalldatum:"}});
    Haken(g, g->rowCount(), 0, QStringLiteral("Bestellvorschlag"), QStringLiteral("Bestellvorschlag"));
    raster->addWidget(g->parentWidget(), 1, 1, 2, 1);

    g = NeueBox(tab, QStringLiteral("Shop-Info"));
    Felder(g, {{"EndpreisShop", "Endpreis Shop:"}, {"VerpackungShop", "Verpackung Shop:"}, {"Herkunft", "Herkunft:"},
               {"ErnteDatum", "Ernte:"}, {"DatumErnteVK", "Ernte (Verkauf):"}, {"GoogleLink", "Google-Link:"}});
    z = g->rowCount();
    Haken(g, z, 0, QStringLiteral("Shopartikel"), QStringLiteral("Shopartikel"));
    Haken(g, z + 1, 0, QStringLiteral("neuerShopArtikel"), QStringLiteral("neuer Shopartikel"));
    raster->addWidget(g->parentWidget(), 0, 2);

    g = NeueBox(tab, QStringLiteral("Mischtee"));
    Haken(g, 0, 0, QStringLiteral("Teemischung"), QStringLiteral("Teemischung"));
    Feld(g, 1, 0, QStringLiteral("Grundtees"), QStringLiteral("Grundtees:"));
    auto *mischtees = new QPushButton(QStringLiteral("Mischtees zeigen"), g->parentWidget());
    mischtees->setObjectName(QStringLiteral("Btn_Mischtees"));
    mischtees->setToolTip(QStringLiteral("alle Mischtees anzeigen in denen dieser Grundtee enthalten ist"));
    connect(mischtees, &QPushButton::clicked, this, &TOrvo_ZeLagerFrame::MischteesZeigenClick);
    g->addWidget(mischtees, 2, 1);
    raster->addWidget(g->parentWidget(), 1, 2);

    g = NeueBox(tab, QStringLiteral("weitere Informationen"));
    Felder(g, {{"Reserve1", "Reserve 1:"}, {"Reserve4", "Reserve 4:"}, {"Reserve5", "Hinweis (Reserve 5):"},
               {"Ziehzeit", "Ziehzeit:"}, {"Temperatur", "Temperatur:"}, {"ZubereitungMenge", "Menge:"}});
    z = g->rowCount();
    Haken(g, z, 0, QStringLiteral("Auswahl1"), QStringLiteral("Auswahl 1"));
    Haken(g, z + 1, 0, QStringLiteral("Auswahl2"), QStringLiteral("Auswahl 2"));
    Haken(g, z + 2, 0, QStringLiteral("Auswahl3"), QStringLiteral("Auswahl 3"));
    zubereitung_ = new TOrvo_ZeLagerZubereitungsFrame(g->parentWidget());
    // The preparation sub-frame reports each text change, but it is written into the "Zubereitung"
    // field only while the record is being edited. Outside editing, changes are dropped.
    connect(zubereitung_, &TOrvo_ZeLagerZubereitungsFrame::geaendert, this, [this](const QString &text) {
        if (imEdit())
            SetFieldValue(MainDataSet()->findField(QStringLiteral("Zubereitung")), QStringLiteral("Zubereitung"), text);
    });
    g->addWidget(new QLabel(QStringLiteral("Zubereitung:"), g->parentWidget()), z + 3, 0, Qt::AlignTop);
    g->addWidget(zubereitung_, z + 3, 1);
    raster->addWidget(g->parentWidget(), 2, 2);
    // The empty row 3 takes all extra height, so the boxes stay packed at the top.
    raster->setRowStretch(3, 1);
    for (int c = 0; c < 3; ++c)
        raster->setColumnStretch(c, 1);
}

void TOrvo_ZeLagerFrame::buildLieferantenTab()
{
    QWidget *tab = Reiter(PageControl_A, QStringLiteral("Lieferanten"));
    auto *raster = new QGridLayout(tab);
    // The slot grid is on its own widget, so it can span all three columns of the tab.
    auto *plaetze = new QWidget(tab);
    auto *g = new QGridLayout(plaetze);
    g->setVerticalSpacing(2);
    // One column per slot over a panel that shows whether the slot is active.
    const FeldListe zeilen{{"Lieferant", "Lieferant"},
                           {"LieferKundennummer", "Lieferanten-Nr."},
                           {"LIArtikelNummer", "Lief.-Artikelnr."},
                           {"MengenEinheit", "Packung (Einkauf)"},
                           {"LagerPack", "Lagerpackung"},
                           {"DatumErnte", "Ernte"},
                           {"EinstandspreisOhne", "Einstandspreis"},
                           {"Waehrung", "Währung"},
                           {"Zuschlag", "Zuschlag"},
                           {"ZuschlagA", "Zuschlag A"},
                           {"ZuschlagProzent", "Zuschlag %"},
                           {"Zuschlag2Prozent", "Zuschlag 2 %"},
                           {"EinkaufspreisOhne", "Einkaufspreis"},
                           {"Preiseinheit", "Preiseinheit"},
                           {"Lieferzeit", "Lieferzeit"},
                           {"KontraktNr", "Kontrakt-Nr."},
                           {"Ankunft", "Ankunft"},
                           {"BestandMenge", "Bestand"}};
    // Row 0 holds the panel's title, row 1 the active flag, then the fields.
    const int reihen = int(zeilen.size()) + 4;
    // Column 0 holds the row captions, and columns 1–5 are the supplier slots.
    g->addWidget(new QLabel(QStringLiteral("aktiv"), plaetze), 1, 0);
    for (int i = 0; i < zeilen.size(); ++i)
        g->addWidget(new QLabel(QString::fromUtf8(zeilen[i].second), plaetze), i + 2, 0);
    g->setRowMinimumHeight(0, 18);
    // The panel spans every row of its slot column, but the edits are children of plaetze, not of
    // the panel, so they are drawn over it. The panel only supplies the background colour that
    // artikelAnzeigen sets.
    for (int slot = 1; slot <= 5; ++slot) {
        auto *panel = new QGroupBox(QStringLiteral("Lieferant %1").arg(slot), plaetze);
        panel->setObjectName(QStringLiteral("Panel_%1").arg(slot));
        panel->setAutoFillBackground(true);
        // panels_ is indexed 0–4 for slots 1–5.
        panels_[slot - 1] = panel;
        g->addWidget(panel, 0, slot, reihen, 1);
        auto *aktiv = new TDBCheckBox(QStringLiteral("aktiv"), plaetze);
        aktiv->setObjectName(QStringLiteral("Check_Liefaktiv%1").arg(slot));
        aktiv->setDataField(QStringLiteral("Liefaktiv%1").arg(slot));
        g->addWidget(aktiv, 1, slot, Qt::AlignHCenter);
        for (int i = 0; i < zeilen.size(); ++i) {
            auto *edit = new TXDbMaskEdit(plaetze);
            // Field names carry the slot number as a suffix, such as "Lieferant3" or
            // "EinkaufspreisOhne3".
            const QString feld = QString::fromLatin1(zeilen[i].first) + QString::number(slot);
            edit->setObjectName(QStringLiteral("Edit_") + feld);
            edit->setDataField(feld);
            edit->setMinimumWidth(110);
            g->addWidget(edit, i + 2, slot);
        }
        auto *bio = new TDBCheckBox(QStringLiteral("Bio"), plaetze);
        bio->setDataField(QStringLiteral("Bio%1").arg(slot));
        // reihen is 22 for the 18 fields: rows 0 and 1 for title and active flag, 2–19 for the
        // fields, 20 for Bio and 21 for the clear button.
        g->addWidget(bio, int(zeilen.size()) + 2, slot, Qt::AlignHCenter);
        auto *knoepfe = new QHBoxLayout;
        auto *leeren = new QPushButton(QStringLiteral("leeren"), plaetze);
        // einkaufFreigeben finds this button again by its name, built from the last character of
        // "Panel_<slot>". This works because slots are single digits.
        leeren->setObjectName(QStringLiteral("Btn_DeleteLieferant%1").arg(slot));
        leeren->setToolTip(QStringLiteral("Daten dieses Lieferantenplatzes entfernen"));
        connect(leeren, &QPushButton::clicked, this, [this, slot] { Action_DeleteLieferantExecute(slot); });
        knoepfe->addWidget(leeren);
        g->addLayout(knoepfe, int(zeilen.size()) + 3, slot);
    }
    raster->addWidget(plaetze, 0, 0, 1, 3);

    QGroupBox *aktuell = nullptr;
    QGridLayout *b = NeueBox(tab, QStringLiteral("Aktueller Lieferant"), &aktuell);
    Felder(b, {{"Lieferant", "Lieferant:"}, {"LieferKundennummer", "Lieferanten-Nr.:"}, {"MengenEinheit", "Packung:"},
               {"EinkaufspreisOhne", "Einkaufspreis:"}});
    // The current-supplier summary is hidden unless LiefAuswahlBeiBestellung is set to false. Its
    // default is true.
    aktuell->setVisible(!Konfiguration().ReadBool(QStringLiteral("LAGER"), QStringLiteral("LiefAuswahlBeiBestellung"), true));
    raster->addWidget(aktuell, 1, 0);
    b = NeueBox(tab, QStringLiteral("Bestand"));
    Felder(b, {{"Bestandmenge", "Bestandmenge:"}, {"BestandEinheit", "Bestandeinheit:"},
               {"BestandMengeGesamt", "Bestand gesamt:"}, {"Warenwert", "Warenwert:"}, {"MaxBestand", "Maximalbestand:"}});
    const int z = b->rowCount();
    Haken(b, z, 0, QStringLiteral("Bestandsfuehrung"), QStringLiteral("Bestandsführung"));
    Haken(b, z + 1, 0, QStringLiteral("Lagerstatistik"), QStringLiteral("Lagerstatistik"));
    raster->addWidget(b->parentWidget(), 1, 1);
    b = NeueBox(tab, QStringLiteral("Kontrakt"));
    Felder(b, {{"KontraktNr", "Kontrakt-Nr.:"}, {"KontraktRest", "Kontraktrest:"}, {"Kontrakteinheit", "Einheit:"}});
    raster->addWidget(b->parentWidget(), 1, 2);
    raster->setRowStretch(2, 1);
}

void TOrvo_ZeLagerFrame::buildBeschreibungTab()
{
    QWidget *tab = Reiter(PageControl_A, QStringLiteral("Beschreibung/Bezeichnung"));
    auto *raster = new QGridLayout(tab);
    const QList<QPair<QString, QString>> sprachen{{QStringLiteral("D"), QStringLiteral("Deutsch")},
                                                  {QStringLiteral("E"), QStringLiteral("Englisch")},
                                                  {QStringLiteral("F"), QStringLiteral("Französisch")}};
    for (int s = 0; s < sprachen.size(); ++s) {
        auto *box = new QGroupBox(sprachen[s].second, tab);
        auto *spalte = new QVBoxLayout(box);
        // Each language box holds four memos bound to the field prefix plus the language letter,
        // for example "TeeInfo_E" or "Lagerung_F".
        for (const auto &[feld, titel] : {std::pair{"TeeInfo_", "Tee-Info"}, std::pair{"Geschmack_", "Geschmack"},
                                          std::pair{"KategorieInfo_", "Kategorie-Info"}, std::pair{"Lagerung_", "Lagerung"}}) {
            spalte->addWidget(new QLabel(QString::fromUtf8(titel), box));
            auto *memo = new TDBMemo(box);
            memo->setDataField(QString::fromLatin1(feld) + sprachen[s].first);
            memo->setMinimumHeight(60);
            spalte->addWidget(memo, 1);
        }
        raster->addWidget(box, 0, s);
        raster->setColumnStretch(s, 1);
    }
}

void TOrvo_ZeLagerFrame::buildStatistikTab()
{
    QWidget *tab = Reiter(PageControl_A, QStringLiteral("Statistik"));
    auto *layout = new QVBoxLayout(tab);
    QGridLayout *g = NeueBox(tab, QStringLiteral("Daten"));
    Felder(g, {{"AngelegtDatum", "angelegt:"}, {"LetzteBewegung", "letzte Bewegung:"}, {"LetzterZugang", "letzter Zugang:"},
               {"InventurDatum", "Inventur:"}},
           4);
    layout->addWidget(g->parentWidget());
    // The statistics frame gets raw pointers to tables this frame owns, which is why the
    // destructor deletes it first.
    statistik_ = new TOrvo_LagerStatistikFrame(bewegung_.get(), bewegungIntern_.get(), tab);
    layout->addWidget(statistik_, 1);
    auto *knopf = new QPushButton(QStringLiteral("Statistik"), tab);
    knopf->setObjectName(QStringLiteral("Btn_Statistik"));
    connect(knopf, &QPushButton::clicked, this, &TOrvo_ZeLagerFrame::StatistikClick);
    layout->addWidget(knopf, 0, Qt::AlignLeft);
}

void TOrvo_ZeLagerFrame::buildDetails()
{
    // The detail lists beside the article list.
    auto *aussen = qobject_cast<QSplitter *>(PageControl_B->parentWidget());
    auto *neben = new QSplitter(Qt::Horizontal);
    // The new splitter is inserted at PageControl_B's index before PageControl_B is moved into it.
    // This keeps the original position in the outer splitter.
    aussen->insertWidget(aussen->indexOf(PageControl_B), neben);
    neben->addWidget(PageControl_B);
    // The tab holding the three detail grids is the second pane of this splitter. The destructor
    // saves that pane's width.
    PageControl_3 = new QTabWidget(neben);
    PageControl_3->setObjectName(QStringLiteral("PageControl_3"));
    auto liste = [this](orvo::db::Table *tabelle, const QString &name, const QString &titel) {
        auto *grid = new TXDGridEditFrame(PageControl_3, name);
        grid->InitFrame(tabelle);
        PageControl_3->addTab(grid, titel);
        return grid;
    };
    bestellGrid_ = liste(bestellungen_.get(), QStringLiteral("BestellungenGrid"), QStringLiteral("Bestellungen"));
    abrufGrid_ = liste(abrufe_.get(), QStringLiteral("LagerAbrufGrid"), QStringLiteral("Lagerabruf"));
    sonderpreisGrid_ = liste(sonderpreise_.get(), QStringLiteral("SonderpreisGrid"), QStringLiteral("Sonderpreisliste"));
    // The article list gets three parts of the width and the detail tabs one part.
    neben->setStretchFactor(0, 3);
    neben->setStretchFactor(1, 1);
}

void TOrvo_ZeLagerFrame::buildActions()
{
    // Creates a toolbar action. The tag is stored as the action's data only when it is positive,
    // and AddFrameAction later reads it back from there.
    auto aktion = [this](const QString &titel, int tag, const std::function<void()> &ausfuehren, const QString &hinweis = QString()) {
        auto *a = new QAction(titel, this);
        if (!hinweis.isEmpty())
            a->setToolTip(hinweis);
        if (tag > 0)
            a->setData(tag);
        connect(a, &QAction::triggered, this, ausfuehren);
        ToolBar()->addAction(a);
        return a;
    };
    ToolBar()->addSeparator();
    Action_Zugang = aktion(QStringLiteral("Zugang"), 99, [this] { Action_ZugangExecute(); });
    Action_BestellungDruck = aktion(QStringLiteral("Bestellung"), 200, [this] {
        // Prints from the list whose tab is in front: the call-off grid selects LagerAbruf, and
        // any other tab selects LagerLieferschein.
        const QString liste = PageControl_3->currentWidget() == abrufGrid_ ? QStringLiteral("LagerAbruf") : QStringLiteral("LagerLieferschein");
        if (listeVorhanden(liste, QStringLiteral("Bestellung")))
            SendCommand(liste, QStringLiteral("LAGERBESTELLDRUCK"));
    });
    Action_Bestellen = aktion(QStringLiteral("bestellen"), 201, [this] { Einkauf(EinkaufsAktion::Bestellen); });
    Action_KontraktAbruf = aktion(QStringLiteral("Kontraktabruf"), 202, [this] { Einkauf(EinkaufsAktion::KontraktAbruf); });
    Action_Kontrakt = aktion(QStringLiteral("Kontrakt"), 203, [this] { Einkauf(EinkaufsAktion::Kontrakt); });
    Action_LagerAbruf = aktion(QStringLiteral("Lagerabruf"), 204, [this] { Einkauf(EinkaufsAktion::LagerAbruf); },
                               QStringLiteral("Ware vom Außenlager abrufen"));
    Action_UpdateAbrufListe = aktion(QStringLiteral("AbrufListe"), 200, [this] {
        if (listeVorhanden(QStringLiteral("LagerLieferschein"), QStringLiteral("AbrufListe")))
            SendCommand(QStringLiteral("LagerLieferschein"), QStringLiteral("UPDATEABRUFLISTE"));
    });
    ToolBar()->addSeparator();
    Action_ShowVKPreise = aktion(QStringLiteral("VK-Preise"), 33, [this] { Action_ShowVKPreiseExecute(); });
    Action_ShowMischteeFrame = aktion(QStringLiteral("Mischtee"), 32, [this] {
        // A false return from SendCommand is taken to mean no handler took the command, and it
        // produces an information box instead.
        if (!SendCommand(QStringLiteral("Mischtee"), QStringLiteral("ZEIGEN"), artikelNummer()))
            ShowInfoBox(0, QStringLiteral("Das Mischtee-Fenster ist in diesem Programm noch nicht vorhanden."), this);
    });
    Action_WebShop = aktion(QStringLiteral("Webexport"), 34, [this] {
        if (!SendCommand(QStringLiteral("WEBShop"), QStringLiteral("WEBEXPORT"), QStringLiteral("Lager PROGRESS")))
            ShowInfoBox(0, QStringLiteral("Der Web-Shop-Export antwortet nicht."), this);
    });
    Action_EANGen = aktion(QStringLiteral("EAN-Gen"), 0, [this] { Action_EANGenExecute(); }, QStringLiteral("EAN-Code generieren"));
    Action_EANScan = aktion(QStringLiteral("EAN Scan"), 0, [this] { Action_EANScanExecute(); }, QStringLiteral("EAN-Code einscannen "));
    // Only these four actions are registered with the frame. Their tags are read back from data().
    for (QAction *a : {Action_Zugang, Action_ShowVKPreise, Action_ShowMischteeFrame, Action_WebShop})
        AddFrameAction(a, a->data().toInt());
}

QString TOrvo_ZeLagerFrame::artikelNummer() const
{
    return GetFieldText(MainDataSet(), QStringLiteral("Artikelnummer"));
}

void TOrvo_ZeLagerFrame::einkaufFreigeben(bool ein)
{
    for (QAction *a : {Action_Bestellen, Action_KontraktAbruf, Action_Kontrakt, Action_LagerAbruf})
        a->setEnabled(ein);
    // When purchasing is enabled but the orders grid shows an empty dataset, contract call-off
    // stays disabled. The two pointer checks keep this from reading a grid that has no dataset.
    if (ein && bestellungen_ && bestellGrid_->ShownDataSet() && bestellGrid_->ShownDataSet()->isEmpty())
        Action_KontraktAbruf->setEnabled(false);
    // Finds each slot's clear button by name among the panel's siblings and switches it together
    // with the purchase actions.
    for (QGroupBox *panel : panels_)
        if (auto *leeren = panel->parentWidget()->findChild<QPushButton *>(QStringLiteral("Btn_DeleteLieferant") + panel->objectName().right(1)))
            leeren->setEnabled(ein);
}

bool TOrvo_ZeLagerFrame::imEdit() const
{
    return MainDataSet() && IsEditing(MainDataSet());
}

void TOrvo_ZeLagerFrame::artikelAnzeigen()
{
    DataSet *dataSet = MainDataSet();
    // Returns early until the main dataset exists and is open.
    if (!dataSet || !dataSet->isActive())
        return;
    DataSetFelder a(*dataSet);
    // The active-slot colour comes from the LAGER/ActivPanel setting. Inactive slots take the
    // frame's Button colour.
    const QColor aktivFarbe = FarbeAus(Konfiguration().ReadString(QStringLiteral("LAGER"), QStringLiteral("ActivPanel"), QStringLiteral("$C0C0C0")),
                                       QColor(0xC0, 0xC0, 0xC0));
    for (int slot = 1; slot <= 5; ++slot) {
        QPalette p = panels_[slot - 1]->palette();
        p.setColor(QPalette::Window, a.Flag(SlotFeld(QStringLiteral("Liefaktiv"), slot)) ? aktivFarbe
                                                                                          : palette().color(QPalette::Button));
        panels_[slot - 1]->setPalette(p);
    }
    const QColor kontraktFarbe = FarbeAus(Konfiguration().ReadString(QStringLiteral("LAGER"), QStringLiteral("KontraktColor"), QStringLiteral("clRed")), Qt::red);
    const double schwelle = Konfiguration().ReadFloat(QStringLiteral("Lager"), QStringLiteral("KontraktSchwelle"), 5);
    // Contract fields are highlighted only when a contract number exists and the remaining
    // quantity exceeds the threshold (default 5). A rest of 7.5 is highlighted, and a rest of
    // exactly 5 is not.
    const bool offen = !a.Text(QStringLiteral("KontraktNr")).isEmpty() && a.Zahl(QStringLiteral("KontraktRest")) > schwelle;
    // An exact name match hits the Kontrakt box's edits, not the slot edits named
    // "Edit_KontraktNr1" to "Edit_KontraktNr5".
    for (const QString &name : {QStringLiteral("Edit_KontraktNr"), QStringLiteral("Edit_KontraktRest")}) {
        for (QWidget *w : findChildren<QWidget *>(name)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, offen ? kontraktFarbe : palette().color(QPalette::Base));
            w->setPalette(p);
        }
    }
    zubereitung_->Anzeigen(a.Text(QStringLiteral("Zubereitung")));
    const QString nr = a.Text(QStringLiteral("Artikelnummer"));
    // Everything below runs once per newly shown article and never during editing. AfterBrowse
    // clears gezeigterArtikel_ to force it again for the same article.
    if (IsEditing(dataSet) || nr == gezeigterArtikel_)
        return;
    gezeigterArtikel_ = nr;
    // The article number goes through QuotedSqlString before it enters the grid filter text.
    const QString eigene = QStringLiteral("ArtikelNummer = ") + QuotedSqlString(nr);
    for (TXDGridEditFrame *grid : {bestellGrid_, abrufGrid_, sonderpreisGrid_})
        grid->SetFilter(eigene);
    statistik_->SetArtikel(nr);
    // Sends one ';'-joined line: number, price tier, unit and list price with two decimals, for
    // example "4711;A;kg;12.50".
    SendCommand(QStringLiteral("VK-Preise"), QStringLiteral("AKTUALISIEREN"),
                QStringList{nr, a.Text(QStringLiteral("Preisstaffel")), a.Text(QStringLiteral("Einheit")),
                            QString::number(a.Zahl(QStringLiteral("ListenpreisMitMwst")), 'f', 2)}
                    .join(QLatin1Char(';')));
}

// ---- the record rules ----

void TOrvo_ZeLagerFrame::UpdateDataset(DataSet *dataSet, int mode)
{
    // Only an edited record goes through the article rules.
    TOb_DB_MaskInputFrame::UpdateDataset(dataSet, mode);
    if (!dataSet || !IsEditing(dataSet))
        return;
    const ArtikelAenderung art = mode == UPDATE_IMPORT ? ArtikelAenderung::Import
                                 : mode == UPDATE_BULK ? ArtikelAenderung::Bulk
                                                       : ArtikelAenderung::Normal;
    // For bulk updates, or when no field change was seen, the bound field of the focused control
    // stands in for the last edited field.
    QString letztes = mode == UPDATE_BULK || geaendertesFeld_.isEmpty()
                          ? (CurrentControl() ? CurrentControl()->dataField() : QString())
                          : geaendertesFeld_;
    if (mode == UPDATE_FIELD)
        letztes.clear(); // the field-exit rules follow with the field that was left
    // The recorded name is cleared before and after the rule, so any field name recorded while the
    // rule itself writes fields is discarded.
    geaendertesFeld_.clear();
    DataSetFelder felder(*dataSet);
    // The number generator is passed as a callable, so the rule can draw a new automatic number
    // when it needs one.
    ArtikelNachAenderung(felder, art, letztes, einstellungen_, [] {
        const QTime t = QTime::currentTime();
        // The time of day becomes a day fraction: 12:00 gives 43200000 / 86400000 = 0.5. The
        // random callback returns a value from 0 to n−1.
        return AutoArtikelNummer(t.msecsSinceStartOfDay() / 86400000.0,
                                 [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    });
    geaendertesFeld_.clear();
    // Bulk updates are traced with article number and stock so mass changes can be followed in the
    // log.
    if (art == ArtikelAenderung::Bulk)
        trace(QStringLiteral("Bulkupdate Lager:") + felder.Text(QStringLiteral("Artikelnummer")) + QStringLiteral("  Bestandmenge:")
                  + felder.Text(QStringLiteral("BestandMenge")),
              TRACE_INFO);
}

void TOrvo_ZeLagerFrame::AfterFieldChange(IDBControl *control, int key)
{
    TOb_DB_MaskInputFrame::AfterFieldChange(control, key);
    // The field-exit rules run only when a control reports the change and only through
    // FeldVerlassen, after the base handler.
    if (control)
        FeldVerlassen(control->dataField());
}

void TOrvo_ZeLagerFrame::FeldVerlassen(const QString &feld)
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || !IsEditing(dataSet))
        return;
    try {
        DataSetFelder felder(*dataSet);
        // Leaving the article number asks the LagerLieferschein handler for the outstanding
        // quantity. A non-blank reply is parsed, with 0 as fallback, into KontraktRest.
        if (SameText(feld, QStringLiteral("Artikelnummer"))) {
            QString rest;
            if (SendCommandResult(QStringLiteral("LagerLieferschein"), QStringLiteral("LAGERRUECKSTAND"), QStringLiteral(" "), rest)
                && !rest.trimmed().isEmpty())
                felder.Setze(QStringLiteral("KontraktRest"), TextToFloat(rest.trimmed(), 0));
        }
        ArtikelFeldVerlassen(felder, feld, einstellungen_);
        // Leaving the list price while special prices exist for the article brings the
        // special-price tab forward and shows message 20012.
        if (SameText(feld, QStringLiteral("ListenPreisMitMwst")) && zeilenDesArtikels(QStringLiteral("Sonderpreisliste")) > 0) {
            PageControl_3->setCurrentWidget(sonderpreisGrid_);
            ShowInfoBox(20012, felder.Text(QStringLiteral("Artikelnummer")), this);
        }
    } catch (const std::exception &e) {
        ShowErrorBox(0, ErrorText(e), this);
    }
    artikelAnzeigen();
}

void TOrvo_ZeLagerFrame::BeginEdit(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeginEdit(dataSet);
    // The list price at edit start is kept for ArtikelVorDemSpeichern at save time. It is a null
    // QVariant when the dataset has no such field.
    listenpreisBeiBeginn_ = dataSet->findField(QStringLiteral("ListenpreisMitMwst"))
                                ? dataSet->fieldByName(QStringLiteral("ListenpreisMitMwst")).value()
                                : QVariant();
    statistik_->SetEditing(true);
    zubereitung_->SetEditing(true);
    einkaufFreigeben(true);
}

void TOrvo_ZeLagerFrame::BeginInsert(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeginInsert(dataSet);
    // A new record has no earlier list price, so the value from any previous edit is dropped.
    listenpreisBeiBeginn_ = QVariant();
    DataSetFelder felder(*dataSet);
    // The automatic number is drawn at insert time only when enabled in the settings, with the
    // same generator UpdateDataset uses.
    if (einstellungen_.autoArtikelNr) {
        const QTime t = QTime::currentTime();
        felder.Setze(QStringLiteral("AutoArtikelNr"),
                     AutoArtikelNummer(t.msecsSinceStartOfDay() / 86400000.0,
                                       [](int n) { return int(QRandomGenerator::global()->bounded(n)); }));
    }
    felder.Setze(QStringLiteral("AngelegtDatum"), QDate::currentDate());
    statistik_->SetEditing(true);
    zubereitung_->SetEditing(true);
    einkaufFreigeben(true);
}

void TOrvo_ZeLagerFrame::BeforeSave(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeforeSave(dataSet);
    // Editing is switched off before the controls are written back and the save rule runs.
    zubereitung_->SetEditing(false);
    einkaufFreigeben(false);
    // Pending control values are written to their fields first, so the save rule sees what is on
    // screen.
    WriteControlsToFields();
    DataSetFelder felder(*dataSet);
    const VorSpeichern r = ArtikelVorDemSpeichern(felder, listenpreisBeiBeginn_, QDateTime::currentDateTime());
    // When the rule reports a tier price without weight, the Staffelpreis control reloads its
    // field value (which the rule may have changed) and a warning is shown. The save itself
    // continues.
    if (r.staffelpreisOhneGewicht) {
        if (IDBControl *c = ControlOf(QStringLiteral("Staffelpreis")))
            c->loadFromField();
        ShowWarningBox(20010, felder.Text(QStringLiteral("Artikelnummer")), this);
    }
}

void TOrvo_ZeLagerFrame::AfterBrowse(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::AfterBrowse(dataSet);
    einkaufFreigeben(false);
    zubereitung_->SetEditing(false);
    statistik_->SetEditing(false);
    // Clearing the shown article makes artikelAnzeigen refilter and resend even when the same
    // record stays current.
    gezeigterArtikel_.clear();
    artikelAnzeigen();
}

void TOrvo_ZeLagerFrame::FrameExit()
{
    trace(QStringLiteral("LAGERFRAMEXIT"), TRACE_DEBUG);
    // The statistics panel is reset before the base frame exits.
    statistik_->Reset();
    TOb_DB_MaskInputFrame::FrameExit();
}

qint64 TOrvo_ZeLagerFrame::zeilenDesArtikels(const QString &tabelle) const
{
    // Returns the number of rows in tabelle that belong to the current article. An empty article
    // number or a missing dataset gives 0.
    const QString nr = artikelNummer();
    if (nr.isEmpty() || !MainDataSet())
        return 0;
    try {
        // Both sides are compared upper-cased, and the number is passed as a bound parameter, so
        // "ab12" counts rows stored as "AB12".
        QSqlQuery q = MainDataSet()->database().exec(QStringLiteral("SELECT COUNT(*) FROM ") + QuoteIdent(tabelle)
                                                         + QStringLiteral(" WHERE ") + UpperExpr(QStringLiteral("ArtikelNummer"))
                                                         + QStringLiteral(" = ?"),
                                                     {nr.toUpper()});
        return q.next() ? q.value(0).toLongLong() : 0;
    } catch (const std::exception &) {
        return 0; // a table the database lacks holds no rows of the article
    }
}

bool TOrvo_ZeLagerFrame::DeleteDataSet(DataSet *dataSet, bool ask)
{
    // An empty or missing dataset goes straight to the base delete without counting or asking.
    if (!dataSet || dataSet->isEmpty())
        return TOb_DB_MaskInputFrame::DeleteDataSet(dataSet, ask);
    // The frame's own handler is told to drop its sub-filter before the dependent rows are
    // counted.
    SendCommand(HandlerName(), QStringLiteral("CANCELSUBFILTER"));
    const QStringList tabellen{QStringLiteral("LagerLieferschein"), QStringLiteral("LagerAbruf"), QStringLiteral("Lagerbewegung"),
                               QStringLiteral("LagerbewegungIntern"), QStringLiteral("Sonderpreisliste")};
    QList<qint64> anzahl;
    for (const QString &t : tabellen)
        anzahl << zeilenDesArtikels(t);
    // Call-off rows and internal movements alone ask nothing.
    if (anzahl[0] + anzahl[2] + anzahl[4] > 0 && !deletingNoConfirm_) {
        QStringList teile;
        for (int i = 0; i < tabellen.size(); ++i)
            teile << QString::asprintf("(%3lld)-", anzahl[i]) + tabellen[i];
        // Any answer other than Yes stops the deletion and returns false without calling the base
        // delete.
        if (AskYesNo(20001, teile.join(QLatin1Char(';')), this) != TMsgButton::Yes)
            return false;
    }
    return TOb_DB_MaskInputFrame::DeleteDataSet(dataSet, ask);
}

QString TOrvo_ZeLagerFrame::GetHelpText() const
{
    // Appends this frame's commands to the base help text, each as a '|'-separated entry.
    return TOb_DB_MaskInputFrame::GetHelpText()
           + QStringLiteral("|ZUGANG  Zugangsfenster für den Artikel|VKPREISE  VK-Preise des Artikels|EANGEN  EAN-Code erzeugen|"
                            "EANSCAN <Code>  EAN-Code übernehmen (13 Zeichen)|LIEFERANTLEEREN <Platz>  Lieferantenplatz leeren|"
                            "BESTELLEN|KONTRAKTABRUF|KONTRAKT|LAGERABRUF  Einkauf für den Artikel|STATISTIK|ACTIVEHANDLER <Name>");
}

bool TOrvo_ZeLagerFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // Commands are matched upper-cased, so "zugang" and "Zugang" both reach Action_ZugangExecute.
    const QString c = command.toUpper();
    // Marks the command as handled and puts the action's outcome into result as "TRUE" or "FALSE".
    auto wahr = [&](bool ok) {
        result = ok ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    };
    if (c == QLatin1String("ACTIVEHANDLER")) {
        // Brings forward each detail tab whose caption matches the item from the trimmed
        // parameters. If several match, the last one stays in front. The command is then still
        // passed to the base frame.
        const QString teil = ItemAt(1, params.trimmed(), QStringLiteral("_"));
        for (int i = 0; i < PageControl_3->count(); ++i)
            if (SameText(PageControl_3->tabText(i), teil))
                PageControl_3->setCurrentIndex(i);
        return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
    }
    if (c == QLatin1String("ZUGANG")) {
        Action_ZugangExecute();
        return true;
    }
    if (c == QLatin1String("VKPREISE")) {
        Action_ShowVKPreiseExecute();
        return true;
    }
    if (c == QLatin1String("EANGEN")) {
        // After generating or scanning, result carries the EANCode field's current text.
        Action_EANGenExecute();
        result = GetFieldText(MainDataSet(), QStringLiteral("EANCode"));
        return true;
    }
    if (c == QLatin1String("EANSCAN")) {
        Action_EANScanExecute(params.trimmed());
        result = GetFieldText(MainDataSet(), QStringLiteral("EANCode"));
        return true;
    }
    if (c == QLatin1String("LIEFERANTLEEREN"))
        return wahr(Action_DeleteLieferantExecute(TextToInt(params.trimmed(), 0)));
    if (c == QLatin1String("BESTELLEN"))
        return wahr(Einkauf(EinkaufsAktion::Bestellen));
    if (c == QLatin1String("KONTRAKTABRUF"))
        return wahr(Einkauf(EinkaufsAktion::KontraktAbruf));
    if (c == QLatin1String("KONTRAKT"))
        return wahr(Einkauf(EinkaufsAktion::Kontrakt));
    // LAGERABRUF is handled here only without parameters. With parameters it falls through to the
    // base frame.
    if (c == QLatin1String("LAGERABRUF") && params.trimmed().isEmpty())
        return wahr(Einkauf(EinkaufsAktion::LagerAbruf));
    if (c == QLatin1String("STATISTIK")) {
        StatistikClick();
        return true;
    }
    // Any other command is left to the base frame.
    return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
}

TObBaseFrame *CreateLagerPage(QWidget *parent, const QString &)
{
    // Returns null unless a data manager exists, holds a "Lager" source, and that source's dataset
    // is open. The constructor dereferences source->dataSet() without checking it.
    orvo::db::DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Lager")) : nullptr;
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return new TOrvo_ZeLagerFrame(parent, source);
}
