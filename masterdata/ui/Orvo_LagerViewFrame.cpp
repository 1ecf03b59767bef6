/*
 * The base view binds to the open main article window, using its data source and grid under the
 * main window's handler name plus "_View", and passes field exits and BeforeSave on to it.
 * Betreten closes a pending edit in the main window, cancels its filter, finds the same article
 * again and activates the view. The concrete view places edits for header, stock and order fields
 * and, when a main window exists, a grid over its own Lagerbewegung table, which is refiltered to
 * the current article whenever the record as a whole changes.
 */
#include "masterdata/ui/Orvo_LagerViewFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/ui/Orvo_ZeLagerFrameUnit.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TOrvo_LagerViewBaseFrame::TOrvo_LagerViewBaseFrame(QWidget *parent, const QString &name)
    : TMaskEditMainFrame(parent, name)
{
}

// Null when no main article window is open, which every caller checks.
TOrvo_ZeLagerFrame *TOrvo_LagerViewBaseFrame::Haupt() const
{
    return TOrvo_ZeLagerFrame::Haupt();
}

bool TOrvo_LagerViewBaseFrame::PreiseAnzeigen()
{
    // Without a configuration or without the key, prices are shown.
    return MainConfiguration() ? MainConfiguration()->ReadBool(QStringLiteral("Lager"), QStringLiteral("PreiseAnzeige"), true) : true;
}

bool TOrvo_LagerViewBaseFrame::Verbinden()
{
    TOrvo_ZeLagerFrame *haupt = Haupt();
    // A view that already has a handler name is bound and is not initialized again, so repeated
    // calls are harmless; without a main window the result is false.
    if (!haupt || !HandlerName().isEmpty())
        return haupt != nullptr;
    // The view shares the main window's source and grid, so both always show the same record.
    return InitFrame(haupt->FrameDataSource(), haupt->GridFrame(), haupt->HandlerName() + QStringLiteral("_View"));
}

void TOrvo_LagerViewBaseFrame::Betreten()
{
    TOrvo_ZeLagerFrame *haupt = Haupt();
    orvo::db::DataSet *dataSet = haupt ? haupt->MainDataSet() : nullptr;
    if (!dataSet || !Verbinden())
        return;
    // A pending edit of the main record is closed through the main window's PostOrCancel before
    // the filter is changed.
    if (IsEditing(dataSet))
        haupt->PostOrCancel(dataSet, false, false);
    // The number is read before CANCELFILTER, and the main data set is fetched again after the
    // command before the locate.
    const QString nr = GetFieldText(dataSet, QStringLiteral("Artikelnummer"));
    SendCommand(haupt->HandlerName(), QStringLiteral("CANCELFILTER"));
    dataSet = haupt->MainDataSet();
    // With an empty article number the record is not searched for.
    if (dataSet && !nr.isEmpty())
        locatedataSet(dataSet, QStringLiteral("Artikelnummer"), {nr});
    ActivateFame(HandlerName());
}

void TOrvo_LagerViewBaseFrame::AfterFieldChange(IDBControl *control, int key)
{
    TMaskEditMainFrame::AfterFieldChange(control, key);
    // The main window's field-exit rule gets the control's field name, but only when a control was
    // passed.
    if (control && Haupt())
        Haupt()->FeldVerlassen(control->dataField());
}

void TOrvo_LagerViewBaseFrame::BeforeSave(orvo::db::DataSet *dataSet)
{
    TMaskEditMainFrame::BeforeSave(dataSet);
    if (Haupt())
        Haupt()->BeforeSave(dataSet);
}

