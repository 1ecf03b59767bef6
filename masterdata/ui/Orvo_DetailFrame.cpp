#include "masterdata/ui/Orvo_DetailFrame.h"

#include "core/Ob_MessageController.h"
#include "db/Ob_DB_Utils.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>

bool AccessRestricted(const QString &answer)
{
    for (const QString &flag : answer.split(QLatin1Char(',')))
        if (flag.trimmed() == QLatin1String("0"))
            return true;
    return false;
}

TOrvo_DetailFrame::TOrvo_DetailFrame(QWidget *parent, const QString &name, const QString &gridName,
                                     TInstanceCounter *counter)
    : TObBaseFrame(parent, name, counter)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    grid_ = new TXDGridEditFrame(this, gridName);
    layout_->addWidget(grid_, 1);
}

TOrvo_DetailFrame::~TOrvo_DetailFrame()
{
    qApp->removeEventFilter(this);
}

bool TOrvo_DetailFrame::InitFrame(orvo::db::DataSource *source, const QString &ownerHandler)
{
    source_ = source;
    owner_ = ownerHandler;
    if (!source || !source->dataSet())
        return false;
    RegisterNames(InstanceName(GetTableName(source->dataSet())));
    if (!grid_->InitFrame(source))
        return false;
    // Clicks and keys anywhere in the frame count as coming into it.
    qApp->installEventFilter(this);
    DetailReady();
    return true;
}

bool TOrvo_DetailFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool now = widget && (widget == this || isAncestorOf(widget));
        if (now && !inside_)
            Activated();
        if (widget)
            inside_ = now;
    }
    return TObBaseFrame::eventFilter(watched, event);
}

void TOrvo_DetailFrame::Activated()
{
    if (!owner_.isEmpty())
        SendCommandLine(owner_, QStringLiteral("ACTIVEHANDLER ") + HandlerName());
}

QString TOrvo_DetailFrame::OwnAccessAnswer() const
{
    // A row needs the record it belongs to.
    if (auto *table = qobject_cast<orvo::db::Table *>(source_ ? source_->dataSet() : nullptr))
        if (orvo::db::DataSource *master = table->masterSource())
            if (!master->dataSet() || !master->dataSet()->isActive() || master->dataSet()->isEmpty())
                return QStringLiteral("0,0,0");
    return grid_->ShownDataSet() && !grid_->ShownDataSet()->isEmpty() && grid_->RowIsLocked(grid_->ShownDataSet(), false)
               ? QStringLiteral("-,0,0")
               : QString();
}

bool TOrvo_DetailFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (command.compare(QLatin1String("CHECKACCESS"), Qt::CaseInsensitive) == 0) {
        result = OwnAccessAnswer();
        if (!AccessRestricted(result) && !owner_.isEmpty()) {
            QString answer;
            SendCommandResult(owner_, QStringLiteral("CHECKACCESS"), QString(), answer);
            if (AccessRestricted(answer))
                result = QStringLiteral("0,0,0");
        }
        return true;
    }
    return TObBaseFrame::ExecCommand(command, params, result);
}

QString TOrvo_DetailFrame::GetHelpText() const
{
    return QStringLiteral("CHECKACCESS  eigene Sperre, sonst die des Fensters (\"0,0,0\" wenn dort gesperrt)");
}
