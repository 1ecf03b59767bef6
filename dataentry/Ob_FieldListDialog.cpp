#include "dataentry/Ob_FieldListDialog.h"

#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOb_FieldListDialogForm::TOb_FieldListDialogForm(const QString &tableName, const QStringList &fields,
                                                 const QString &checked, const QStringList &extraEntries,
                                                 int columns, QWidget *parent)
    : QDialog(parent), entries_(extraEntries + fields), initial_(checked), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("Ob_FieldListDialogForm"));
    setWindowTitle(tableName + QStringLiteral("-Feldliste"));
    list_->setObjectName(QStringLiteral("FieldList"));
    if (columns > 1) {
        // Filled column by column, as many columns as asked.
        list_->setFlow(QListView::TopToBottom);
        list_->setWrapping(true);
        list_->setResizeMode(QListView::Adjust);
        list_->setGridSize(QSize(170, 22));
        list_->setMinimumWidth(columns * 172 + 24);
    }
    auto *up = new QPushButton(QStringLiteral("▲"), this);
    auto *down = new QPushButton(QStringLiteral("▼"), this);
    up->setToolTip(QStringLiteral("nach oben"));
    down->setToolTip(QStringLiteral("nach unten"));
    auto *take = new QPushButton(QStringLiteral("Übernehmen"), this);
    auto *discard = new QPushButton(QStringLiteral("verwerfen"), this);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    take->setDefault(true);

    auto *side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(take);
    buttons->addWidget(discard);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(up, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(take, &QPushButton::clicked, this, &QDialog::accept);
    connect(discard, &QPushButton::clicked, this, &TOb_FieldListDialogForm::Discard);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    SetChecked(checked);
    resize(columns > 1 ? list_->minimumWidth() + 80 : 320, 420);
}

void TOb_FieldListDialogForm::SetChecked(const QString &list)
{
    const QStringList chosen = Items(list, QStringLiteral(","));
    QStringList order;
    for (const QString &entry : chosen) {
        const QString name = entry.trimmed();
        // A chosen entry the table does not know (a macro, a removed field) keeps its place.
        const qsizetype at = entries_.indexOf(name, 0);
        const QString shown = at >= 0 ? entries_[at] : [&] {
            for (const QString &e : entries_)
                if (SameText(e, name))
                    return e;
            return name;
        }();
        if (!order.contains(shown, Qt::CaseInsensitive))
            order << shown;
    }
    const int checkedCount = int(order.size());
    for (const QString &entry : entries_)
        if (!order.contains(entry, Qt::CaseInsensitive))
            order << entry;
    list_->clear();
    for (int i = 0; i < order.size(); ++i) {
        auto *item = new QListWidgetItem(order[i], list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < checkedCount ? Qt::Checked : Qt::Unchecked);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

QString TOb_FieldListDialogForm::CheckedList() const
{
    QStringList checked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            checked << list_->item(i)->text();
    return checked.join(',');
}

void TOb_FieldListDialogForm::MoveCurrent(int delta)
{
    const int row = list_->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= list_->count())
        return;
    QListWidgetItem *item = list_->takeItem(row);
    list_->insertItem(target, item);
    list_->setCurrentRow(target);
}

void TOb_FieldListDialogForm::Discard()
{
    SetChecked(initial_);
}

bool EditFieldList(QWidget *owner, const QString &tableName, const QStringList &fields, QString &list,
                   const QStringList &extraEntries, int columns)
{
    TOb_FieldListDialogForm dialog(tableName, fields, list, extraEntries, columns, owner);
    if (!ExecDialog(dialog))
        return false;
    list = dialog.CheckedList();
    return true;
}
