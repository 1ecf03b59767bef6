#pragma once
// The field list dialog: the fields of a table as a check list (extra entries may stand in
// front), in a given number of columns, ordered with the up and down buttons. "Übernehmen"
// returns the checked fields in list order as a ','-list, "verwerfen" goes back to the list it
// started with, "Schließen" closes.

#include <QDialog>

class QListWidget;
class TOrderList;

class TOb_FieldListDialogForm : public QDialog
{
    Q_OBJECT
public:
    // checked: the ','-list given; its entries come first, in their order, checked.
    TOb_FieldListDialogForm(const QString &tableName, const QStringList &fields, const QString &checked,
                            const QStringList &extraEntries = {}, int columns = 1, QWidget *parent = nullptr);

    QString CheckedList() const;
    void SetChecked(const QString &list);
    // Moves the current entry up (-1) or down (+1).
    void MoveCurrent(int delta);
    void Discard();
    QListWidget *List() const;

private:
    QStringList entries_;
    QString initial_;
    TOrderList *order_;
};

// Shows the dialog; with "Übernehmen" the list becomes the checked fields and true is returned.
bool EditFieldList(QWidget *owner, const QString &tableName, const QStringList &fields, QString &list,
                   const QStringList &extraEntries = {}, int columns = 1);