TOrvo_LagerViewFrame::TOrvo_LagerViewFrame(QWidget *parent)
    : TOrvo_LagerViewBaseFrame(parent, QStringLiteral("Orvo_LagerViewFrame"))
{
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QGridLayout;
    // Creates an edit bound to the field and a label, named "Edit_" and "L_" plus the field, and
    // puts them in columns 0 and 1 of the given row; these names are what findChild looks up
    // below.
    auto feld = [this](QGridLayout *g, int zeile, const QString &name, const QString &titel) {
        auto *edit = new TXDbMaskEdit(this);
        edit->setObjectName(QStringLiteral("Edit_") + name);
        edit->setDataField(name);
        auto *label = new QLabel(titel, this);
        label->setObjectName(QStringLiteral("L_") + name);
        edit->setLabel(label);
        g->addWidget(label, zeile, 0);
        g->addWidget(edit, zeile, 1);
    };
    feld(kopf, 0, QStringLiteral("Artikelnummer"), QStringLiteral("Artikelnummer:"));
    feld(kopf, 1, QStringLiteral("Reserve5"), QStringLiteral("Hinweis:"));
    feld(kopf, 2, QStringLiteral("DatumErnteVK"), QStringLiteral("Ernte:"));
    layout->addLayout(kopf);
    auto *boxen = new QHBoxLayout;
    auto *bestand = new QGroupBox(QStringLiteral("Bestand"), this);
    auto *b = new QGridLayout(bestand);
    int z = 0;
    // z counts the rows, so after the four fields the checkbox lands in row 4, column 1.
    for (const auto &[name, titel] : {std::pair{"Bestandmenge", "Bestand:"}, std::pair{"Bestandeinheit", "Einheit:"},
                                      std::pair{"Warenwert", "Warenwert:"}, std::pair{"Lagerpack", "Lagerpackung:"}})
        feld(b, z++, QString::fromLatin1(name), QString::fromUtf8(titel));
    auto *fuehrung = new TDBCheckBox(QStringLiteral("Bestandsführung"), this);
    fuehrung->setDataField(QStringLiteral("Bestandsfuehrung"));
    b->addWidget(fuehrung, z, 1);
    // The stock value is a price: shown only where prices may be seen.
    for (QWidget *w : {static_cast<QWidget *>(findChild<TXDbMaskEdit *>(QStringLiteral("Edit_Warenwert"))),
                       static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("L_Warenwert")))})
        w->setVisible(PreiseAnzeigen());
    boxen->addWidget(bestand);
    auto *bestellung = new QGroupBox(QStringLiteral("Bestellung"), this);
    auto *o = new QGridLayout(bestellung);
    z = 0;
    for (const auto &[name, titel] : {std::pair{"Bestellmenge", "Bestellmenge:"}, std::pair{"Bestellgewicht", "Bestellgewicht:"},
                                      std::pair{"MengenEinheit", "Packung:"}, std::pair{"Lieferant", "Lieferant:"}})
        feld(o, z++, QString::fromLatin1(name), QString::fromUtf8(titel));
    auto *vorschlag = new TDBCheckBox(QStringLiteral("Bestellvorschlag"), this);
    vorschlag->setDataField(QStringLiteral("Bestellvorschlag"));
    o->addWidget(vorschlag, z, 1);
    boxen->addWidget(bestellung);
    layout->addLayout(boxen);
    // Without a main window no journal table or grid is built; bewegungen_ stays null and
    // ZeigeBewegungen does nothing.
    if (TOrvo_ZeLagerFrame *haupt = Haupt()) {
        // The view owns its own Table on the main data set's database, independent of the main
        // window's tables.
        journal_ = std::make_unique<orvo::db::Table>(haupt->MainDataSet()->database(), QStringLiteral("Lagerbewegung"));
        journal_->open();
        bewegungen_ = new TXDGridEditFrame(this, QStringLiteral("LagerViewBewegungen"));
        bewegungen_->InitFrame(journal_.get());
        layout->addWidget(bewegungen_, 1);
        // Binding comes first because the connection below uses ControlSource().
        Verbinden();
        // Only a change signalled without a field refilters the movements; edits of single fields
        // do not.
        connect(ControlSource(), &orvo::db::DataSource::dataChanged, this, [this](const orvo::db::Field *f) {
            if (!f)
                ZeigeBewegungen();
        });
        ZeigeBewegungen();
    }
}

TOrvo_LagerViewFrame::~TOrvo_LagerViewFrame()
{
    // The grid exists only when a main window was found during construction.
    if (bewegungen_)
        bewegungen_->Release();
}

void TOrvo_LagerViewFrame::ZeigeBewegungen()
{
    // An empty article number still sets a filter that compares against the quoted empty text.
    if (bewegungen_ && MainDataSet())
        bewegungen_->SetFilter(QStringLiteral("ArtikelNummer = ")
                               + QuotedSqlString(GetFieldText(MainDataSet(), QStringLiteral("Artikelnummer"))));
}
