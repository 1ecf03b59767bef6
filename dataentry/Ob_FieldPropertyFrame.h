#pragma once
// The field property editor: the group boxes, panels and fields of a data window, and for the
// selected field its look and input rules (the FIELD- section of the table settings), the
// table's value lists, data links and raw sections. Changes are kept until "Übernehmen" and
// then written key by key, only where they differ from the file.

#include "core/ui/Ob_BaseFrame.h"
#include "dataentry/Ob_FieldPropertyEdits.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TOb_EditIniFileFrame;
class tOb_MemIniFile;

namespace orvo::db {
class Database;
class DataSet;
}

// What the editor lists of a data window.
struct TFieldPropertyItem
{
    enum Kind { GroupBox, Panel, Field };
    Kind kind = Field;
    QString name;    // the control's name, for fields the field name
    QString caption; // as shown in the window
    QString parent;  // the group box or panel holding it
};

class TOb_FieldPropertyFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    // items: the window's controls; without any, every field of the data set is listed.
    TOb_FieldPropertyFrame(tOb_MemIniFile &tableSettings, orvo::db::DataSet *dataSet,
                           const QList<TFieldPropertyItem> &items, QWidget *parent = nullptr);
    ~TOb_FieldPropertyFrame() override;

    bool SelectField(const QString &fieldName);
    QString CurrentField() const { return field_; }
    QString TableName() const { return tableName_; }
    TSettingsEdits &Edits() { return edits_; }
    // "Übernehmen": the pending changes into the file; returns the keys written.
    QStringList Save();
    // "verwerfen": the controls show the file again.
    void Discard();
    // Problems found while listing the window ("Doppelte GroupBox/Panel Caption -> Object:" + name).
    const QStringList &Reports() const { return reports_; }

    // The data links page.
    QStringList DataLinkNames() const;
    bool SelectDataLink(const QString &name);
    bool NewDataLink(const QString &name);
    bool RenameCurrentDataLink(const QString &newName);
    void DeleteCurrentDataLink();
    // "Auswahl": the distinct values of the field in the table (the statement is kept as FILTER.SQL).
    QStringList DistinctValues();
    // "Werte zurücksetzen": the chosen keys removed from every field section ("nicht vorhandene
    // Felder löschen": the sections of fields the table does not have).
    void ResetProperties(const QStringList &keys);
    QStringList RemoveMissingFieldSections();

    // The controls, for the window and for tests.
    QTabWidget *Pages = nullptr;
    QTreeWidget *ItemTree = nullptr;
    QSpinBox *ED_Width = nullptr;
    QSpinBox *ED_Height = nullptr;
    QCheckBox *CB_ReadOnly = nullptr;
    QCheckBox *CB_Visible = nullptr;
    QCheckBox *CB_MemoVisible = nullptr;
    QCheckBox *CB_ConfirmChange = nullptr;
    QCheckBox *CB_SkipField = nullptr;
    QCheckBox *CB_MemoScrollBar = nullptr;
    QCheckBox *CB_Bold = nullptr;
    QCheckBox *CB_Italic = nullptr;
    QPushButton *BT_Color = nullptr;
    QPushButton *BT_Font = nullptr;
    QLineEdit *ED_Caption = nullptr;
    QLineEdit *ED_ListCaption = nullptr;
    QLineEdit *ED_PictureMask = nullptr;
    QLabel *PreviewLabel = nullptr;
    QLineEdit *PreviewEdit = nullptr;
    QPlainTextEdit *ED_InputDefaults = nullptr;
    QPlainTextEdit *ED_Hint = nullptr;
    QLineEdit *ED_CopyFieldNames = nullptr;
    QLineEdit *ED_ExceptedClear = nullptr;
    QListWidget *DataLinkList = nullptr;
    QComboBox *ED_SrcTable = nullptr;
    QLineEdit *ED_LinkCaption = nullptr;
    QLineEdit *ED_SrcFields = nullptr;
    QLineEdit *ED_DstFields = nullptr;
    QLineEdit *ED_NextField = nullptr;
    QLineEdit *ED_Triggers = nullptr;
    QLineEdit *ED_LinkFilter = nullptr;
    QCheckBox *CB_ShowList = nullptr;
    TOb_EditIniFileFrame *IniFrame = nullptr;
    QListWidget *ResetKeyList = nullptr;
    QRadioButton *RB_Global = nullptr;
    QRadioButton *RB_Local = nullptr;
    QTableWidget *DatabaseFields = nullptr;
    QLineEdit *ED_ConfirmPW = nullptr;
    QCheckBox *CB_FirstField = nullptr;
    QCheckBox *CB_LastField = nullptr;

signals:
    void pendingChanged(bool pending);

private:
    QWidget *buildStandardPage();
    QWidget *buildExtendedPage();
    QWidget *buildDataLinkPage();
    QWidget *buildResetPage();
    QWidget *buildFieldsPage();
    QWidget *buildSecurityPage();
    void fillTree(const QList<TFieldPropertyItem> &items);
    void showField();
    void showDataLink();
    void updatePreview();
    void changed();
    // Binds a control to a key of the selected field's section (or a fixed section).
    void bindBool(QCheckBox *box, const QString &key, bool defaultValue, bool inverted = false);
    void bindText(QLineEdit *edit, const QString &key);
    void bindInteger(QSpinBox *spin, const QString &key);
    void bindLinkText(QLineEdit *edit, const QString &key);
    void setFontStyleFlag(const QString &flag, bool on);
    void chooseFieldList(QLineEdit *edit, bool withMacros, bool firstOnly);
    QString section() const { return FieldSection(field_); }
    QStringList fieldNames() const;

    tOb_MemIniFile &settings_;
    orvo::db::DataSet *dataSet_;
    TSettingsEdits edits_;
    QString tableName_;
    QString field_;
    QString link_;
    QStringList reports_;
    int language_ = 1;
    bool loading_ = false;
    std::vector<std::function<void()>> loaders_;     // show the selected field's values
    std::vector<std::function<void()>> linkLoaders_; // show the selected link's values
};

// The editor as a window with "Übernehmen", "verwerfen" and "Schließen".
class TFieldPropertiesForm : public QDialog
{
    Q_OBJECT
public:
    TFieldPropertiesForm(tOb_MemIniFile &tableSettings, orvo::db::DataSet *dataSet,
                         const QList<TFieldPropertyItem> &items, QWidget *parent = nullptr);
    TOb_FieldPropertyFrame *Frame() const { return frame_; }

    void done(int result) override;

private:
    TOb_FieldPropertyFrame *frame_;
};

// Opens the editor for the field ("Feldeigenschaften" may be reserved for administrators:
// CheckFunctionAccess(3)). False, without a window, when the right is refused.
bool ShowFieldProperties(QWidget *owner, tOb_MemIniFile &tableSettings, orvo::db::DataSet *dataSet,
                         const QList<TFieldPropertyItem> &items, const QString &fieldName);
