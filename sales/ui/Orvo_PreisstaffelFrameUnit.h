#pragma once
// The tier editing page ("Preisstaffel") of the master-data window: the tier keys in a grid,
// the key's description and dates, and the seven slots with bounds, unit, value and the flags
// "Aktiv" and "Mengenstaffel". It registers under the table's name after the tier price
// service, which answers Staffelpreis; the page gets the other commands.

#include "core/ui/Ob_BaseFrame.h"

#include <QList>

class QPushButton;
class TDBCheckBox;
class TXDbMaskEdit;
class TXDGridEditFrame;
class IDBControl;

namespace orvo::db {
class Table;
}

class TOrvo_PreisstaffelFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    static constexpr int kSlots = 7;

    // table: the tier table (the database module's); the page shows and edits its records.
    explicit TOrvo_PreisstaffelFrame(orvo::db::Table *table, QWidget *parent = nullptr);
    ~TOrvo_PreisstaffelFrame() override;

    void Neu();
    void Bearbeiten();
    // Writes the controls into the record, dates it and stores it; false when it was refused.
    bool Speichern();
    void Abbrechen();
    void Loeschen();

    TXDGridEditFrame *Grid() const { return grid_; }
    // The control of a field ("Rabatt3", "Mengenstaffel1", ...), or none.
    QWidget *Control(const QString &field) const;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    QPushButton *Btn_Neu, *Btn_Bearbeiten, *Btn_Speichern, *Btn_Abbrechen, *Btn_Loeschen;

private:
    void bind(IDBControl *control, const QString &field);
    void followState();

    orvo::db::Table *table_;
    TXDGridEditFrame *grid_;
    QList<IDBControl *> controls_;
};
