#pragma once
// The memo dialog of the grid: a memo field's text in a window of its own, read-only unless the
// row is edited (then in the active field colour with blue text).

#include <QDialog>

class QPlainTextEdit;

class TGridMemoDialog : public QDialog
{
    Q_OBJECT
public:
    TGridMemoDialog(const QString &caption, const QString &text, bool readOnly, const QColor &activeColour,
                    QWidget *parent = nullptr);

    QString text() const;
    bool isReadOnly() const;
    QPlainTextEdit *editor() const { return editor_; }
    // Placed at the point (global), kept on its monitor.
    void placeAt(const QPoint &point);

private:
    QPlainTextEdit *editor_;
};
