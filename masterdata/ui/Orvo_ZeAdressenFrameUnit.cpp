/*
 * Builds the address window. The field tabs Adressen and Bankverbindung go into PageControl_A
 * before InitFrame binds the source, and only with a tool bar does buildDetails then put the list
 * and a detail tab widget into one splitter on PageControl_B's first tab. The contact,
 * special-price and position cursors are linked to the address source on KundenNummer; the first
 * window reuses the data module's cursors and records their earlier links in sharedLinks_, which
 * the destructor restores before freeing any clones. The edit hooks of the base frame run the
 * address rules through applyRule, which reloads every control the user has not touched.
 */
#include "masterdata/ui/Orvo_ZeAdressenFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_AdressLoeschung.h"
#include "masterdata/Orvo_AdresseFelder.h"
#include "masterdata/Orvo_Felder.h"
#include "masterdata/ui/Orvo_AnsprechpartnerFrame.h"
#include "masterdata/ui/Orvo_SonderpreislisteFrame.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::Table;
using namespace orvo::masterdata;

namespace {

// Instance counter shared by every address window and handed to the base frame.
TInstanceCounter g_adressenCount;

const QString kKundenNummer = QStringLiteral("KundenNummer");
// Index of the "gekaufte Artikel" tab: buildDetails adds it third, after Ansprechpartner (0) and
// Sonderpreisliste (1), and linkPositions links the positions only while this index is current, so
// the order of those tabs and this value go together.
constexpr int kPositionsTab = 2;

// Puts a group box into the given grid cell, named "GroupBox_" plus the caption without spaces
// ("Sonstiges" gives "GroupBox_Sonstiges"), and returns its form layout; Edit and Check reach the
// box as parent through form->parentWidget().
QFormLayout *AddBox(QWidget *tab, QGridLayout *grid, const QString &caption, int row, int column, int rowSpan = 1)
{
    auto *box = new QGroupBox(caption, tab);
    box->setObjectName(QStringLiteral("GroupBox_") + RemoveChars(caption, QStringLiteral(" ")));
    grid->addWidget(box, row, column, rowSpan, 1);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

// The tab scrolls rather than taking the list's room on a small screen.
QWidget *Scrollable(QWidget *content)
{
    auto *scroll = new QScrollArea;
    // The scroll area, not the content, is the widget added as the tab page, so it carries the
    // page name TabSheetName derives from the content's object name.
    scroll->setObjectName(TabSheetName(content->objectName()));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

template<typename Control>
Control *Bind(Control *control, const QString &field)
{
    // The object name becomes the field name, so a control can be found by its field; the typed
    // pointer comes back for further setup.
    control->setObjectName(field);
    control->setDataField(field);
    return control;
}

void Edit(QFormLayout *form, const QString &field, const QString &caption)
{
    auto *edit = Bind(new TXDbMaskEdit(form->parentWidget()), field);
    auto *label = new QLabel(caption, form->parentWidget());
    // The label is linked to the edit and also placed as the row's label.
    edit->setLabel(label);
    form->addRow(label, edit);
}

void Check(QFormLayout *form, const QString &field, const QString &caption)
{
    // The check box shows its own caption, so the row label stays empty.
    form->addRow(QString(), Bind(new TDBCheckBox(caption, form->parentWidget()), field));
}

} // namespace

TOrvo_ZeAdressenFrame::TOrvo_ZeAdressenFrame(QWidget *parent, DataSource *source, bool withToolBar)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("Orvo_ZeAdressenFrame"), &g_adressenCount), withToolBar_(withToolBar)
{
    // The field controls must exist before InitFrame binds the source; when InitFrame fails the
    // constructor stops there, with no details, sub tables or restored layout.
    buildFieldTabs();
    if (!InitFrame(source))
        return;
    // Without a tool bar buildDetails never runs, so contacts_, specialPrices_ and PageControl_3
    // stay null.
    ToolBar()->setVisible(withToolBar_);
    // The details come after InitFrame: their controls belong to their own frames.
    if (withToolBar_)
        buildDetails();
    // Deleting an address takes its contact persons and special prices along (after 20001).
    AddSubTable(QStringLiteral("Ansprechpartner"), contacts_ ? qobject_cast<Table *>(contacts_->dataSet()) : nullptr);
    // Without details, or when a cursor's data set is not a Table, nullptr is passed for that sub
    // table.
    AddSubTable(QStringLiteral("Sonderpreisliste"), specialPrices_ ? qobject_cast<Table *>(specialPrices_->dataSet()) : nullptr);
    // Runs after the details exist, since it restores the contact splitter and the detail tab and
    // then links the positions when that tab is the stored one.
    restoreLayout();
}

TOrvo_ZeAdressenFrame::~TOrvo_ZeAdressenFrame()
{
    // Saved first, while the contact frame and PageControl_3 still exist.
    saveLayout();
    // The details let go of their cursors before those are freed.
    delete AnsprechpartnerFrame;
    delete SonderpreislisteFrame;
    // The positions grid goes before positionsSource_ and positions_ are released below.
    delete m_XDG_Artikel;
    // The module's cursors follow their declared master again.
    for (const SharedLink &link : sharedLinks_) {
        if (!link.table)
            continue;
        link.table->setMasterSource(nullptr);
        link.table->setMasterFields(link.fields);
        link.table->setMasterSource(link.master);
    }
    if (DBM()) {
        // Only clones are freed; shared cursors stay owned by the module.
        if (ownDetailCursors_) {
            DBM()->FreeCloneDataSource(contacts_);
            DBM()->FreeCloneDataSource(specialPrices_);
        }
        // The DataSource wrapping positions_ goes before the table clone itself is freed.
        positionsSource_.reset();
        DBM()->FreeClone(positions_);
    }
}

void TOrvo_ZeAdressenFrame::buildFieldTabs()
{
    auto *adressen = new QWidget;
    adressen->setObjectName(QStringLiteral("Adressen"));
    auto *grid = new QGridLayout(adressen);
    // Anschrift spans both rows of column 0; Sonstiges and Konditionen take row 0 of columns 1 and
    // 2, Merkmale and Auswahl row 1 below them.
    QFormLayout *anschrift = AddBox(adressen, grid, QStringLiteral("Anschrift"), 0, 0, 2);
    for (const auto &[field, caption] : {std::pair{"KundenNummer", "Kundennummer:"}, {"Matchcode", "Matchcode:"},
                                         {"Anrede", "Anrede:"}, {"Titel", "Titel:"}, {"Vorname", "Vorname:"},
                                         {"Name", "Name:"}, {"Namezusatz", "Namezusatz:"}, {"Strasse", "Strasse:"},
                                         {"Plz", "PLZ:"}, {"Ort", "Ort:"}, {"LandesCode", "Landescode:"}, {"Land", "Land:"}})
        Edit(anschrift, field, caption);
    auto *block = Bind(new TDBMemo(anschrift->parentWidget()), QStringLiteral("Name2"));
    // Bind named the memo after its field Name2; this name replaces that one, while the data field
    // stays Name2.
    block->setObjectName(QStringLiteral("DB_Anschrift"));
    block->setFixedHeight(56);
    anschrift->addRow(new QLabel(QStringLiteral("Anschrift:"), anschrift->parentWidget()), block);

    QFormLayout *sonstiges = AddBox(adressen, grid, QStringLiteral("Sonstiges"), 0, 1);
    for (const auto &[field, caption] : {std::pair{"Telefon", "Telefon:"}, {"Telefon2", "Telefon 2:"}, {"Handy", "Handy:"},
                                         {"Fax", "Fax:"}, {"E_Mail", "E-Mail:"}, {"Internet", "Internet:"},
                                         {"Postfach", "Postfach:"}, {"Postfach_Plz", "Postfach PLZ:"},
                                         {"Postfach_Ort", "Postfach Ort:"}})
        Edit(sonstiges, field, caption);
    auto *sprache = Bind(new TDBComboBox(sonstiges->parentWidget()), QStringLiteral("Sprache"));
    sprache->addItems({QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("I"), QStringLiteral("E")});
    sonstiges->addRow(new QLabel(QStringLiteral("Sprache:"), sonstiges->parentWidget()), sprache);
    Check(sonstiges, QStringLiteral("Postfachaddresse"), QStringLiteral("Postfachadresse"));

    QFormLayout *konditionen = AddBox(adressen, grid, QStringLiteral("Konditionen"), 0, 2);
    for (const auto &[field, caption] : {std::pair{"Zahlungsart", "Zahlungsart:"}, {"Zahlziel", "Zahlziel:"},
                                         {"SkontoZahlziel", "Skonto-Zahlziel:"}, {"Preisgruppe", "Preisgruppe:"},
                                         {"KundenGruppe", "Kundengruppe:"}, {"Waehrung", "Währung:"},
                                         {"RechAn", "Rechnung an:"}, {"LiefKundenNummer", "Lieferadresse:"},
                                         {"Reserve1", "Reserve 1:"}, {"Reserve2", "Reserve 2:"}})
        Edit(konditionen, field, caption);
    QFormLayout *merkmale = AddBox(adressen, grid, QStringLiteral("Merkmale"), 1, 1, 1);
    for (const auto &[field, caption] : {std::pair{"Skonto", "Skonto"}, {"Mahnsperre", "Mahnsperre"},
                                         {"KeineMwst", "keine MwSt."}, {"Hauptlager", "Hauptlager"},
                                         {"Liefersperre", "Liefersperre"}, {"Inaktiv", "Inaktiv"}})
        Check(merkmale, field, caption);
    QFormLayout *auswahl = AddBox(adressen, grid, QStringLiteral("Auswahl"), 1, 2, 1);
    for (const auto &[field, caption] : {std::pair{"InfoKunde", "Kundeninfo"}, {"Auswahl1", "Auswahl 1"},
                                         {"Auswahl2", "Auswahl 2"}, {"Auswahl3", "Auswahl 3"}})
        Check(auswahl, field, caption);
    // Column 0 gets 3 of every 7 parts of spare width, columns 1 and 2 get 2 each.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    PageControl_A->addTab(Scrollable(adressen), QStringLiteral("Adressen"));

    auto *bank = new QWidget;
    bank->setObjectName(QStringLiteral("Bankverbindung"));
    auto *bankGrid = new QGridLayout(bank);
    QFormLayout *buchhaltung = AddBox(bank, bankGrid, QStringLiteral("Buchhaltung"), 0, 0);
    Edit(buchhaltung, QStringLiteral("BuchhaltKonto"), QStringLiteral("Konto:"));
    Edit(buchhaltung, QStringLiteral("BuchhaltGegenKonto"), QStringLiteral("Gegenkonto:"));
    QFormLayout *bankdaten = AddBox(bank, bankGrid, QStringLiteral("Bankdaten"), 0, 1);
    for (const auto &[field, caption] : {std::pair{"Bankname", "Bank:"}, {"Bankleitzahl", "Bankleitzahl:"},
                                         {"Kontonr", "Konto-Nr.:"}, {"IBAN", "IBAN:"}, {"BIC", "BIC:"}})
        Edit(bankdaten, field, caption);
    QFormLayout *bemerkung = AddBox(bank, bankGrid, QStringLiteral("Bemerkung"), 0, 2);
    bemerkung->addRow(Bind(new TDBMemo(bemerkung->parentWidget()), QStringLiteral("Bemerkung")));
    // The empty row 1 takes all spare height, keeping the three boxes at the top.
    bankGrid->setRowStretch(1, 1);
    PageControl_A->addTab(Scrollable(bank), QStringLiteral("Bankverbindung"));
}

void TOrvo_ZeAdressenFrame::buildDetails()
{
    // The list and the detail tabs share the list's tab, one above the other.
    const QString caption = PageControl_B->tabText(0);
    // The main grid leaves tab 0 and goes into a vertical splitter that takes its place under the
    // same caption, with PageControl_3 below it.
    PageControl_B->removeTab(0);
    listSplitter_ = new QSplitter(Qt::Vertical, PageControl_B);
    listSplitter_->setObjectName(QStringLiteral("Splitter_Liste"));
    m_XDG_MainGrid->setParent(listSplitter_);
    listSplitter_->addWidget(m_XDG_MainGrid);
    PageControl_3 = new QTabWidget(listSplitter_);
    PageControl_3->setObjectName(QStringLiteral("PageControl_3"));
    listSplitter_->addWidget(PageControl_3);
    m_XDG_MainGrid->show(); // taken off its tab, it was hidden
    listSplitter_->setStretchFactor(0, 3);
    listSplitter_->setStretchFactor(1, 2);
    // Starting heights 300 and 200; later height changes are shared 3 to 2 by the stretch factors.
    listSplitter_->setSizes({300, 200});
    PageControl_B->insertTab(0, listSplitter_, caption);
    PageControl_B->setCurrentIndex(0);

    TDBM *dbm = DBM();
    // The detail cursors follow whichever source drives the list: the grid frame's, or the frame's
    // own when there is no grid frame.
    DataSource *addresses = GridFrame() ? GridFrame()->GridDataSource() : FrameDataSource();
    // The first window works on the module's cursors, every further one on its own.
    ownDetailCursors_ = instanceNumber() > 1 || !dbm;
    // Returns null without a data module. A module cursor has its previous master and master
    // fields recorded before it is relinked, so the destructor can undo this; either way the
    // cursor is linked on KundenNummer to the addresses and opened if closed. A source whose data
    // set is not a Table comes back unlinked.
    auto cursor = [&](const QString &table) -> DataSource * {
        if (!dbm)
            return nullptr;
        DataSource *source = ownDetailCursors_ ? dbm->CloneDataSource(table, true, nullptr, dbm->FindDataSource(table), false)
                                               : dbm->FindDataSource(table);
        if (auto *detail = source ? qobject_cast<Table *>(source->dataSet()) : nullptr) {
            if (!ownDetailCursors_)
                sharedLinks_.append({detail, detail->masterSource(), detail->masterFields()});
            detail->setMasterFields(kKundenNummer);
            detail->setMasterSource(addresses);
            if (!detail->isActive())
                detail->open();
        }
        return source;
    };
    contacts_ = cursor(QStringLiteral("Ansprechpartner"));
    specialPrices_ = cursor(QStringLiteral("Sonderpreisliste"));

    AnsprechpartnerFrame = new TOrvo_AnsprechpartnerFrame(PageControl_3);
    PageControl_3->addTab(AnsprechpartnerFrame, QStringLiteral("Ansprechpartner"));
    // Both detail frames get this window's handler name along with their cursor.
    AnsprechpartnerFrame->InitDetail(contacts_, HandlerName());
    SonderpreislisteFrame = new TOrvo_SonderpreislisteFrame_1(PageControl_3);
    PageControl_3->addTab(SonderpreislisteFrame, QStringLiteral("Sonderpreisliste"));
    SonderpreislisteFrame->InitDetail(specialPrices_, HandlerName());

    m_XDG_Artikel = new TXDGridEditFrame(PageControl_3, QStringLiteral("m_XDG_Artikel"));
    PageControl_3->addTab(m_XDG_Artikel, QStringLiteral("gekaufte Artikel"));
    // The positions get a clone of their own, sorted by AuftragNummer and not yet linked. If the
    // clone fails the tab stays without a data source and positions_ stays null, which makes
    // linkPositions return at once.
    if (dbm && (positions_ = dbm->CloneTable(QStringLiteral("Verkauf-Artikel"), false, nullptr, false))) {
        positions_->setIndexName(QStringLiteral("AuftragNummer"));
        positions_->open();
        positionsSource_ = std::make_unique<DataSource>(positions_);
        m_XDG_Artikel->InitFrame(positionsSource_.get());
        // Positions change only through their order, where the stock is booked.
        for (QAction *action : {m_XDG_Artikel->Action_Add, m_XDG_Artikel->Action_Edit, m_XDG_Artikel->Action_Delete})
            action->setEnabled(false);
    }
    // Every tab change rechecks the link, so positions are filtered by address only while
    // kPositionsTab is current.
    connect(PageControl_3, &QTabWidget::currentChanged, this, [this] { linkPositions(); });
}

// Does nothing when the link already matches the tab. From tab 0 to 2: linked is true with no
// master, so the positions are indexed by KundenNummer and linked. From 2 to 1: they are unlinked
// and sorted by AuftragNummer. From 0 to 1: nothing changes and the refresh is skipped.
void TOrvo_ZeAdressenFrame::linkPositions()
{
    if (!positions_)
        return;
    const bool linked = PageControl_3->currentIndex() == kPositionsTab;
    if (linked == (positions_->masterSource() != nullptr))
        return;
    // Bought articles of the address while their tab is shown; otherwise all positions by order.
    positions_->setMasterSource(nullptr);
    // The master is dropped first and set again only after index and master fields are in place.
    positions_->setIndexName(linked ? kKundenNummer : QStringLiteral("AuftragNummer"));
    if (linked) {
        positions_->setMasterFields(kKundenNummer);
        positions_->setMasterSource(GridFrame() ? GridFrame()->GridDataSource() : FrameDataSource());
    }
    m_XDG_Artikel->RefreshResult(positions_);
}

bool TOrvo_ZeAdressenFrame::selectDetailTab(const QString &caption)
{
    // False in a pick window, which has no PageControl_3, and when no tab matches.
    if (!PageControl_3)
        return false;
    for (int i = 0; i < PageControl_3->count(); ++i) {
        // The lists add their count to the caption ("Ansprechpartner [2]").
        const QString text = PageControl_3->tabText(i).section(QLatin1Char('['), 0, 0).remove(QLatin1Char('&')).trimmed();
        if (SameText(text, caption.trimmed())) {
            PageControl_3->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool TOrvo_ZeAdressenFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString cmd = command.toUpper();
    // The tab switch happens only when the name differs from this frame's own handler name
    // ("Sonderpreisliste_1" selects "Sonderpreisliste"); ACTIVEHANDLER then still goes on to the
    // base frame.
    if (cmd == QLatin1String("ACTIVEHANDLER") && !params.trimmed().isEmpty() && !SameText(params.trimmed(), HandlerName()))
        selectDetailTab(params.trimmed().section(QLatin1Char('_'), 0, 0));
    // SELECT_TS_D ends here with the search's result and never reaches the base frame.
    if (cmd == QLatin1String("SELECT_TS_D"))
        return selectDetailTab(params.trimmed().section(QLatin1Char('_'), 0, 0));
    return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
}

QString TOrvo_ZeAdressenFrame::GetHelpText() const
{
    return TOb_DB_MaskInputFrame::GetHelpText()
           + QStringLiteral("|SELECT_TS_D <Tab>  Ansprechpartner, Sonderpreisliste oder gekaufte Artikel zeigen");
}

void TOrvo_ZeAdressenFrame::ActivateFame(const QString &name)
{
    // After the base activation only the special prices are relinked, and only when they point at
    // another source; the contacts are not touched here.
    TOb_DB_MaskInputFrame::ActivateFame(name);
    // The special prices follow the address whenever the window becomes active.
    if (auto *prices = specialPrices_ ? qobject_cast<Table *>(specialPrices_->dataSet()) : nullptr) {
        DataSource *addresses = GridFrame() ? GridFrame()->GridDataSource() : FrameDataSource();
        if (prices->masterSource() != addresses) {
            prices->setMasterFields(kKundenNummer);
            prices->setMasterSource(addresses);
        }
    }
}

// Does nothing unless the data set is being edited. The rule works on the record through a
// DataSetFelder wrapper; then every control the user has not modified reloads, so values set by
// the rule show while typed input stays.
void TOrvo_ZeAdressenFrame::applyRule(DataSet *dataSet, const std::function<void(IFelder &)> &rule)
{
    if (!dataSet || !IsEditing(dataSet))
        return;
    DataSetFelder felder(*dataSet);
    rule(felder);
    for (IDBControl *control : Controls())
        if (!control->isModified())
            control->loadFromField();
}

void TOrvo_ZeAdressenFrame::UpdateDataset(DataSet *dataSet, int mode)
{
    TOb_DB_MaskInputFrame::UpdateDataset(dataSet, mode);
    // The base update runs first; the rule's import flag is true only for mode UPDATE_IMPORT.
    applyRule(dataSet, [mode](IFelder &f) { AdresseAktualisieren(f, mode == UPDATE_IMPORT); });
}

void TOrvo_ZeAdressenFrame::BeginEdit(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeginEdit(dataSet);
    applyRule(dataSet, [](IFelder &f) { AdresseBearbeiten(f); });
}

void TOrvo_ZeAdressenFrame::BeginInsert(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeginInsert(dataSet);
    applyRule(dataSet, [](IFelder &f) { AdresseEinfuegen(f); });
}

void TOrvo_ZeAdressenFrame::BeforePost(DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeforePost(dataSet);
    // The save rule runs after the base BeforePost, while the record is still in edit, so its
    // values go out with the post.
    applyRule(dataSet, [](IFelder &f) { AdresseSpeichern(f); });
}

void TOrvo_ZeAdressenFrame::AfterFieldChange(IDBControl *control, int key)
{
    TOb_DB_MaskInputFrame::AfterFieldChange(control, key);
    // A null control reaches only the base handler.
    if (!control)
        return;
    tOb_MemIniFile *ini = MainConfiguration();
    // Setname2 is read again on each field change from section Adressen of the main configuration,
    // with kSetname2Standard when there is no configuration or no entry.
    const QString setname2 = ini ? ini->ReadString(QStringLiteral("Adressen"), QStringLiteral("Setname2"), QLatin1String(kSetname2Standard))
                                 : QString::fromLatin1(kSetname2Standard);
    // The rule acts on the main data set and learns the left field from the control's data field.
    applyRule(MainDataSet(), [&](IFelder &f) { AdresseFeldVerlassen(f, control->dataField(), setname2); });
}

bool TOrvo_ZeAdressenFrame::OnFieldKeyDown(QWidget *widget, int key, Qt::KeyboardModifiers shift)
{
    // F3 in an empty number field draws the next address number.
    auto *edit = dynamic_cast<TXDbMaskEdit *>(widget);
    DataSet *dataSet = MainDataSet();
    // Taken only for plain F3 in the KundenNummer edit while the record is edited and the edit is
    // empty; everything else goes to the base handler.
    if (key == Qt::Key_F3 && shift == Qt::NoModifier && edit && SameText(edit->dataField(), kKundenNummer) && dataSet
        && IsEditing(dataSet) && edit->text().trimmed().isEmpty()) {
        const QString nummer = NaechsteKundennummer();
        if (!nummer.isEmpty()) {
            SetFieldValue(dataSet, kKundenNummer, nummer);
            edit->loadFromField();
        }
        // The key counts as handled even when no number came back and nothing changed.
        return true;
    }
    return TOb_DB_MaskInputFrame::OnFieldKeyDown(widget, key, shift);
}

bool TOrvo_ZeAdressenFrame::DeleteDataSet(DataSet *dataSet, bool ask)
{
    // The question comes only for a single existing record that is not being edited; with more
    // than one grid row selected it is skipped.
    if (dataSet && !dataSet->isEmpty() && !IsEditing(dataSet) && !(GridFrame() && GridFrame()->SelectedCount() > 1)) {
        const AdressLoeschung frage =
            FrageAdressLoeschung(dataSet->database(), GetFieldText(dataSet, kKundenNummer), this);
        // Any other answer continues to the base delete with ask unchanged.
        if (frage == AdressLoeschung::Abgelehnt)
            return false;
    }
    return TOb_DB_MaskInputFrame::DeleteDataSet(dataSet, ask);
}

void TOrvo_ZeAdressenFrame::restoreLayout()
{
    // Without table settings nothing is restored, not even the positions link.
    if (!TableSettings())
        return;
    const QString section = objectName();
    if (AnsprechpartnerFrame) {
        const int width = TableSettings()->ReadInteger(section, QStringLiteral("AnsprechGroupBox_Width"), 0);
        // A stored width of 0, or none, leaves the splitter as it is; otherwise the second pane
        // gets the rest of the frame's width, but at least 100.
        if (width > 0)
            AnsprechpartnerFrame->Splitter->setSizes({width, qMax(100, AnsprechpartnerFrame->width() - width)});
    }
    // The stored index is clamped to the tabs present: 5 with three tabs becomes 2.
    if (PageControl_3)
        PageControl_3->setCurrentIndex(
            qBound(0, TableSettings()->ReadInteger(section, QStringLiteral("PageControl_3.TabIndex"), 0), PageControl_3->count() - 1));
    // With tab 2 restored the positions are linked at once, not on the next tab change.
    linkPositions();
}

void TOrvo_ZeAdressenFrame::saveLayout()
{
    if (!TableSettings())
        return;
    const QString section = objectName();
    if (AnsprechpartnerFrame)
        TableSettings()->WriteInteger(section, QStringLiteral("AnsprechGroupBox_Width"), AnsprechpartnerFrame->AnsprechGroupBox->width());
    if (PageControl_3)
        TableSettings()->WriteInteger(section, QStringLiteral("PageControl_3.TabIndex"), PageControl_3->currentIndex());
}

TObBaseFrame *CreateAdressenPage(QWidget *parent, const QString &)
{
    // The caption is not used; no page is made without a data module, an Adressen source or an
    // open data set.
    DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Adressen")) : nullptr;
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return new TOrvo_ZeAdressenFrame(parent, source);
}
