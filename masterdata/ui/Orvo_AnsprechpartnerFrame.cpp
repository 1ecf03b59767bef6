#include "masterdata/ui/Orvo_AnsprechpartnerFrame.h"

#include "core/Ob_MessageController.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QSplitter>

namespace {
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
    infoBox->addWidget(DBMemo_Info);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);
    MainLayout()->addWidget(Splitter);
}

void TOrvo_AnsprechpartnerFrame::DetailReady()
{
    DBMemo_Info->setDataField(QStringLiteral("Bemerkung"));
    DBMemo_Info->setDataSource(Grid()->GridDataSource());
}

void TOrvo_AnsprechpartnerFrame::Activated()
{
    TOrvo_DetailFrame::Activated();
    if (!OwnerHandler().isEmpty())
        SendCommandLine(OwnerHandler(), QStringLiteral("SELECT_TS_D ") + HandlerName().section(QLatin1Char('_'), 0, 0));
}
