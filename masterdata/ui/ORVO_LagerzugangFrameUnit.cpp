/*
 * Collects the lines of one delivery note in a list before anything is booked. fromFields turns
 * the edits into a ZugangsZeile, showLine stores it whole in the first column under kZeile, and
 * lineOf reads it back with the check box as the booked flag. Lines come from the edits, from the
 * order positions in the detail grid, or from commands. Booking sends one LAGERZUGANG per unticked
 * line to the article handler and ticks each line the answer accepts. Tick states drive the
 * buttons and the close and new-note questions. Column layout comes from the Lager settings and is
 * written back after the user resizes a column.
 */
#include "masterdata/ui/ORVO_LagerzugangFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_DbZeile.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DataSet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orvo::masterdata;

namespace {

const QString kAbschnitt = QStringLiteral("Lager");
// One '|'-separated entry per Spalte value in enum order, parts split by ':'; buildColumns reads
// only title and width, and saveColumns keeps the later parts.
const QString kVorgabeKopf = QStringLiteral(" :20:2:NXCheckBox|ArtikelNr:120|Menge:60:2|EK-Preis:60:>:NXNUMBER:#0.00 €|"
                                             "Gewicht:60:>:NXNUMBER:#0.000|Einheit:60|Ersatztyp:80|Bemerkung:120");
// Every '#' is replaced by the quoted order number with a trailing '%', making this a prefix match
// on the order reference.
const QString kVorgabeFilter = QStringLiteral("SELECT * FROM \"LAGERLIEFERSCHEIN\" WHERE (UPPER(\"BESTELLREF\") LIKE #)");
// Column indexes of the list; Spalten is the count, 8, and kVorgabeKopf must have at least that
// many entries, as buildColumns pads from it by position.
enum Spalte { Gebucht, Artikel, Menge, Preis, Gewicht, Einheit, Slot, Bemerkung, Spalten };
// Item data role in the Gebucht column holding the whole line text, so exact values survive the
// rounded texts the columns show.
const int kZeile = Qt::UserRole + 1;

tOb_MemIniFile *Ini()
{
    return MainConfiguration();
}

bool IniBool(const QString &key, bool vorgabe)
{
    return Ini() ? Ini()->ReadBool(kAbschnitt, key, vorgabe) : vorgabe;
}

bool HatFeld(orvo::db::Database &db, const QString &tabelle, const QString &feld)
{
    for (const orvo::db::ColumnInfo &c : db.columns(tabelle))
        if (SameText(c.name, feld))
            return true;
    return false;
}

QString Heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// No widgets are built here; the most derived constructor calls buildFrame, so its slotCaption
// override is the one used.
TOrvo_LagerzugangFrame::TOrvo_LagerzugangFrame(orvo::db::Database &database, QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("Lagerzugang"))
    , db_(database)
{
    RegisterNames(QStringLiteral("Lagerzugang"));
}

TOrvo_LagerzugangFrame::~TOrvo_LagerzugangFrame()
{
    // Writes only if the user resized a column since buildColumns.
    saveColumns();
}

QLineEdit *TOrvo_LagerzugangFrame::addField(QWidget *box, QGridLayout *grid, int row, int column, const QString &name,
                                            const QString &caption)
{
    auto *label = new QLabel(caption, box);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(name);
    label->setBuddy(edit);
    // Each logical row takes two grid rows, caption above edit: row 0 uses grid rows 0 and 1, row
    // 1 uses 2 and 3.
    grid->addWidget(label, row * 2, column);
    grid->addWidget(edit, row * 2 + 1, column);
    // Enter moves on, as the clerks type a delivery note from top to bottom.
    connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return edit;
}

void TOrvo_LagerzugangFrame::buildFrame()
{
    auto button = [this](QWidget *box, const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, box);
        b->setObjectName(name);
        return b;
    };
    auto *layout = new QVBoxLayout(this);

