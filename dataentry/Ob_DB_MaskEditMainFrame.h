#pragma once
// The record editing frame, second level: InitFrame, the commands every data window answers
// (see GetHelpText and ExecCommand), the search mask that builds the grid's SQL filter, field
// confirmation, record copy, bulk update and renumbering.
//
// Commands (handler name = the table name): ADD [XDATALINK=(source,link[,keyfield])], EDIT,
// EDITPOST, SEARCH [text], SearchModal [text], DELETE [NOCONFIRM], DELETECLEANUP, AFTERDELETE,
// NEXT, PREV, BULKUPDATE <bool> (not handled), BULKUPDATEDATASET <names> <modes>,
// RENUMBERDATASETID <names> <start>, ACTIVEHANDLER <name>, CANCELFILTER (not handled),
// CANCELSUBFILTER, COPYDATASET <ask> <overwrite>, GRIDSELECT, REFRESHGRID/GRIDREFRESH, SETFILTER,
// LOCATEDATASET <field>=<value> (TRUE/FALSE), SETSTANDARDFILTER, UPDATEMASTER <ref>,
// UPDATEDATASET <ref> <mode>, UPDATEPOSTIMPORT, CHECKACCESS, DUPLICATEFIELD <fields>,
// SETINDEX <index>, GETDATALINK <link>, GETFIELDVALUES <fields>, SETFIELDVALUES <assignments>,
// SHOWHIDDENFIELDS <bool>. The print and attachment commands (PRINT, PRINTMENUEDIT, PRINTLABELEDIT,
// REPORTEDIT, FR3EDIT, DOPREVIEW, SHOWEXTERNALINFO, CLOSEEXTERNALINFO) answer "not handled" with
// the result kNotAvailable while the frame has no print module or attachment window.

#include "dataentry/Ob_DB_MaskEditBaseFrame.h"
#include "dataentry/Ob_SearchText.h"

#include <QMap>

class QMenu;

class QWidget;

// The result text of a command whose module the frame does not have.
inline const QString kNotAvailable = QStringLiteral("nicht verfügbar");

class TMaskEditMainFrame : public TMaskEditBaseFrame
{
    Q_OBJECT
public:
    explicit TMaskEditMainFrame(QWidget *parent = nullptr, const QString &name = QString(),
                                TInstanceCounter *counter = nullptr);
    ~TMaskEditMainFrame() override;

    // Registers under handlerName (default: the instance name of the table), binds the controls
    // to the grid's source when a grid is given (or the data source), reads the settings.
    virtual bool InitFrame(orvo::db::DataSource *source, TXDGridEditFrame *grid = nullptr,
                           const QString &handlerName = QString());

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // ---- search ----
    void SearchDataSet(orvo::db::DataSet *dataSet, const QString &parameter, bool modal) override;
    virtual void BeginSearch(orvo::db::DataSet *dataSet, const QString &searchText, bool modal);
    // Builds the statement from the mask and hands it to the grid; finish closes the mask.
    virtual void ExecuteSearch(bool finish);
    // The statement the mask and the search text give now ("" without criteria).
    QString SearchStatement(QStringList &errors) const;
    virtual void CancelFilter();
    virtual void SetStandardFilter();
    void ClearSearchMask();
    // The search control standing in for a field, none outside the search.
    QWidget *SearchControl(const QString &fieldName) const;

    // ---- other operations ----
    virtual bool EditPost(orvo::db::DataSet *dataSet, IDBControl *control = nullptr);
    bool IsFieldChanged(IDBControl *control, int key, bool leaving) override;
    virtual bool FieldModified(IDBControl *control, int key, bool leaving);
    virtual bool ConfirmFieldChange(IDBControl *control);
    virtual bool CopyDataSet(orvo::db::DataSet *dataSet, bool ask, bool overwrite);
    virtual bool BulkUpdateDataset(orvo::db::DataSet *dataSet, const QString &parameter);
    virtual bool RenumberDatasetID(orvo::db::DataSet *dataSet, const QString &parameter);
    virtual void UpdateMasterFromDetail(const QString &detailReference);
    virtual void RecalculateMaster(orvo::db::DataSet *detail, orvo::db::DataSet *master);
    virtual void UpdatePostImport(orvo::db::DataSet *dataSet, const QString &parameter);
    // The current field's value into the same field of every selected grid row.
    virtual bool DuplicateField(const QString &fields);
    void CancelsubFilter(const QString &names);
    // field=value pairs through SetFieldValues, with the field-exit rules of each field.
    bool SetFieldValuesAsTyped(const QString &assignments);
    QString GetFieldValues(const QString &fields) const;
    void ShowStartupStatus(bool show);
    // The field property editor for the current field, behind the "Feldeigenschaften" right;
    // false when refused. Afterwards the frame reads its confirm list and data links again.
    bool EditFieldProperties();
    // Shows the fields their properties hide; false hides them again.
    void ShowHiddenFields(bool show);

    // The fields whose changes must be confirmed (ConfirmChange), upper case.
    QStringList ConfirmList() const { return confirmList_; }
    void FieldCopy();
    void FieldPaste();

    QAction *Action_Add = nullptr;
    QAction *Action_Edit = nullptr;
    QAction *Action_Search = nullptr;
    QAction *Action_Del = nullptr;
    QAction *Action_PrintForm = nullptr;
    QAction *Action_CopyDataSet = nullptr;
    QAction *Action_DuplicateField = nullptr;
    QAction *Action_FieldDelete = nullptr;
    QAction *Action_FieldPaste = nullptr;
    QAction *Action_FieldCopy = nullptr;
    QAction *Action_CancelFilter = nullptr;
    QAction *Action_DelSearch = nullptr;
    QAction *Action_FieldProps = nullptr;
    QAction *Action_FieldEnterDate = nullptr;
    // The field menu of the data controls (Alt+F10): the field actions.
    QMenu *FieldPopupMenu = nullptr;
    void ShowFieldMenu(QWidget *control) override;

protected:
    // The XDATALINK part of ADD: the new record filled from the linked record.
    bool InsertFromDataLink(orvo::db::DataSet *dataSet, const QString &parameter);
    void CreateActions();
    void ReadConfirmList();

private:
    void createSearchControls();
    void removeSearchControls();
    bool fullTextSearch() const;
    QString statementOrder(orvo::db::DataSet *dataSet, const QStringList &sort, QStringList &errors) const;

    struct TSearchSlot
    {
        QString field;
        QPointer<QWidget> original;
        QPointer<QWidget> control;
    };
    QList<TSearchSlot> searchControls_;
    QList<TSearchCriterion> textCriteria_;
    QStringList textSort_;
    QString searchText_;
    bool searchFromText_ = false;
    QStringList confirmList_;
    QString confirmPassword_;
    bool startupShown_ = false;
    bool modalSearch_ = false;
    QList<QPointer<QWidget>> shownHidden_;
};
