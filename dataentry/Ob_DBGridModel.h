#pragma once
// The rows of a data set as a table model for the grid. Rows are read lazily in windows from the
// dataset layer and a few windows are kept, so the cost follows what is shown, not how many rows
// there are. The count comes from the layer (kept across the data set's own changes); while it is
// not known yet the model shows the rows read so far and counts once the grid has been painted.

#include "dataentry/Ob_GridColumnFormat.h"
#include "dataentry/Ob_GridSelection.h"
#include "platform/dataset/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <list>

struct TDBGridColumn
{
    QString field;
    QString title;      // caption of the field
    QString headerLine; // a line above the title, or empty
    int width = -1;
    bool readOnly = false;
    bool checkBox = false; // Boolean fields
    QStringList pickList;
    TColumnFormat format;
    bool buttonFaceTitle = false; // a title holding '?'
};

class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The row of a finished insert is being taken away: a current cell that moves meanwhile is
    // no choice of the user.
    bool DroppingInsertRow() const { return droppingInsertRow_; }
    static constexpr int kWindowRows = 64;
    static constexpr int kKeptWindows = 12;

    explicit TDBGridModel(QObject *parent = nullptr);

    orvo::db::DataSet *dataSet() const { return dataSet_; }
    // Follows the data set's rows from now on.
    void setDataSet(orvo::db::DataSet *dataSet);
    const QList<TDBGridColumn> &columns() const { return columns_; }
    void setColumns(const QList<TDBGridColumn> &columns);
    // The field of a column, or none.
    orvo::db::Field *fieldOf(int column) const;

    // Columns whose cells get the sort colour; the colours of stripes and sort columns.
    void setSortFields(const QStringList &fields);
    void setSortColor(const QColor &color) { sortColor_ = color; }
    void setHighlight(const QColor &background, const QColor &text);
    // The background of a whole row from its values, for windows that mark rows of a kind; an
    // invalid colour leaves the row as it is. Selected rows keep the selection colour.
    using TRowColour = std::function<QColor(const TDBGridModel &model, int row)>;
    void setRowColour(TRowColour rowColour);
    // A field's value in a row as shown (the edited value in the row being edited); none for a
    // field the data set does not have.
    QVariant fieldValue(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The row of the current record, -1 without one; the current record moved to a row.
    int currentRow() const;
    bool moveCurrentTo(int row);
    // The values of a row, read when needed; empty outside the rows.
    orvo::db::RowValues rowValues(int row) const;

    // While a scroll-bar drag runs, rows that were not read show empty; readRows fetches them.
    void setDeferReading(bool on) { deferReading_ = on; }
    bool deferReading() const { return deferReading_; }
    void readRows(int first, int last);
    // Rows read again from the data set (its rows changed), the count asked once painted.
    void reload();
    // The count as the layer knows it now, asked of the engine when unknown.
    void updateCount();
    // The data set's state changed: the row of an insert comes or goes, the indicator follows.
    void stateChanged();
    // A field of the current record changed (field none: the record moved or was read again).
    void currentDataChanged();

    TGridSelection &selection() { return selection_; }
    bool rowSelected(int row) const;

signals:
    // The count shown changed (the grid's title shows it).
    void countChanged(qint64 count);

private:
    // Rows from start on; windows read for scrolling start at a multiple of kWindowRows, those read
    // for a jump where the view shows its rows.
    struct Window
    {
        qint64 start;
        QVector<orvo::db::RowValues> rows;
        bool holds(qint64 row) const { return row >= start && row < start + rows.size(); }
    };
    // The row's values from a kept window, reading its aligned window when asked; none outside.
    const orvo::db::RowValues *row(qint64 row, bool read) const;
    const Window &readWindow(qint64 start, int count) const;
    QVariant cellValue(int row, const orvo::db::Field &field) const;
    bool editingRow(int row) const;
    void scheduleCount();
    void rowsChanged();

    QPointer<orvo::db::DataSet> dataSet_;
    QList<TDBGridColumn> columns_;
    QVector<int> fieldIndexes_;
    QStringList sortFields_;
    QColor sortColor_;
    QColor highlight_, highlightText_, currentRowColor_;
    TRowColour rowColour_;
    mutable std::list<Window> windows_; // most recently used first
    mutable qint64 rowsKnown_ = 0;      // while the count is unknown: rows seen so far
    mutable bool moreRows_ = false;
    qint64 shownCount_ = 0;
    bool countScheduled_ = false;
    bool deferReading_ = false;
    bool inserting_ = false; // the virtual row of an insert is shown after the others
    bool droppingInsertRow_ = false;
    quint64 seenVersion_ = 0;
    TGridSelection selection_;
    QMetaObject::Connection rowsConnection_;
};
