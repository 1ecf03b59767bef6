/*
 * A list widget with up and down buttons that reorders its rows, each optionally checkable.
 * setEntries fills it from TOrderEntry records, and entries reads the rows back in their current
 * order. changed is emitted on item edits and on every move.
 */
#include "core/ui/Ob_OrderList.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each item keeps its stored value under this role, apart from the text it shows.
constexpr int kValueRole = Qt::UserRole;
} // namespace

TOrderList::TOrderList(bool checkable, QWidget *parent)
    : QWidget(parent)
    , checkable_(checkable)
    , list_(new QListWidget)
    , up_(new QPushButton(QStringLiteral("Nach oben")))
    , down_(new QPushButton(QStringLiteral("Nach unten")))
{
    connect(up_, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(list_, &QListWidget::itemChanged, this, &TOrderList::changed);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void TOrderList::setEntries(const QList<TOrderEntry> &entries)
{
    // Without the blocker, each added item would fire itemChanged and so changed while the list is
    // rebuilt.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const TOrderEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, list_);
        // An empty value falls back to the text, so entries() later reports the text as the value.
        item->setData(kValueRole, entry.value.isEmpty() ? entry.text : entry.value);
        if (checkable_) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    // Moving needs at least two rows; moveCurrent still checks the bounds itself.
    up_->setEnabled(list_->count() > 1);
    down_->setEnabled(list_->count() > 1);
}

QList<TOrderEntry> TOrderList::entries() const
{
    QList<TOrderEntry> out;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem *item = list_->item(i);
        // A list without check boxes reports every entry as checked, so checkedValues returns them
        // all.
        out.append({item->text(), item->data(kValueRole).toString(), !checkable_ || item->checkState() == Qt::Checked});
    }
    return out;
}

QStringList TOrderList::checkedValues() const
{
    QStringList values;
    for (const TOrderEntry &entry : entries()) {
        if (entry.checked)
            values << entry.value;
    }
    return values;
}

void TOrderList::moveCurrent(int step)
{
    const int row = list_->currentRow();
    const int target = row + step;
    // At an edge nothing moves: row 0 with step -1 gives target -1 and returns.
    if (row < 0 || target < 0 || target >= list_->count())
        return;
    // Taking the item out and inserting it again keeps its text, value and check state.
    QListWidgetItem *item = list_->takeItem(row);
    list_->insertItem(target, item);
    list_->setCurrentRow(target);
    emit changed();
}
