/*
 * Builds the contact-person detail frame: a horizontal splitter holds the inherited grid in one
 * group box and a memo bound to the field "Bemerkung" in the other, and the splitter goes into the
 * base frame's main layout. An import update of a row that is being edited also runs the
 * contact-person import rule over that row's fields. Activation does what the base frame does and
 * also asks the owning window to select this frame's tab.
 */
#include "masterdata/ui/Orvo_AnsprechpartnerFrame.h"

#include "core/Ob_MessageController.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_AdresseFelder.h"
#include "masterdata/Orvo_Felder.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QSplitter>

namespace {
// Instance counter for this frame class, handed to the base constructor.
TInstanceCounter g_instances;
}

TOrvo_AnsprechpartnerFrame::TOrvo_AnsprechpartnerFrame(QWidget *parent)
    : TOrvo_DetailFrame(parent, QStringLiteral("Orvo_AnsprechpartnerFrame"), QStringLiteral("XDG_Details"), &g_instances)
{
    Splitter = new QSplitter(Qt::Horizontal, this);
    AnsprechGroupBox = new QGroupBox(QStringLiteral("Ansprechpartner"), Splitter);
    AnsprechGroupBox->setObjectName(QStringLiteral("AnsprechGroupBox"));
    auto *gridBox = new QVBoxLayout(AnsprechGroupBox);
    gridBox->setContentsMargins(4, 4, 4, 4);
    gridBox->addWidget(Grid());
    InfoGroupBox = new QGroupBox(QStringLiteral("Info"), Splitter);
    InfoGroupBox->setObjectName(QStringLiteral("InfoGroupBox"));
    auto *infoBox = new QVBoxLayout(InfoGroupBox);
    infoBox->setContentsMargins(4, 4, 4, 4);
    DBMemo_Info = new TDBMemo(InfoGroupBox);
    DBMemo_Info->setObjectName(QStringLiteral("DBMemo_Info"));
    DBMemo_Info->setDataField(QStringLiteral("Bemerkung"));
    infoBox->addWidget(DBMemo_Info);
    // Extra width is split 3:1, so the grid gets three quarters and the remark memo one quarter.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);
    MainLayout()->addWidget(Splitter);
}

void TOrvo_AnsprechpartnerFrame::UpdateDataset(orvo::db::DataSet *dataSet, int mode)
{
    // The base update runs first, and the import rule then touches only rows that are still in
    // edit state.
    TOrvo_DetailFrame::UpdateDataset(dataSet, mode);
    if (mode == UPDATE_IMPORT && dataSet && IsEditing(dataSet)) {
        orvo::masterdata::DataSetFelder felder(*dataSet);
        orvo::masterdata::AnsprechpartnerImportieren(felder);
    }
}

void TOrvo_AnsprechpartnerFrame::Activated()
{
    TOrvo_DetailFrame::Activated();
    // The base has already sent ACTIVEHANDLER; the tab is named by the handler name up to its
    // first "_", so a handler "X_Y" sends "SELECT_TS_D X".
    if (!OwnerHandler().isEmpty())
        SendCommandLine(OwnerHandler(), QStringLiteral("SELECT_TS_D ") + HandlerName().section(QLatin1Char('_'), 0, 0));
}
