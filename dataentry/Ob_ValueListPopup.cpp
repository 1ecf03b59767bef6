/*
 * Drops a choice list under an anchor widget. Show first closes any visible list of the same
 * anchor, then creates a new one as the anchor's child with the Qt::Popup flag, sized to at most
 * 12 rows and at least the anchor's width, and placed just below the anchor. A click or Enter
 * calls choose, which closes the list and then passes the row to the caller's callback.
 * WA_DeleteOnClose frees each list once it is closed.
 */
#include "dataentry/Ob_ValueListPopup.h"

#include <QKeyEvent>

TValueListPopup::TValueListPopup(QWidget *anchor, Chosen chosen)
    : QListWidget(anchor)
    , chosen_(std::move(chosen))
{
    setObjectName(QStringLiteral("ValueListPopup"));
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(row(item)); });
}

TValueListPopup *TValueListPopup::Show(QWidget *anchor, const QStringList &entries, int current, Chosen chosen)
{
    if (TValueListPopup *open = Of(anchor))
        open->close();
    auto *popup = new TValueListPopup(anchor, std::move(chosen));
    popup->addItems(entries);
    popup->setCurrentRow(qBound(0, current, int(entries.size()) - 1));
    const int rows = qMin(int(entries.size()), 12);
    // Width is the widest entry plus 24 pixels, but never narrower than the anchor; height is the
    // row count times one row's height plus the frame.
    popup->resize(qMax(anchor->width(), popup->sizeHintForColumn(0) + 24),
                  rows * popup->sizeHintForRow(0) + 2 * popup->frameWidth() + 2);
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
    popup->setFocus();
    return popup;
}

TValueListPopup *TValueListPopup::Of(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    for (TValueListPopup *popup : anchor->findChildren<TValueListPopup *>(QString(), Qt::FindDirectChildrenOnly))
        if (popup->isVisible())
            return popup;
    return nullptr;
}

void TValueListPopup::choose(int row)
{
    const bool valid = item(row) != nullptr;
    // The callback is copied before close, because closing schedules the list for deletion. An
    // invalid row, e.g. -1 with nothing current, closes the list without calling it.
    const Chosen chosen = chosen_;
    close();
    if (valid && chosen)
        chosen(row);
}

void TValueListPopup::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter choose the current row; every other key keeps the list's normal handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
