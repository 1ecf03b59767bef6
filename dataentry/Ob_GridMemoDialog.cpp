/*
 * A dialog around a single plain text editor that holds one memo text. The constructor fills the
 * editor, colours it when it is editable and picks the buttons to match. text() and isReadOnly()
 * read back from the editor, and placeAt moves the dialog to a global point inside that point's
 * screen area.
 */
#include "dataentry/Ob_GridMemoDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

// The editor is a child of the dialog, so it is deleted together with it.
TGridMemoDialog::TGridMemoDialog(const QString &caption, const QString &text, bool readOnly, const QColor &activeColour,
                                 QWidget *parent)
    : QDialog(parent), editor_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("MemoDialog"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    editor_->setPlainText(text);
    editor_->setReadOnly(readOnly);
    if (!readOnly) {
        QPalette palette = editor_->palette();
        palette.setColor(QPalette::Base, activeColour);
        palette.setColor(QPalette::Text, Qt::blue);
        editor_->setPalette(palette);
    }
    layout->addWidget(editor_);
    // Close carries the reject role. A read-only dialog can therefore only end rejected, while an
    // editable one ends Accepted through OK or rejected through Cancel.
    auto *buttons = new QDialogButtonBox(readOnly ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 260);
}

QString TGridMemoDialog::text() const
{
    return editor_->toPlainText();
}

bool TGridMemoDialog::isReadOnly() const
{
    return editor_->isReadOnly();
}

void TGridMemoDialog::placeAt(const QPoint &point)
{
    // The bold font is set here, on each placement, and not in the constructor.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const QScreen *screen = QGuiApplication::screenAt(point);
    // With no screen at the point, the area is the dialog's own rectangle there, and the clamps
    // below leave the point unchanged.
    const QRect area = screen ? screen->availableGeometry() : QRect(point, size());
    // The clamp keeps the right edge inside the area. Example: area 0..1919, width 420, x 1800
    // gives 1499. The max keeps the range valid when the dialog is wider than the area, which
    // places it at the left edge.
    const int x = std::clamp(point.x(), area.left(), std::max(area.left(), area.right() - width()));
    const int y = std::clamp(point.y(), area.top(), std::max(area.top(), area.bottom() - height()));
    move(x, y);
}
