#pragma once
// The one list component of the program: a frame that shows one table (the base table) in a
// grid and lets the user sort, filter with SQL, edit in place, add, delete, print, select several
// rows and configure columns. It shows its rows in one of three modes decided by the statement:
// the table itself, an editable result (SELECT * of the base table: changes go back through the
// update statements and into the base table) or a read-only result (any other statement).
// Layouts, formats and switches are kept per table in its settings and variable file.
// The record editing frame embeds one and binds its controls to the grid's data source.

#include "core/ui/Ob_BaseFrame.h"
#include "dataentry/Ob_GridStyle.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QVBoxLayout;
class TDBGridModel;
class TDBGridView;
class tIniVar;
class tOb_IniFile;
class tIniVarFile;

namespace orvo::db {
class CachedDataSet;
class Field;
class Query;
class Table;
}

// How a grid frame starts.
struct TGridInitOptions
{
    int language = 1;
    bool printEnabled = false;
    bool paintCounts = true; // record count in the caption and sort colour
    // Called when the controls are to write their text back (the update-data notification).
    std::function<void(orvo::db::DataSource &)> updateData;
    bool startInEditableResult = false;
    QString headerText; // replaces every column's header line
    QString layoutName;
    // Columns shown instead of the table's layouts (a layout text); such a grid stores no layout.
    QString columns;
};

class TXDGridEditFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    enum class TGridMode { Table, EditableResult, ReadOnlyResult };

    using TInitOptions = TGridInitOptions;

    explicit TXDGridEditFrame(QWidget *parent = nullptr, const QString &name = QStringLiteral("XDGridEditFrame"));
    ~TXDGridEditFrame() override;

    // A data set: the base table. A data source: its data set is the base table, and the
    // source's handlers are run by the grid's source from now on (until Release).
    bool InitFrame(orvo::db::DataSet *dataSet, const TInitOptions &options = {});
    bool InitFrame(orvo::db::DataSource *source, const TInitOptions &options = {});
    bool Initialised() const { return initialised_; }
    // Stores the layout, gives the base table its handlers back; the frame shows nothing after it.
    void Release();

    TGridMode Mode() const { return mode_; }
    orvo::db::Table *BaseTable() const { return baseTable_; }
    // The grid's data source: it shows the base table, the editable or the read-only result.
    orvo::db::DataSource *GridDataSource() const { return gridSource_.get(); }
    orvo::db::DataSet *ShownDataSet() const { return gridSource_->dataSet(); }
    orvo::db::Query *SqlQuery() const { return query_.get(); }
    orvo::db::CachedDataSet *CachedResult() const { return cache_.get(); }
    TDBGridView *Grid() const { return grid_; }
    TDBGridModel *Model() const { return model_; }
    QString KeyFieldName() const { return keyField_; }
    QString CurrentFilter() const { return currentFilter_; }
    QString LastFilterText() const { return lastFilter_; }
    QString SortDescription() const { return sortDescription_; }
    // A result or a filtered table is shown.
    bool Filtered() const;
    const TGridSwitches &Switches() const { return switches_; }

    // Shows the rows selected by the text: an SQL statement as a result, anything else as a filter
    // expression on the base table; empty goes back to the table. Every statement runs under the
    // read-only guard, whatever words it holds. False when it could not be shown (reported).
    bool SetFilter(const QString &text);
    bool SetSQLString(const QString &statement, bool &layoutReplaced);
    // Back to the table, on the row that was current in the result.
    void DropFilter();
    void ResetToTable();
    void UseCachedResult(bool reload);
    void UseSQLResult();
    // A result read again (staying on its row when the count did not change); a table refreshed.
    void RefreshResult(orvo::db::DataSet *dataSet = nullptr);
    // The SQL filter dialog; a text that changes data runs only after the script password.
    void ShowFilterDialog();
    bool ApplyFilterDialogText(const QString &text);

    // The base table positioned on the grid row's record, or none.
    orvo::db::Table *FindRootRecord(orvo::db::DataSet *dataSet);
    // The lock check of the grid row's record in the base table.
    bool RowIsLocked(orvo::db::DataSet *dataSet, bool report);

    // Several rows.
    bool DeleteSelectedRows();
    // Phase 0 before (false refuses), 1 for each row (false stops), 2 at the end.
    using TRowCallback = std::function<bool(int phase, orvo::db::DataSet &dataSet)>;
    bool ForEachSelectedRow(const TRowCallback &callback, bool selectAllWhenNone = false, bool showProgress = false);
    void SelectAllRows(bool on);
    // Rows selected (the record count when all are), 0 without a selection.
    qint64 SelectedCount() const;

    // Layouts.
    void SelectLayout(const QString &name);
    void ApplyLayout(const QString &text, bool descending = false, bool save = true);
    QString GetLayoutText(bool withWidths) const;
    QStringList LayoutNames() const;
    QString CurrentLayoutName() const;
    void SaveLayout(bool withWidths);
    void DeleteLayout(const QString &name);

    qint64 GetRecordCount() const { return recordCount_; }
    // The handler that gets "RECCOUNT " + n whenever the count shown changes.
    void SetCountReceiver(const QString &handlerName) { countReceiver_ = handlerName; }
    QString GetReportName() const;
    void SetReportName(const QString &name) { reportName_ = name; }
    void ReloadGridStyle();

    // The actions and the keys.
    void AddRow();
    void EditRow(bool fromControl = false);
    void DeleteRows();
    void CustomizeGridView();
    void RestoreGrid();
    void DuplicateGridField();
    void ShowDataSecurity();
    void TitleClick(int column, bool ctrl);
    bool EditMemoField(orvo::db::DataSource *source, orvo::db::Field *field, bool readOnly, int top, int left, bool force);

    QAction *Action_Add = nullptr;
    QAction *Action_Edit = nullptr;
    QAction *Action_Delete = nullptr;
    QAction *Filter_Action = nullptr;
    QAction *CancelFilter_Action = nullptr;
    QAction *CustomizeGrid = nullptr;
    QAction *Action_RestoreGrid = nullptr;
    QAction *Action_DuplicateGridField = nullptr;
    QAction *Action_Print = nullptr;
    QAction *Action_PrintSelect = nullptr;
    QAction *Action_PrintDesign = nullptr;
    QAction *Action_PrintLabel = nullptr;
    QAction *Action_PrintReport = nullptr;
    QAction *Action_Datasecurity = nullptr;
    QMenu *PopupMenu1 = nullptr;

    QString GetHelpText() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Set-up (frame file).
    void createActions();
    void enablePrintActions(bool asked);
    void applyGridStyle();
    void installTableHandlers();
    void restoreTableHandlers();
    void wireGridSource();
    bool initShown(const TInitOptions &options);
    // Modes and filters (modes file).
    void finishFilter(bool layoutChanged, bool sortChanged, const QElapsedTimer &started);
    void showDataSet(orvo::db::DataSet *dataSet);
    void colourByMode();
    void moveToDefaultRow();
    void relocate(const QVariant &key);
    QVariant currentKey() const;
    void prepareUpdateSql();
    bool filterIsStatementFilter() const { return resultFiltered_; }
    bool editableStatement(const QString &statement) const;
    void reportFrameError(int number, const QString &function, const QString &message);
    // Layouts (layout file).
    void initLayouts(const QString &layoutName);
    void buildColumns(const QString &layoutText, bool descending);
    void renewColumnFormats();
    void markSortColumns(bool descending);
    // Deletes the current row with what its window's cleanup deletes, in one transaction; throws
    // when the row or its details could not go (nothing of it is deleted then).
    void removeRowWithDetails(orvo::db::DataSet &shown);
    void columnsMovedOrResized(bool moved);
    // Editing (editing file).
    bool tableBeforeEdit(orvo::db::DataSet &dataSet);
    bool tableBeforeInsert(orvo::db::DataSet &dataSet);
    bool tableBeforePost(orvo::db::DataSet &dataSet);
    bool tableBeforeCancel(orvo::db::DataSet &dataSet);
    bool cacheBeforeDelete(orvo::db::DataSet &dataSet);
    void cacheAfterDelete(orvo::db::DataSet &dataSet);
    void gridSourceStateChanged();
    void setEditColours(bool editing);
    void endMirror();
    bool memoCell() const;
    // Counts.
    void countChanged(qint64 count);
    void showCountInCaption(qint64 count);

    struct SavedHandlers
    {
        orvo::db::DataSetEvents events;
        bool installed = false;
    };

    QVBoxLayout *layout_ = nullptr;
    TDBGridView *grid_ = nullptr;
    TDBGridModel *model_ = nullptr;
    std::unique_ptr<orvo::db::DataSource> gridSource_; // m_DataSourceXDBGrid
    std::unique_ptr<orvo::db::DataSource> sqlSource_;  // m_SQLDataSource
    std::unique_ptr<orvo::db::Query> query_;           // m_nxQuery
    std::unique_ptr<orvo::db::CachedDataSet> cache_;   // nxCachedDataSet1
    orvo::db::Table *baseTable_ = nullptr;
    orvo::db::DataSource *callerSource_ = nullptr;
    orvo::db::DataSourceEvents callerEvents_;
    orvo::db::DataSource *masterSource_ = nullptr;
    QString masterFields_;
    SavedHandlers saved_;
    tOb_IniFile *tableSettings_ = nullptr;
    tIniVarFile *varFile_ = nullptr;
    std::unique_ptr<tIniVar> lineNamesVar_, defaultLineVar_, layoutVar_;
    QString reviewSection_;
    TGridMode mode_ = TGridMode::Table;
    TGridSwitches switches_;
    TInitOptions options_;
    QString keyField_;
    bool keyIsIndex_ = false;
    QString currentFilter_, lastFilter_;
    QString sortDescription_, accumulatedSort_;
    bool sortDescending_ = false;
    bool resultFiltered_ = false;
    qint64 recordCount_ = -1;
    QString countReceiver_;
    QString reportName_;
    QString shownLayout_; // the layout text the columns were built from
    bool autoEditMemo_ = true;
    bool ctrlHeld_ = false;
    bool focusInside_ = false;
    bool initialised_ = false;
    bool released_ = false;
    bool mirroring_ = false;     // the base table row edits along with a result row
    bool rootFiltered_ = false;  // FindRootRecord filtered the base table on the key
    QColor gridColour_;
};