    auto *schein = new QGroupBox(QStringLiteral("Lieferschein"), this);
    auto *scheinGrid = new QGridLayout(schein);
    ED_LiefNr = addField(schein, scheinGrid, 0, 0, QStringLiteral("ED_LiefNr"), QStringLiteral("LieferscheinNr."));
    ED_LiefDatum = addField(schein, scheinGrid, 0, 1, QStringLiteral("ED_LiefDatum"), QStringLiteral("Lieferscheindatum"));
    ED_BestellNr = addField(schein, scheinGrid, 0, 2, QStringLiteral("ED_BestellNr"), QStringLiteral("Eigene BestellNr."));
    Btn_Retrieve = button(schein, QStringLiteral("Btn_Retrieve"), QStringLiteral("Übernehmen"));
    Btn_Retrieve->setToolTip(QStringLiteral("Bestellpositionen von Bestelllvorgang übernehmen"));
    // Grid row 1 is the edit row, so the button sits beside the three note edits.
    scheinGrid->addWidget(Btn_Retrieve, 1, 3);
    auto *scheinButtons = new QHBoxLayout;
    Btn_zugang = button(schein, QStringLiteral("Btn_zugang"), QStringLiteral("Lagerzugang"));
    BitBtn5 = button(schein, QStringLiteral("BitBtn5"), QStringLiteral("neuer Lieferschein"));
    BitBtn4 = button(schein, QStringLiteral("BitBtn4"), QStringLiteral("Schliessen"));
    scheinButtons->addWidget(Btn_zugang);
    scheinButtons->addWidget(BitBtn5);
    scheinButtons->addStretch();
    scheinButtons->addWidget(BitBtn4);
    // Grid row 2, below logical row 0, across all four columns.
    scheinGrid->addLayout(scheinButtons, 2, 0, 1, 4);
    layout->addWidget(schein);

    auto *daten = new QGroupBox(QStringLiteral("Lieferdaten"), this);
    auto *datenGrid = new QGridLayout(daten);
    ED_ArtikelNr = addField(daten, datenGrid, 0, 0, QStringLiteral("ED_ArtikelNr"), QStringLiteral("ArtikelNr"));
    ED_Menge = addField(daten, datenGrid, 0, 1, QStringLiteral("ED_Menge"), QStringLiteral("Menge"));
    ED_EKPreis = addField(daten, datenGrid, 0, 2, QStringLiteral("ED_EKPreis"), QStringLiteral("EK-Preis"));
    ED_Gewicht = addField(daten, datenGrid, 0, 3, QStringLiteral("ED_Gewicht"), QStringLiteral("Gewicht"));
    ED_Einheit = addField(daten, datenGrid, 1, 0, QStringLiteral("ED_Einheit"), QStringLiteral("Einheit"));
    ED_ErsatzTyp = addField(daten, datenGrid, 1, 1, QStringLiteral("ED_ErsatzTyp"), slotCaption());
    ED_Bemerkung = addField(daten, datenGrid, 1, 2, QStringLiteral("ED_Bemerkung"), QStringLiteral("Bemerkung"));
    // The remark edit, already put in grid row 3 by addField, is laid out again across columns 2
    // and 3.
    datenGrid->addWidget(ED_Bemerkung, 3, 2, 1, 2);
    auto *zeilenButtons = new QHBoxLayout;
    Btn_Add = button(daten, QStringLiteral("Btn_Add"), QStringLiteral("Hinzufügen"));
    Btn_Edit = button(daten, QStringLiteral("Btn_Edit"), QStringLiteral("Ändern"));
    BT_delete = button(daten, QStringLiteral("BT_delete"), QStringLiteral("Löschen"));
    zeilenButtons->addWidget(Btn_Add);
    zeilenButtons->addWidget(Btn_Edit);
    zeilenButtons->addWidget(BT_delete);
    zeilenButtons->addStretch();
    // Grid row 4 follows the edits of logical row 1 in grid row 3.
    datenGrid->addLayout(zeilenButtons, 4, 0, 1, 4);
    layout->addWidget(daten);

    auto *liste = new QGroupBox(QStringLiteral("Liste der zu buchenden Artikel"), this);
    auto *listeLayout = new QVBoxLayout(liste);
    ListView1 = new QTreeWidget(liste);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    listeLayout->addWidget(ListView1);
    // Stretch factor 1 gives the list all spare height.
    layout->addWidget(liste, 1);

