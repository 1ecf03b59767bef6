/*
 * Declares the log viewer in three layers: a read-only table model over a list of TLogEntry
 * records, a frame that holds the station, user, time-range, purge-date and token filter widgets
 * next to the grid, and a form that hosts one such frame. The frame keeps the log files it found
 * in files_ and hands the entries it selects to its model for display.
 */
#pragma once
// Log viewer: reads the program log files of all stations, filters and shows them in a grid.

#include "core/Ob_LogReader.h"
#include "core/ui/Ob_BaseForm.h"
#include "core/ui/Ob_BaseFrame.h"

#include <QAbstractTableModel>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QTableView;

class TLogEntryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TLogEntryModel(QObject *parent = nullptr);
    // Takes the list by value, so a caller can move a freshly filtered list in.
    void setEntries(QList<TLogEntry> entries);
    // row must lie between 0 and rowCount() - 1: QList::at does not check the range in release
    // builds.
    const TLogEntry &entry(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A width for the given column, kept here beside the column definitions used by data() and
    // headerData().
    int columnWidth(int column) const;

private:
    QList<TLogEntry> entries_;
};

class TObLogViewFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TObLogViewFrame(QWidget *parent = nullptr);
    ~TObLogViewFrame() override;

    // Follows the frame command protocol of TObBaseFrame: a command name, its parameter text, and
    // an answer written into result.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;

    void reloadFileList();
    void apply();                        // "Anwenden"
    void purge(const QDate &before);     // "Löschen"
    void setStandardFilter();            // "Standard"
    // Paired with setCheckedTokens, so the token check-box state can be read out and put back as a
    // list of strings.
    QStringList checkedTokens() const;
    void setCheckedTokens(const QStringList &tokens);

    TLogEntryModel *model() const { return model_; }
    QString statusText() const;

private:
    // The log files found by reloadFileList; their entries are what apply filters into the model.
    QList<TLogFile> files_;
    TLogEntryModel *model_ = nullptr;
    QComboBox *station_ = nullptr;
    QComboBox *user_ = nullptr;
    QDateTimeEdit *from_ = nullptr;
    QDateTimeEdit *to_ = nullptr;
    QDateEdit *purgeDate_ = nullptr;
    // One check box per token filter; checkedTokens and setCheckedTokens work over this list.
    QList<QCheckBox *> tokenBoxes_;
    QPlainTextEdit *texts_ = nullptr;
    QTableView *table_ = nullptr;
    QPlainTextEdit *info_ = nullptr;
    QLabel *status_ = nullptr;
};

class TObLogViewForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TObLogViewForm(QWidget *parent = nullptr);
    TObLogViewFrame *frame() const { return frame_; }

private:
    TObLogViewFrame *frame_ = nullptr;
};

// Opens the log viewer window "Logfile Viewer" (or brings it to the front).
TObLogViewForm *ShowLogViewer();
