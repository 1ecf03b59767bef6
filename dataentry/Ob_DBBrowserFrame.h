#pragma once
// The database browser: one table in the grid frame, on a table object of its own, with a search
// field that ranges the table on the chosen index as the user types, the index and table
// selectors, a filter command and a status bar. Registers as "BROWSER_" + table name and receives
// the grid's record count (RECCOUNT).

#include "core/ui/Ob_BaseFrame.h"

#include <QElapsedTimer>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TXDGridEditFrame;

namespace orvo::db {
class Database;
class DataSet;
class Table;
}

struct TBrowserOptions
{
    bool showTableSelector = false;
    bool showFilterPanel = true;
    int helpContext = 0;
    QString headerText;
    QString layout;   // the grid's columns: a ','-list of field names; empty keeps the table's layout
    int language = 1;
};

class TDBBrowserFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TDBBrowserFrame(QWidget *parent = nullptr);
    ~TDBBrowserFrame() override;

    // Opens a table object of its own on the table of the database and shows it. False (reported)
    // when the table cannot be opened.
    bool InitBrowser(orvo::db::Database *database, const QString &tableName, const TBrowserOptions &options = {});

    orvo::db::Table *BrowserTable() const { return browserTable_.get(); }
    QString TableName() const;
    TXDGridEditFrame *GridEditFrame = nullptr;

    // Typing into the search field: the table ordered by the index's field and ranged from the
    // text to the text filled up as the field's kind asks. Empty text shows every record.
    void IncrementalSearch(const QString &text);
    // The index selector's choice (also "&Reset" with the current one): the sort order, the grid
    // filter dropped, the search field cleared.
    void SelectIndex(const QString &indexName);
    // The table selector's choice: the browser shows that table.
    bool SelectTable(const QString &tableName);
    // The filter command: asks for a filter expression; the third answer drops the filter.
    void FilterCommand();
    // Applies the filter expression to the browser table (empty drops it); false when nothing matched.
    bool ApplyBrowserFilter(const QString &filter);
    // The search controls work only while the grid shows the table itself.
    void RefreshSearchControls();
    // Posts a row being edited; false when that failed.
    bool PostPending();
    void CancelPending();

    QLineEdit *SearchEdit() const { return search_; }
    QComboBox *IndexSelector() const { return indexSelector_; }
    QComboBox *TableSelector() const { return tableSelector_; }
    QPushButton *AcceptButton() const { return accept_; }
    QPushButton *CancelButton() const { return cancel_; }
    QString StatusText(int panel) const;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return QStringLiteral("TDBBrowserFrame"); }

signals:
    void acceptRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillIndexSelector(const QString &current);
    void fillTableSelector();
    void showCount(qint64 count);
    void showEditState();
    void markSortColumn();
    QString searchFieldName() const;

    orvo::db::Database *database_ = nullptr;
    std::unique_ptr<orvo::db::Table> browserTable_; // m_Browsertable
    TBrowserOptions options_;
    QElapsedTimer searchTime_;
    qint64 searchMs_ = -1;
    QGroupBox *box_;
    QWidget *filterPanel_;
    QLineEdit *search_;
    QComboBox *indexSelector_;
    QComboBox *tableSelector_;
    QLabel *tableLabel_;
    QPushButton *accept_;
    QPushButton *cancel_;
    QPushButton *reset_;
    QPushButton *filter_;
    QStatusBar *statusBar_;
    QLabel *panels_[3];
    bool filling_ = false;
};
