/*
 * Builds a tab set of data-aware memo editors, one for each memo field of the source's active data
 * set whose field properties mark it visible. SetDataSource throws away every existing tab and the
 * memos_ list and then rebuilds both, so the two stay in step. The frame hides itself whenever no
 * tab results. ExecCommand moves the current tab for NEXTTAB and PREVTAB, and GetHelpText names
 * exactly those two commands.
 */
#include "dataentry/Ob_MaskDBMemoFrame.h"

#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_FieldStyle.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// One counter shared by every instance of this frame, handed to TObBaseFrame together with the
// frame name.
TInstanceCounter gInstances;
} // namespace

TMaskDBMemoFrame::TMaskDBMemoFrame(QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("MaskDBMemoFrame"), &gInstances)
    , tabs_(new QTabWidget(this))
{
    RegisterNames(InstanceName(QStringLiteral("DB_MASK_MEMOS")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setDocumentMode(true);
    setMinimumHeight(30);
    // Starts hidden; SetDataSource shows it only once at least one visible memo tab exists.
    hide();
}

void TMaskDBMemoFrame::SetDataSource(orvo::db::DataSource *source, tOb_MemIniFile *tableSettings, int language)
{
    // Qt drops a destroyed page from the tab widget, so deleting page 0 shrinks count() and the
    // loop ends. The memos are children of their pages and die with them, which is why memos_ is
    // cleared right after.
    while (tabs_->count() > 0)
        delete tabs_->widget(0);
    memos_.clear();
    const orvo::db::DataSet *dataSet = source ? source->dataSet() : nullptr;
    if (dataSet && dataSet->isActive()) {
        for (const orvo::db::Field *field : dataSet->fields()) {
            if (field->kind() != orvo::db::FieldKind::Memo)
                continue;
            // Without table settings a default-constructed property set decides visibility and
            // caption.
            const TObFieldProperties p = tableSettings ? ReadFieldProperties(*tableSettings, field->name(), language)
                                                       : TObFieldProperties();
            if (!p.memoVisible)
                continue;
            // Numbering is 1-based and counts only tabs actually created, so skipped fields leave
            // no gaps: if the second of three memo fields is hidden, the third gets tab 2.
            const int n = tabs_->count() + 1;
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("MemoTabSheet%1").arg(n));
            auto *memo = new TDBMemo(page);
            memo->setObjectName(QStringLiteral("DBMemo_%1_").arg(n) + field->name());
            memo->setDataSource(source);
            memo->setDataField(field->name());
            if (tableSettings)
                DB_SetFieldStyle(memo, tableSettings, tDefaultStyle(), language);
            memo->setVerticalScrollBarPolicy(p.memoScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            auto *layout = new QVBoxLayout(page);
            layout->setContentsMargins(2, 2, 2, 2);
            layout->addWidget(memo);
            const QString caption = p.caption.isEmpty() ? field->name() : p.caption;
            // Whitespace is removed from a copy, so "Long Notes" becomes the caption "LongNotes".
            tabs_->addTab(page, QString(caption).remove(QRegularExpression(QStringLiteral("\\s"))));
            memos_ << memo;
        }
    }
    setVisible(tabs_->count() > 0);
}

bool TMaskDBMemoFrame::ExecCommand(const QString &command, const QString &, QString &)
{
    const int count = tabs_->count();
    if (command == QLatin1String("NEXTTAB") || command == QLatin1String("PREVTAB")) {
        if (count > 0)
            tabs_->setCurrentIndex((tabs_->currentIndex() + (command == QLatin1String("NEXTTAB") ? 1 : count - 1)) % count);
        // Both commands report handled even when there is no tab; any other command returns false.
        return true;
    }
    return false;
}

QString TMaskDBMemoFrame::GetHelpText() const
{
    return QStringLiteral("NEXTTAB|PREVTAB");
}