    ED_LiefDatum->setText(Heute());
    connect(Btn_Add, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::Btn_AddClick);
    connect(Btn_Edit, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::Btn_EditClick);
    connect(BT_delete, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::BT_deleteClick);
    connect(Btn_Retrieve, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::Btn_RetrieveClick);
    connect(Btn_zugang, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::Btn_zugangClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::BitBtn5Click);
    // Closing goes through the signal, so the form's close and with it MayClose decide.
    connect(BitBtn4, &QPushButton::clicked, this, &TOrvo_LagerzugangFrame::closeRequested);
    connect(ListView1, &QTreeWidget::itemClicked, this, &TOrvo_LagerzugangFrame::lineClicked);
    // Only ticks by the user reach lineTicked; showLine and booking block the list's signals while
    // they set check states.
    connect(ListView1, &QTreeWidget::itemChanged, this, &TOrvo_LagerzugangFrame::lineTicked);
    connect(ED_ArtikelNr, &QLineEdit::editingFinished, this, &TOrvo_LagerzugangFrame::refreshPrice);
    connect(ED_BestellNr, &QLineEdit::textChanged, this, &TOrvo_LagerzugangFrame::updateButtons);
    // Also fires for the widths buildColumns sets, which is why buildColumns resets the flag
    // afterwards.
    connect(ListView1->header(), &QHeaderView::sectionResized, this, [this] { headerChanged_ = true; });
    buildColumns();
    updateButtons();
}

void TOrvo_LagerzugangFrame::buildColumns()
{
    QString kopf = kVorgabeKopf;
    if (Ini())
        kopf = Ini()->ReadString(kAbschnitt, QStringLiteral("ZugangHeader"),
                                 Ini()->ReadString(kAbschnitt, QStringLiteral("LagerZugangHeader"), kVorgabeKopf));
    QStringList eintraege = kopf.split(QLatin1Char('|'));
    // A shorter header is padded from the default by position: with six entries, Slot and
    // Bemerkung get "Ersatztyp:80" and "Bemerkung:120".
    while (eintraege.size() < Spalten)
        eintraege << kVorgabeKopf.split(QLatin1Char('|')).at(eintraege.size());
    QStringList titel;
    for (int i = 0; i < Spalten; ++i) {
        QString t = eintraege[i].section(QLatin1Char(':'), 0, 0);
        // The Slot title becomes slotCaption only while it reads Ersatztyp, so a title set in the
        // settings stays.
        titel << (i == Slot && t.trimmed() == QLatin1String("Ersatztyp") ? slotCaption() : t);
    }
    ListView1->setColumnCount(Spalten);
    ListView1->setHeaderLabels(titel);
    for (int i = 0; i < Spalten; ++i)
        ListView1->setColumnWidth(i, TextToInt(eintraege[i].section(QLatin1Char(':'), 1, 1), 60));
    // Entries past the eighth are dropped, so the kept header has exactly Spalten entries.
    shownHeader_ = eintraege.mid(0, Spalten).join(QLatin1Char('|'));
    // Reset after setColumnWidth, whose resize signals set the flag.
    headerChanged_ = false;
}

void TOrvo_LagerzugangFrame::saveColumns()
{
    if (!headerChanged_ || !Ini())
        return;
    // Starts from the header as built, so titles and every part after the width are kept.
    QStringList eintraege = shownHeader_.split(QLatin1Char('|'));
    for (int i = 0; i < eintraege.size() && i < Spalten; ++i) {
        QStringList teile = eintraege[i].split(QLatin1Char(':'));
        // An entry without ':' gets an empty width part so teile[1] exists.
        while (teile.size() < 2)
            teile << QString();
        // Hidden columns keep the width from the settings instead of their width while hidden.
        if (!ListView1->isColumnHidden(i))
            teile[1] = QString::number(ListView1->columnWidth(i));
        eintraege[i] = teile.join(QLatin1Char(':'));
    }
    // Always written under ZugangHeader, which buildColumns reads first next time.
    Ini()->WriteString(kAbschnitt, QStringLiteral("ZugangHeader"), eintraege.join(QLatin1Char('|')));
}

