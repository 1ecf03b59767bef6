#pragma once
// The record editing frame, first level: one table edited through data-aware controls in the
// modes browse, insert, edit and search; access rights and locks checked, a snapshot of the
// record kept while it is edited, key changes and deletions carried to detail tables, and the
// keys of the data controls. Application frames derive (through TOb_DB_MaskInputFrame) and
// override the hooks below to add their rules.
//
// How a window uses it: create the data controls (TXDbMaskEdit, TDBComboBox, TDBCheckBox,
// TDBMemo) with their data field names as children of the frame, then call InitFrame with the
// table's data source; the frame registers under the table's name and answers its commands.

#include "core/ui/Ob_BaseFrame.h"
#include "db/Ob_DB_RecordData.h"
#include "platform/dataset/DbTypes.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class IDBControl;
class QAction;
class QKeySequence;
class TXDGridEditFrame;
class TXDbMaskEdit;
class tOb_IniFile;

namespace orvo::db {
class DataSet;
class DataSource;
class Field;
class Table;
}

class TMaskEditBaseFrame;

// The data-link lookup of a field (F3, or a field left with a value): 0 none, 1 a record was
// taken, 2 only shown. Installed once by the data-link module; without it no field has links.
using TDataLinkLookupHandler =
    std::function<int(TMaskEditBaseFrame &frame, IDBControl *control, const QString &value, int key)>;
void SetDataLinkLookupHandler(TDataLinkLookupHandler handler);

class TMaskEditBaseFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    enum TFrameMode { MODE_BROWSE = 0, MODE_INSERT = 1, MODE_EDIT = 2, MODE_SEARCH = 3 };
    // UpdateDataset modes.
    enum TUpdateMode {
        UPDATE_FIELD = 1, UPDATE_INSERT = 2, UPDATE_EDIT = 3, UPDATE_IMPORT = 4, UPDATE_MASTER = 5,
        UPDATE_BULK = 6, UPDATE_DATALINK = 8, UPDATE_ATTACHMENT = 9
    };

    explicit TMaskEditBaseFrame(QWidget *parent = nullptr, const QString &name = QString(),
                                TInstanceCounter *counter = nullptr);
    ~TMaskEditBaseFrame() override;

    // ---- state ----
    orvo::db::DataSource *FrameDataSource() const { return dataSource_; }
    // What the controls are bound to: the grid's source with a grid, else the data source.
    orvo::db::DataSource *ControlSource() const;
    // The data set being edited: the grid's shown data set with a grid (the table, or the
    // editable result of a search), else the data source's.
    orvo::db::DataSet *MainDataSet() const;
    TXDGridEditFrame *GridFrame() const { return grid_; }
    tOb_IniFile *TableSettings() const { return tableSettings_; }
    QString TableName() const;
    int Mode() const { return mode_; }
    bool SearchMaskActive() const { return searchMaskActive_; }
    bool Silent() const { return silent_; }
    bool Cancelled() const { return cancelled_; }
    const TDBRecordData &Snapshot() const { return snapshot_; }
    QList<IDBControl *> Controls() const { return controls_; }
    IDBControl *ControlOf(const QString &fieldName) const;
    IDBControl *CurrentControl() const;
    QString ParentHandlerName() const { return parentHandler_; }
    void SetParentHandlerName(const QString &name) { parentHandler_ = name; }
    QString ActiveHandlerName() const { return activeHandler_; }
    void SetActiveHandlerName(const QString &name) { activeHandler_ = name; }

    // Set by application frames.
    bool InsertBlocked = false;
    bool EditBlocked = false;
    bool DeleteBlocked = false;
    bool SearchBlocked = false;

    // A detail table whose rows follow this table's key (cleanup on delete, key propagation after
    // a key change). dataSet: the detail's table object (none: found by name in the database).
    void AddSubTable(const QString &tableName, orvo::db::Table *dataSet = nullptr);
    QStringList SubTables() const;
    // Command lines sent to the active handler at the next activation.
    void AddPendingCommand(const QString &line);
    QStringList PendingCommands() const { return pending_; }

    // ---- the working modes ----
    virtual bool InsertDataSet(orvo::db::DataSet *dataSet, const QString &parameter = QString());
    // Already editing: saves.
    virtual bool EditDataSet(orvo::db::DataSet *dataSet);
    // True when posted. ask: question 2004 for a changed record; cancel: cancel instead.
    virtual bool PostOrCancel(orvo::db::DataSet *dataSet, bool ask, bool focus = true, bool cancel = false);
    virtual bool DeleteDataSet(orvo::db::DataSet *dataSet, bool ask);
    virtual void NextDataSet(orvo::db::DataSet *dataSet);
    virtual void PreviousDataSet(orvo::db::DataSet *dataSet);
    virtual void SearchDataSet(orvo::db::DataSet *dataSet, const QString &parameter, bool modal) = 0;
    virtual void ActivateFame(const QString &name);

    // ---- hooks ----
    virtual void WriteControlsToFields();
    virtual TMaskEditBaseFrame *MaskFrame() { return this; }
    virtual int DataLinkLookup(IDBControl *control, const QString &value, int key);
    virtual bool IsFieldChanged(IDBControl *control, int key, bool leaving);
    virtual QString GetAccessAnswer(orvo::db::DataSet *dataSet);
    virtual void BeginFilter(orvo::db::DataSet *dataSet);
    virtual void AfterBrowse(orvo::db::DataSet *dataSet);
    virtual void BeginEdit(orvo::db::DataSet *dataSet);
    virtual void BeginInsert(orvo::db::DataSet *dataSet);
    virtual void BeforePost(orvo::db::DataSet *dataSet);
    // After the post, inside its transaction: key propagation to the sub tables (throws on failure).
    virtual void AfterPost(orvo::db::DataSet *dataSet, orvo::db::DataSetState previous);
    virtual bool OnBeforePost(orvo::db::DataSet &dataSet);
    virtual bool OnBeforeEdit(orvo::db::DataSet &dataSet);
    virtual void Dataset_DeleteCleanup(orvo::db::DataSet *dataSet);
    virtual void Dataset_AfterDelete(orvo::db::DataSet *dataSet);
    virtual void BeforeSave(orvo::db::DataSet *dataSet);
    // The record rule of the window; modes TUpdateMode. The base normalises empty fields.
    virtual void UpdateDataset(orvo::db::DataSet *dataSet, int mode);
    // A data control got the focus, or the record's state changed under it: a masked field shows
    // the active colour and a block caret while the record is edited, its own look otherwise.
    virtual void OnFieldEnter(IDBControl *control);
    virtual void OnFieldExit(IDBControl *control);
    virtual void LeaveField(IDBControl *control);
    virtual void FieldExitAction(IDBControl *control, int key = 0);
    virtual void AfterFieldChange(IDBControl *control, int key = 0);
    virtual void ColourControls(orvo::db::DataSet *dataSet, bool editing);
    // Checked before posting; false keeps the record in edit.
    virtual bool ValidateRecord(orvo::db::DataSet *dataSet);
    virtual void LoadDataLinks();
    virtual void ReloadGridStyle();
    // Focus leaves the frame for another part of its window: a record being edited is posted;
    // a failed post is shown and the record stays in edit.
    virtual void FrameExit();

    // The key map of the data controls; true when the key was taken.
    virtual bool OnFieldKeyDown(QWidget *control, int key, Qt::KeyboardModifiers shift);

    // F3 on a date field without a data link: the calendar, captioned with the field's label and
    // "setzen"; the chosen day is typed into the field and the field-exit rules run. An empty
    // date starts at today; a date-and-time field keeps its time of day.
    virtual void PickFieldDate(TXDbMaskEdit *edit);
    // Alt+F10 on a masked field or memo, or a right click on a data control: the field menu (hook;
    // the main frame shows its field actions).
    virtual void ShowFieldMenu(QWidget *control);

    // The data links of [DATALINKS]: name → trigger fields and filter.
    QStringList DataLinkNames() const { return dataLinks_.keys(); }
    QString DataLinkDefinition(const QString &name) const { return dataLinks_.value(name.toUpper()); }
    // A data link whose trigger fields hold the field (the link F3 would run).
    bool HasDataLinkFor(const QString &fieldName) const;
    // Focuses the field's control (its tab first); an empty name or a field without control does nothing.
    void FocusField(const QString &fieldName);

