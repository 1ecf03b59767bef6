/*
 * The shared pick list: a QListWidget in a dialog that pops up below an anchor control or floats
 * as a tool window on the main window. PickFromList runs it through ExecDialog and hands back the
 * chosen row. It also replaces the caller's items, since Delete can remove entries while the list
 * is open. When an answer function is set, no window is built and that function chooses instead.
 * PickFromCommaList splits a comma list and strips characters from the chosen text.
 */
#include "core/ui/Ob_PickList.h"

#include "core/Ob_Strings.h"
#include "core/ui/Ob_BaseForm.h"
#include "core/ui/Ob_ModalDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// When set, PickFromList takes its result from this function instead of opening a dialog.
TPickListAnswer gAnswer = nullptr;

class PickListDialog : public QDialog
{
public:
    // With an anchor, the list is a frameless popup on the anchor's window; without one, it is a
    // tool window on the main window.
    PickListDialog(QWidget *anchor, const QStringList &items, int selected, bool showButtons, const QString &caption,
                   const QColor &color)
        : QDialog(anchor ? anchor->window() : TBaseForm::MainWindow(),
                  anchor ? Qt::Popup | Qt::FramelessWindowHint : Qt::Tool)
    {
        setWindowTitle(caption.isEmpty() ? QStringLiteral("Auswahl") : caption);
        list_ = new QListWidget;
        list_->addItems(items);
        // Requires a non-empty list, which PickFromList guarantees. An out-of-range index is
        // clamped: 7 with 3 items selects row 2.
        list_->setCurrentRow(std::clamp(selected, 0, int(items.size()) - 1));
        QPalette pal = list_->palette();
        // Text is always black; the background changes only for a valid colour.
        pal.setColor(QPalette::Text, Qt::black);
        if (color.isValid())
            pal.setColor(QPalette::Base, color);
        list_->setPalette(pal);
        list_->installEventFilter(this);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(list_);
        // A popup never gets buttons; Enter or a double click accepts it.
        if (showButtons && !anchor) {
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
            connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
            layout->addWidget(buttons);
        }
        int longest = 0;
        for (const QString &item : items)
            longest = std::max(longest, int(item.size()));
        const int charWidth = fontMetrics().averageCharWidth();
        if (anchor) {
            setFont(anchor->font());
            // Width is the largest of 40, the anchor's width and the longest item estimate:
            // average character width 7 and 10 characters give 94.
            const int width = std::max({40, anchor->width(), charWidth * longest + 24});
            // One row more than the items plus 8, capped at 300: row height 16 and 5 items give
            // 104.
            const int height = std::min(300, fontMetrics().height() * (int(items.size()) + 1) + 8);
            QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
            const QWidget *main = TBaseForm::MainWindow();
            // Flips above the anchor when it would reach past the main window's bottom edge.
            if (main && below.y() + height > main->geometry().bottom())
                below = anchor->mapToGlobal(QPoint(0, -height));
            setGeometry(QRect(below, QSize(width, height)));
        } else {
            // Wide enough for the caption plus 60 or the longest item plus 40, whichever is
            // larger; always 300 high.
            resize(std::max(charWidth * int(caption.size()) + 60, charWidth * longest + 40), 300);
            if (const QWidget *main = TBaseForm::MainWindow())
                move(main->geometry().center() - rect().center());
        }
    }

    // Reads the rows back, so removals made with Delete show up in the caller's items.
    QStringList items() const
    {
        QStringList result;
        for (int i = 0; i < list_->count(); ++i)
            result << list_->item(i)->text();
        return result;
    }
    int currentRow() const { return list_->currentRow(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == list_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                return true;
            }
            if (key == Qt::Key_Delete && list_->currentRow() >= 0) {
                // Delete removes the current row but leaves the dialog open.
                delete list_->takeItem(list_->currentRow());
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QListWidget *list_ = nullptr;
};

} // namespace

void SetPickListAnswer(TPickListAnswer answer)
{
    gAnswer = answer;
}

int PickFromList(QWidget *anchor, QStringList &items, int selectedIndex, bool showButtons, const QString &caption,
                 const QColor &color)
{
    if (items.isEmpty())
        return -1;
    if (gAnswer) {
        // The answer sees the same clamped index the dialog would start on.
        const int answer = gAnswer(items, std::clamp(selectedIndex, 0, int(items.size()) - 1));
        // An answer out of range, such as 5 for 3 items, becomes -1.
        return answer >= 0 && answer < items.size() ? answer : -1;
    }
    PickListDialog dialog(anchor, items, selectedIndex, showButtons, caption, color);
    if (!ExecDialog(dialog))
        return -1;
    // The caller's items are replaced only on acceptance.
    items = dialog.items();
    // If every entry was deleted before accepting, nothing is chosen.
    return items.isEmpty() ? -1 : dialog.currentRow();
}

QString PickFromCommaList(QWidget *anchor, const QString &commaList, int selectedIndex, const QString &removeChars,
                          const QString &caption)
{
    QStringList items = Items(commaList, QStringLiteral(","));
    const int index = PickFromList(anchor, items, selectedIndex, false, caption);
    // Chars in removeChars are stripped from the chosen item only; cancelling gives an empty
    // string.
    return index < 0 ? QString() : RemoveChars(items.at(index), removeChars);
}