void TOrvo_LagerzugangFrame::Fill(const TZugangsAufruf &a, TXDGridEditFrame *artikelGrid, TXDGridEditFrame *detailGrid)
{
    // A later call with other grids or another handler leaves the first ones in place.
    if (!filled_) {
        filled_ = true;
        artikelHandler_ = a.artikelHandler.trimmed().isEmpty() ? QStringLiteral("Lager") : a.artikelHandler.trimmed();
        artikelGrid_ = artikelGrid;
        detailGrid_ = detailGrid;
        ED_Bemerkung->setText(a.bemerkung);
        const QString liste = QStringLiteral("LagerLieferschein");
        // Unit and weight are offered only when the delivery-note list has the order unit and
        // order weight columns; the price only when the stock table has EK.
        const bool einheit = HatFeld(db_, liste, QStringLiteral("Bestelleinheit"));
        const bool gewicht = HatFeld(db_, liste, QStringLiteral("Bestellgewicht"));
        showPrice_ = HatFeld(db_, kLagerTabelle, QStringLiteral("EK"));
        ED_Einheit->setVisible(einheit);
        ED_Gewicht->setVisible(gewicht);
        ED_EKPreis->setVisible(showPrice_);
        // isHidden rather than isVisible, since the frame may not be shown yet and isVisible would
        // then be false for every edit; each caption follows its buddy edit.
        for (QLabel *l : findChildren<QLabel *>())
            if (auto *e = qobject_cast<QLineEdit *>(l->buddy()))
                l->setVisible(!e->isHidden());
        ListView1->setColumnHidden(Preis, !showPrice_);
        ListView1->setColumnHidden(Gewicht, !gewicht);
        ListView1->setColumnHidden(Einheit, !einheit);
    }
    ED_ArtikelNr->setText(a.artikelNummer);
    // A count of 0, as from a command without a count, shows as 1.
    ED_Menge->setText(QString::number(a.anzahl == 0 ? 1 : a.anzahl));
    ED_Gewicht->setText(FloatToText(a.gewicht));
    // The date is reset to today on every fill, replacing a typed note date.
    ED_LiefDatum->setText(Heute());
    ED_Einheit->setText(a.einheit);
    ED_BestellNr->setText(a.bestellNr);
    ED_ErsatzTyp->setText(a.slot);
    refreshPrice();
    updateButtons();
}

double TOrvo_LagerzugangFrame::articlePrice(const QString &artikelNummer) const
{
    // -1 means no price: no EK column, a blank number, no article row returned, or the read
    // throws.
    if (!showPrice_ || artikelNummer.trimmed().isEmpty())
        return -1;
    try {
        const auto a = DbZeile::Lies(db_, kLagerTabelle, QStringLiteral("ArtikelNummer"), artikelNummer.trimmed(),
                                     {QStringLiteral("EK")}, false);
        return a ? a->Zahl(QStringLiteral("EK")) : -1;
    } catch (const std::exception &) {
        return -1;
    }
}

void TOrvo_LagerzugangFrame::refreshPrice()
{
    // With no price the field reads -1.00.
    ED_EKPreis->setText(QString::asprintf("%0.2f", articlePrice(ED_ArtikelNr->text())));
}

ZugangsZeile TOrvo_LagerzugangFrame::fromFields() const
{
    ZugangsZeile z;
    z.artikelNummer = ED_ArtikelNr->text().trimmed();
    z.anzahl = TextToInt(ED_Menge->text().trimmed(), 0);
    // A hidden price field gives -1 whatever it holds.
    z.ekPreis = showPrice_ ? TextToFloat(ED_EKPreis->text().trimmed(), -1) : -1;
    z.gewicht = TextToFloat(ED_Gewicht->text().trimmed(), 0);
    z.einheit = ED_Einheit->text().trimmed();
    z.slot = ED_ErsatzTyp->text().trimmed();
    z.bemerkung = ED_Bemerkung->text().trimmed();
    return ErfassteZeile(z);
}

void TOrvo_LagerzugangFrame::toFields(const ZugangsZeile &z)
{
    ED_ArtikelNr->setText(z.artikelNummer);
    ED_Menge->setText(QString::number(z.anzahl));
    ED_EKPreis->setText(QString::asprintf("%0.2f", z.ekPreis));
    // The weight is worked out from the unit edit as it stands before the next line overwrites it
    // with the line's unit.
    ED_Gewicht->setText(FloatToText(AngezeigtesGewicht(z, ED_Einheit->text())));
    ED_Einheit->setText(z.einheit);
    ED_ErsatzTyp->setText(z.slot);
    ED_Bemerkung->setText(z.bemerkung);
}

