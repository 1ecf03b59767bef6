/*
 * Shows a table's fields, preceded by extra entries, as a check list in a TOrderList, where the
 * user checks and reorders them. EditFieldList returns the checked names as a ','-list in their
 * shown order. entries_ keeps every known name, and initial_ keeps the starting list. SetChecked
 * rebuilds the order list from these two when the dialog is built and again for "verwerfen".
 */
#include "dataentry/Ob_FieldListDialog.h"

#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"
#include "core/ui/Ob_OrderList.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOb_FieldListDialogForm::TOb_FieldListDialogForm(const QString &tableName, const QStringList &fields,
                                                 const QString &checked, const QStringList &extraEntries,
                                                 int columns, QWidget *parent)
    : QDialog(parent), entries_(extraEntries + fields), initial_(checked), order_(new TOrderList(true, this))
{
    setObjectName(QStringLiteral("Ob_FieldListDialogForm"));
    setWindowTitle(tableName + QStringLiteral("-Feldliste"));
    QListWidget *list = order_->list();
    list->setObjectName(QStringLiteral("FieldList"));
    if (columns > 1) {
        // Filled column by column, as many columns as asked.
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setGridSize(QSize(170, 22));
        // The minimum width is the column count times the grid width plus a margin: 3 columns give
        // 3*172+24 = 540 pixels.
        list->setMinimumWidth(columns * 172 + 24);
    }
    auto *take = new QPushButton(QStringLiteral("Übernehmen"), this);
    auto *discard = new QPushButton(QStringLiteral("verwerfen"), this);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    take->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(take);
    buttons->addWidget(discard);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(order_, 1);
    layout->addLayout(buttons);

    connect(take, &QPushButton::clicked, this, &QDialog::accept);
    // Discard restores the starting list without closing the dialog.
    connect(discard, &QPushButton::clicked, this, &TOb_FieldListDialogForm::Discard);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    SetChecked(checked);
    // Several columns add 120 pixels to the minimum width; a single column gets a fixed width of
    // 360.
    resize(columns > 1 ? list->minimumWidth() + 120 : 360, 420);
}

QListWidget *TOb_FieldListDialogForm::List() const
{
    return order_->list();
}

void TOb_FieldListDialogForm::SetChecked(const QString &list)
{
    // The chosen entries first, in their order; one the table does not know (a macro, a removed
    // field) keeps its place.
    QList<TOrderEntry> entries;
    QStringList taken;
    for (const QString &item : Items(list, QStringLiteral(","))) {
        QString name = item.trimmed();
        // A name that matches a known entry takes that entry's spelling, so "nr" becomes "NR"; an
        // unknown name keeps its own spelling.
        for (const QString &known : entries_)
            if (SameText(known, name))
                name = known;
        // A name listed twice is checked only once, at its first place.
        if (!taken.contains(name, Qt::CaseInsensitive)) {
            taken << name;
            entries.append({name, {}, true});
        }
    }
    // The remaining entries follow unchecked, in entries_ order.
    for (const QString &entry : entries_)
        if (!taken.contains(entry, Qt::CaseInsensitive))
            entries.append({entry, {}, false});
    order_->setEntries(entries);
}

QString TOb_FieldListDialogForm::CheckedList() const
{
    return order_->checkedValues().join(',');
}

void TOb_FieldListDialogForm::MoveCurrent(int delta)
{
    order_->moveCurrent(delta);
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
    // On "Schließen" the caller's list stays unchanged.
    list = dialog.CheckedList();
    return true;
}
