#pragma once
// The grid itself: a table view over TDBGridModel with rows of one fixed height (never sized to
// their contents, which would read every row), titles of one or two lines, rows selected with
// Ctrl and Shift (kept by the model as bookmarks), and a scroll bar whose drag shows the rows
// already read and reads the exact ones when the drag pauses.

#include <QTableView>
#include <QTimer>

class TDBGridModel;

class TDBGridView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kDragPauseMs = 40;

    explicit TDBGridView(QWidget *parent = nullptr);

    void setGridModel(TDBGridModel *model);
    TDBGridModel *gridModel() const { return model_; }

    // One line of the font per row; titles of the given number of lines.
    void applyFont(const QFont &font, int titleLines);
    // Shows the data set's current record (after the data set moved).
    void followCurrentRecord();
    // The cell editor opens on a click or a key while a row is edited.
    void setCellEditing(bool on);
    // DBGRIDSINGLECLICK: a click on a cell opens its editor; off, a double click or a key does.
    void setSingleClick(bool on) { singleClick_ = on; }
    // An open cell editor writes its text into the field.
    void commitEditor();
    // The rows shown now: read them (after a drag, a jump).
    void readVisibleRows();

signals:
    void titleClicked(int column);
    // A row became current by the user (mouse or keys).
    void currentRowChanged(int row);
    void cellClicked(const QModelIndex &index);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectRange(int from, int to);

    TDBGridModel *model_ = nullptr;
    QTimer dragPause_;
    bool following_ = false;
    bool singleClick_ = true;
};