void TOrvo_LagerzugangFrame::showLine(QTreeWidgetItem *item, const ZugangsZeile &z)
{
    // Blocks itemChanged so setting the check box here does not run lineTicked.
    const QSignalBlocker stille(ListView1);
    // lineOf reads this text; the column texts are display only, price with two and weight with
    // three decimals.
    item->setData(Gebucht, kZeile, ZugangsZeileText(z));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Gebucht, z.gebucht ? Qt::Checked : Qt::Unchecked);
    item->setText(Artikel, z.artikelNummer);
    item->setText(Menge, QString::number(z.anzahl));
    item->setText(Preis, QString::asprintf("%0.2f €", z.ekPreis));
    item->setText(Gewicht, QString::asprintf("%0.3f", z.gewicht));
    item->setText(Einheit, z.einheit);
    item->setText(Slot, z.slot);
    item->setText(Bemerkung, z.bemerkung);
    for (int c : {Menge, Preis, Gewicht})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

ZugangsZeile TOrvo_LagerzugangFrame::lineOf(const QTreeWidgetItem *item) const
{
    ZugangsZeile z = LeseZugangsZeile(item->data(Gebucht, kZeile).toString());
    // The check box, not the stored text, decides the booked flag, as the user can tick a line by
    // hand.
    z.gebucht = item->checkState(Gebucht) == Qt::Checked;
    return z;
}

void TOrvo_LagerzugangFrame::addLine(const ZugangsZeile &z)
{
    auto *item = new QTreeWidgetItem(ListView1);
    showLine(item, z);
}

void TOrvo_LagerzugangFrame::Btn_AddClick()
{
    // Only article and count are checked; a count that does not parse counts as 0.
    if (ED_ArtikelNr->text().trimmed().isEmpty()) {
        ShowWarningBox(0, QStringLiteral("ArtikelNr ist nicht gesetzt"));
        return;
    }
    if (TextToInt(ED_Menge->text().trimmed(), 0) == 0) {
        ShowWarningBox(0, QStringLiteral("Zugangsmenge ist =0"));
        return;
    }
    addLine(fromFields());
    // By default the count is cleared and the remark kept; the slot is always cleared, so the next
    // line starts on the active supplier.
    if (IniBool(QStringLiteral("ZugangMengeLöschen"), true))
        ED_Menge->clear();
    ED_ErsatzTyp->clear();
    if (IniBool(QStringLiteral("ZugangBemerkungLöschen"), false))
        ED_Bemerkung->clear();
    ED_ArtikelNr->setFocus();
    updateButtons();
}

void TOrvo_LagerzugangFrame::Btn_EditClick()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item)
        return;
    // fromFields leaves gebucht false, so an edited line comes back unticked and is sent on the
    // next booking.
    showLine(item, fromFields());
    ListView1->setCurrentItem(ListView1->topLevelItem(ListView1->topLevelItemCount() - 1));
    updateButtons();
}

void TOrvo_LagerzugangFrame::BT_deleteClick()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item)
        return;
    const int index = ListView1->indexOfTopLevelItem(item);
    delete item;
    const int rest = ListView1->topLevelItemCount();
    // The line that moved into the deleted index becomes current, or the new last one: deleting
    // index 2 of 3 leaves 2 lines and selects index 1.
    if (rest > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(qMin(index, rest - 1)));
    updateButtons();
}

void TOrvo_LagerzugangFrame::lineClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    toFields(lineOf(item));
    // Asks the article handler to locate the clicked article, using the number shown in the list.
    SendCommand(artikelHandler_, QStringLiteral("LOCATEARTIKEL"), item->text(Artikel));
}

void TOrvo_LagerzugangFrame::lineTicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != Gebucht)
        return;
    updateButtons();
}