protected:
    // Base part of InitFrame: remembers source and grid, reads the settings, collects the controls.
    void InitBase(orvo::db::DataSource *source, TXDGridEditFrame *grid);
    // The mode with its action set; browse and search tell "MAIN".
    void SetMode(int mode);
    void EnableActionsForMode(int mode);
    // Actions whose QAction::data() holds their tag; the mode sets enable them.
    void AddFrameAction(QAction *action, int tag);
    QList<QAction *> FrameActions() const { return actions_; }
    void CollectControls();
    // [STYLE] GlobalFontSize as the frame's font size; "<Default>" keeps the frame's own.
    void ApplyGlobalFontSize();
    bool FieldHasFocus() const;
    bool AnyControlModified() const;
    void SendStatus(int messageNumber);
    // An error of a write: 9729 as message 9729, others as error box.
    void ShowPostError(const std::exception &error);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void DataStateChange();
    void DataChange(const orvo::db::Field *field);

    bool silent_ = false;
    bool deletingNoConfirm_ = false;
    bool cleanupFailed_ = false;
    bool searchMaskActive_ = false;
    bool cancelled_ = false;
    bool pendingF3_ = false;
    int mode_ = MODE_BROWSE;
    TDBRecordData snapshot_;
    QString parentHandler_;
    QString activeHandler_;

private:
    struct SubTable
    {
        QString name;
        QPointer<orvo::db::Table> table;
    };
    orvo::db::Table *subTableObject(const SubTable &sub) const;
    void focusChanged(QWidget *old, QWidget *now);
    bool subTableHasHandler(const QString &name) const;
    bool isFrameShortcut(const QKeySequence &keys) const;
    qint64 remainingDetails(orvo::db::DataSet *master, orvo::db::Table *detail) const;

    orvo::db::DataSource *dataSource_ = nullptr;
    TXDGridEditFrame *grid_ = nullptr;
    tOb_IniFile *tableSettings_ = nullptr;
    QList<IDBControl *> controls_;
    QPointer<QWidget> currentControl_;
    QList<SubTable> subTables_;
    QStringList pending_;
    QList<QAction *> actions_;
    QMap<QString, QString> dataLinks_;
    QColor activeColor_;
    bool inStateChange_ = false;
    bool inDataChange_ = false;
    orvo::db::DataSetState lastState_ = orvo::db::DataSetState::Inactive;
    QList<QMetaObject::Connection> sourceConnections_;
};
