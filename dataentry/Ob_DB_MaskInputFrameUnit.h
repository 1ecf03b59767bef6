#pragma once
// The record editing frame with its standard layout: a tool bar with the frame's actions, the
// list of the table (PageControl_B, first tab the table's name), the field tabs (PageControl_A)
// and the memo tab. Every data window derives from it:
//
//   class TOrvo_FestTexteFrame : public TOb_DB_MaskInputFrame {
//       TOrvo_FestTexteFrame(QWidget *parent, orvo::db::DataSource *source) : TOb_DB_MaskInputFrame(parent) {
//           QWidget *tab = AddFieldTab("FestTexte");
//           AddField(tab, "Schluessel", "Schlüssel:");          // a masked edit with its label
//           AddComboField(tab, "Textgruppe", "Textgruppe:");    // value list of INPUTDEFAULTS
//           InitFrame(source);                                  // registers under the table name
//       }
//       void UpdateDataset(DataSet *d, int mode) override { ...the window's record rule... }
//   };
//
// and registers its page in app/Orvo_Pages.cpp (RegisterMainPage). See README, "Data windows".

#include "dataentry/Ob_DB_MaskEditMainFrame.h"

#include <QDialog>
#include <functional>

class QSplitter;
class QTabWidget;
class QToolBar;
class TDBCheckBox;
class TDBComboBox;
class TDBMemo;
class TMaskDBMemoFrame;
class TXDbMaskEdit;

class TOb_DB_MaskInputFrame : public TMaskEditMainFrame
{
    Q_OBJECT
public:
    explicit TOb_DB_MaskInputFrame(QWidget *parent = nullptr, const QString &name = QString(),
                                   TInstanceCounter *counter = nullptr);

    // grid: none takes the frame's own list m_XDG_MainGrid.
    bool InitFrame(orvo::db::DataSource *source, TXDGridEditFrame *grid = nullptr,
                   const QString &handlerName = QString()) override;
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // Building the field tabs (before InitFrame).
    QWidget *AddFieldTab(const QString &caption);
    TXDbMaskEdit *AddField(QWidget *tab, const QString &field, const QString &caption);
    TDBComboBox *AddComboField(QWidget *tab, const QString &field, const QString &caption);
    TDBCheckBox *AddCheckField(QWidget *tab, const QString &field, const QString &caption);
    TDBMemo *AddMemoField(QWidget *tab, const QString &field, const QString &caption);

    virtual void ActivateDBGrid(const QString &name);
    void ShowList(bool show);
    void ShowMemos(bool show);

    QToolBar *ToolBar() const { return toolBar_; }
    QTabWidget *PageControl_A = nullptr; // field tabs
    QTabWidget *PageControl_B = nullptr; // the list
    TXDGridEditFrame *m_XDG_MainGrid = nullptr;
    TMaskDBMemoFrame *MaskDBMemoFrame1 = nullptr;
    QAction *Action_SQLSort = nullptr;
    QAction *Action_ShowDBList = nullptr;
    QAction *Action_ShowDBMemos = nullptr;
    QAction *Action_CloseForm = nullptr;

private:
    QToolBar *toolBar_ = nullptr;
    QSplitter *splitter_ = nullptr;
};

// Creates a frame on a new tab of the page control: refused for a second frame of the same class
// in the owner and for a closed table (traced); the tab is "TS_" + the handler name without
// blanks, '-', umlauts and special characters, captioned with caption or the table name.
using TFrameFactory = std::function<TMaskEditMainFrame *(QWidget *parent)>;
TMaskEditMainFrame *EmbedFrame(QWidget *owner, QTabWidget *pageControl, const TFrameFactory &create,
                               orvo::db::DataSource *source, const QString &caption = QString(), int position = -1);
// "TS_" + name without blanks, '-', umlauts and special characters.
QString TabSheetName(const QString &handlerName);

// A window holding one record editing frame; one per table (registry key table + "_FORM").
class TOb_DBMaskInputForm : public QDialog
{
    Q_OBJECT
public:
    enum TOption { HideList = 1, RefreshCaller = 4, Modal = 8, HideToolBar = 16, StayOnTop = 32 };
    enum TKind { KindShow = 0, KindInsertLink = 2, KindEdit = 3 };

    TOb_DBMaskInputForm(TMaskEditMainFrame *frame, int options, QWidget *parent = nullptr);
    ~TOb_DBMaskInputForm() override;
    TMaskEditMainFrame *Frame() const { return frame_; }
    // The window of the table, none when no window shows it.
    static TOb_DBMaskInputForm *Find(const QString &tableName);

protected:
    void done(int result) override;

private:
    TMaskEditMainFrame *frame_;
    QString key_;
    bool saveCancelled_ = false;
};

// Shows the frame in its table's window. kind 3 edits, kind 2 inserts through the data link
// (linkParameter: "XDATALINK=(caller,link)"); confirmMessage: a question (table;key) asked first.
// Returns the window's result (QDialog::Accepted unless the save was cancelled).
int ShowFrameInForm(const TFrameFactory &create, orvo::db::DataSource *source, int options, int kind,
                    const QString &linkParameter = QString(), int confirmMessage = 0);