void TOrvo_LagerzugangFrame::Btn_RetrieveClick()
{
    orvo::db::DataSet *rows = detailGrid_ ? detailGrid_->ShownDataSet() : nullptr;
    // Needs both the detail grid and an order number, the same condition that enables the button.
    if (!detailGrid_ || ED_BestellNr->text().trimmed().isEmpty())
        return;
    QString filter = Ini() ? Ini()->ReadString(kAbschnitt, QStringLiteral("ZugangFilter"), kVorgabeFilter) : kVorgabeFilter;
    // Order 4711 gives the pattern 4711% passed through QuotedSqlString.
    filter.replace(QLatin1Char('#'), QuotedSqlString(ED_BestellNr->text().trimmed() + QLatin1Char('%')));
    // A refused filter adds nothing.
    if (!detailGrid_->SetFilter(filter))
        return;
    // The data set is fetched again after filtering.
    rows = detailGrid_->ShownDataSet();
    auto text = [&](const char *feld) {
        const orvo::db::Field *f = rows->findField(QString::fromLatin1(feld));
        // A missing field reads as empty, so count and weight become 0.
        return f ? f->asString().trimmed() : QString();
    };
    for (rows->first(); !rows->eof(); rows->next()) {
        ZugangsZeile z;
        z.artikelNummer = text("ArtikelNummer");
        z.ekPreis = articlePrice(z.artikelNummer);
        z.anzahl = TextToInt(text("BestellMenge"), 0);
        z.bemerkung = text("Bemerkung");
        // Unit and weight are read only when their edits are shown, as those columns may not
        // exist.
        if (!ED_Einheit->isHidden())
            z.einheit = text("Bestelleinheit");
        if (!ED_Gewicht->isHidden())
            z.gewicht = TextToFloat(text("Bestellgewicht"), 0);
        z.slot = text("LI_Index");
        // Positions with status OK arrive ticked and are skipped by booking.
        z.gebucht = text("Status") == QLatin1String("OK");
        // Positions are appended after any lines already in the list.
        addLine(ErfassteZeile(z));
    }
    // The grid's filter is cleared once the positions are read.
    detailGrid_->SetFilter(QString());
    updateButtons();
}

void TOrvo_LagerzugangFrame::Btn_zugangClick()
{
    // The window leaves stay-on-top for good at the first booking; show() is needed because
    // changing window flags hides a shown widget.
    if (QWidget *w = window(); w && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        w->show();
    }
    // The note fields are read once, untrimmed, for all lines.
    const Lieferschein schein{ED_LiefNr->text(), ED_LiefDatum->text(), ED_BestellNr->text()};
    int zeilen = 0, lieferscheine = 0, bestaende = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView1->topLevelItem(i);
        const ZugangsZeile z = lineOf(item);
        if (z.gebucht)
            continue;
        // Counts every line sent, including those that fail.
        ++zeilen;
        // Stays FALSE if the handler sets no result.
        QString ergebnis = QStringLiteral("FALSE");
        WriteLog(0, QStringLiteral("Lagerzugang für:") + z.artikelNummer, LOG_USER1);
        try {
            SendCommandLineResult(artikelHandler_, ZugangsBefehl(z, schein, QDate::currentDate()), ergebnis);
        } catch (const std::exception &e) {
            ShowErrorBox(0, QStringLiteral("ArtikelNr:") + z.artikelNummer
                                + QStringLiteral(";Fehler beim Lagerzugang;Artikel wird nicht gebucht; ;") + ErrorText(e));
            // A failing line stays unticked and is sent again on the next booking.
            continue;
        }
        const ZugangsAntwort antwort = LeseZugangsAntwort(ergebnis);
        if (antwort.lieferschein)
            ++lieferscheine;
        if (antwort.bestand)
            ++bestaende;
        // A line is ticked when either part accepted it; with neither it stays for the next run.
        if (antwort.lieferschein || antwort.bestand) {
            const QSignalBlocker stille(ListView1);
            item->setCheckState(Gebucht, Qt::Checked);
        }
    }
    // Accepted notes and stock changes against the lines sent.
    ShowInfoBox(0, ZugangsBilanz(lieferscheine, bestaende, zeilen));
    updateButtons();
}

bool TOrvo_LagerzugangFrame::AllesGebucht() const
{
    // True for an empty list too, so an empty note never asks a question and leaves booking
    // disabled.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(Gebucht) != Qt::Checked)
            return false;
    return true;
}

