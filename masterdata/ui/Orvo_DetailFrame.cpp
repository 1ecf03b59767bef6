/*
 * Base of the detail lists: a margin-free horizontal layout holds the grid, and a listener on
 * application-wide focus changes calls Activated when focus enters the frame. InitDetail must run
 * with the owner's handler name, because Activated and GetAccessAnswer send commands to that owner
 * only when it is set. The access answer combines the frame's own answer, the state of the master
 * record and the owner's CHECKACCESS answer.
 */
#include "masterdata/ui/Orvo_DetailFrame.h"

#include "core/Ob_MessageController.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QHBoxLayout>

// Each comma-separated flag is trimmed, and any flag equal to "0" counts as a refusal: "1, 0,1" is
// restricted and "1,1,1" is not; an empty answer has no "0" and is not restricted.
bool AccessRestricted(const QString &answer)
{
    for (const QString &flag : answer.split(QLatin1Char(',')))
        if (flag.trimmed() == QLatin1String("0"))
            return true;
    return false;
}

TOrvo_DetailFrame::TOrvo_DetailFrame(QWidget *parent, const QString &name, const QString &gridName,
                                     TInstanceCounter *counter)
    : TMaskEditMainFrame(parent, name, counter)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    grid_ = new TXDGridEditFrame(this, gridName);
    layout_->addWidget(grid_, 1);
    // Every instance receives every focus move in the application; focusMoved filters them.
    connect(qApp, &QApplication::focusChanged, this, &TOrvo_DetailFrame::focusMoved);
}

bool TOrvo_DetailFrame::InitDetail(orvo::db::DataSource *source, const QString &ownerHandler)
{
    owner_ = ownerHandler;
    // The owner is stored even when InitFrame fails, but the parent handler name is set only on
    // success.
    if (!InitFrame(source, grid_))
        return false;
    SetParentHandlerName(ownerHandler);
    return true;
}

void TOrvo_DetailFrame::focusMoved(QWidget *old, QWidget *now)
{
    // Fires only when focus comes in from outside; moves between children of the frame do not
    // re-trigger it.
    if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
        Activated();
}

void TOrvo_DetailFrame::Activated()
{
    SetActiveHandlerName(HandlerName());
    if (!owner_.isEmpty())
        SendCommandLine(owner_, QStringLiteral("ACTIVEHANDLER ") + HandlerName());
}

QString TOrvo_DetailFrame::GetAccessAnswer(orvo::db::DataSet *dataSet)
{
    // A detail table whose master has no open, non-empty record refuses adding, editing and
    // deleting alike.
    auto *table = FrameDataSource() ? qobject_cast<orvo::db::Table *>(FrameDataSource()->dataSet()) : nullptr;
    if (orvo::db::DataSource *master = table ? table->masterSource() : nullptr)
        if (!master->dataSet() || !master->dataSet()->isActive() || master->dataSet()->isEmpty())
            return QStringLiteral("0,0,0");
    QString answer = TMaskEditMainFrame::GetAccessAnswer(dataSet);
    // The owner is asked only when the frame's own answer allows everything, and a restriction
    // from the owner replaces the whole answer.
    if (!AccessRestricted(answer) && !owner_.isEmpty()) {
        QString ownerAnswer;
        SendCommandResult(owner_, QStringLiteral("CHECKACCESS"), QString(), ownerAnswer);
        if (AccessRestricted(ownerAnswer))
            answer = QStringLiteral("0,0,0");
    }
    return answer;
}