bool TOrvo_LagerzugangFrame::BitBtn5Click()
{
    // Asks only while some line is unticked; answering No keeps everything.
    if (!AllesGebucht()
        && AskYesNo(0, QStringLiteral("Es sind noch nicht alle Artikel gebucht;Lieferscheindaten verwerfen")) != TMsgButton::Yes)
        return false;
    ListView1->clear();
    // The order number is cleared with the line fields; the note number only when
    // ZugangLieferscheinLöschen is set.
    for (QLineEdit *e : {ED_ArtikelNr, ED_Menge, ED_EKPreis, ED_Gewicht, ED_Einheit, ED_ErsatzTyp, ED_Bemerkung, ED_BestellNr})
        e->clear();
    ED_LiefDatum->setText(Heute());
    if (IniBool(QStringLiteral("ZugangLieferscheinLöschen"), false))
        ED_LiefNr->clear();
    ED_LiefNr->setFocus();
    updateButtons();
    return true;
}

bool TOrvo_LagerzugangFrame::MayClose()
{
    return AllesGebucht()
           || AskYesNo(0, QStringLiteral("Es sind noch nicht alle Artikel gebucht;Zugangseingabe trotzdem schliessen")) == TMsgButton::Yes;
}

void TOrvo_LagerzugangFrame::updateButtons()
{
    // Booking stays possible while any line is not booked yet.
    Btn_zugang->setEnabled(!AllesGebucht());
    // detailGrid_ is a QPointer, so a destroyed grid disables the button.
    Btn_Retrieve->setEnabled(detailGrid_ && !ED_BestellNr->text().trimmed().isEmpty());
    const bool zeile = ListView1->currentItem() != nullptr;
    Btn_Edit->setEnabled(zeile);
    BT_delete->setEnabled(zeile);
}

QStringList TOrvo_LagerzugangFrame::Zeilen() const
{
    QStringList out;
    // One line text per item in list order, with the booked flag from the check box.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        out << ZugangsZeileText(lineOf(ListView1->topLevelItem(i)));
    return out;
}

QString TOrvo_LagerzugangFrame::GetHelpText() const
{
    return QStringLiteral("LIEFERSCHEIN   LieferscheinNr;Datum;eigene BestellNr|"
                          "HINZUFUEGEN    die Felder als neue Zeile|"
                          "BUCHEN         alle nicht gebuchten Zeilen buchen|"
                          "ZEILEN         die Zeilen (gebucht|Artikel|Menge|Preis|Gewicht|Einheit|Index|Bemerkung)|"
                          "NEUERLIEFERSCHEIN|SCHLIESSEN");
}

bool TOrvo_LagerzugangFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // Commands compare case-insensitively.
    const QString c = command.toUpper();
    if (c == QLatin1String("LIEFERSCHEIN")) {
        const QString t = QStringLiteral(";");
        // Parameters split at ';' are note number, date and order number; an empty date gives
        // today.
        ED_LiefNr->setText(ItemAt(1, params, t).trimmed());
        const QString datum = ItemAt(2, params, t).trimmed();
        ED_LiefDatum->setText(datum.isEmpty() ? Heute() : datum);
        ED_BestellNr->setText(ItemAt(3, params, t).trimmed());
    } else if (c == QLatin1String("HINZUFUEGEN")) {
        Btn_AddClick();
    } else if (c == QLatin1String("BUCHEN")) {
        // May show message boxes; TRUE only when no unticked line remains afterwards, which also
        // holds for an empty list.
        Btn_zugangClick();
        result = AllesGebucht() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (c == QLatin1String("ZEILEN")) {
        result = Zeilen().join(QLatin1Char('\n'));
    } else if (c == QLatin1String("NEUERLIEFERSCHEIN")) {
        // FALSE when the user keeps the lines at the question.
        result = BitBtn5Click() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (c == QLatin1String("SCHLIESSEN")) {
        emit closeRequested();
    } else {
        // Any other command goes to the base frame.
        return TObBaseFrame::ExecCommand(command, params, result);
    }
    return true;
}

TOrvo_LagerzugangFrameZe::TOrvo_LagerzugangFrameZe(orvo::db::Database &database, QWidget *parent)
    : TOrvo_LagerzugangFrame(database, parent)
{
    // Here slotCaption already returns Lieferant-Index, which captions the slot edit and the Slot
    // column.
    buildFrame();
}
