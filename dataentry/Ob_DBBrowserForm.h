#pragma once
// The browser window and the record lookup: a field that refers to a record of another table
// picks it from the browser, filtered by a template filled from the calling record.

#include "dataentry/Ob_DBBrowserFrame.h"

#include <QDialog>

namespace orvo::db {
class Database;
class DataSet;
}

class TDBBrowserForm : public QDialog
{
    Q_OBJECT
public:
    // Caption: the given one or the table name. The position is kept under "BROWSERFORM_" + table.
    TDBBrowserForm(const QString &caption, QWidget *parent = nullptr);
    ~TDBBrowserForm() override;

    bool InitBrowser(orvo::db::Database *database, const QString &tableName, const TBrowserOptions &options);
    TDBBrowserFrame *BrowserFrame() const { return frame_; }
    // Shows the window modally (through the user-interface service); true when closed with OK.
    bool ShowModal();

    void done(int result) override;

private:
    void saveHere();

    TDBBrowserFrame *frame_;
    QString placementSection_;
    QString caption_;
};

// Option bits of LookupRecord.
enum TLookupOption {
    LOOKUP_BROWSER = 1,       // passed to the browser
    LOOKUP_FILTERPANEL = 2,   // show the filter panel
    LOOKUP_TABLESELECTOR = 4, // show the table selector
    LOOKUP_SHOWONE = 8,       // show the list even when exactly one record matches
    LOOKUP_SHOWNONE = 16,     // show the list even when no record matches
    LOOKUP_POSITION = 32,     // afterwards position the table on the chosen record's key
};

struct TLookupRequest
{
    QWidget *owner = nullptr;
    orvo::db::Database *database = nullptr; // none: the main database of the database module
    QString table;
    bool append = false;       // a memo receives further values instead of being replaced
    int options = 0;
    QString caption;
    QString destFields;        // ','-lists paired by position (CopyFields)
    QString sourceFields;
    QString filterTemplate;    // "$" + field name stands for the calling record's value
    orvo::db::DataSet *callingRecord = nullptr;
};

struct TLookupAnswer
{
    QString values;     // without destination fields: the source fields' values joined by ';'
    bool listShown = false;
    qint64 matches = 0;
};

// Filters the table with the template, shows the list when the options ask for it or more than
// one record matches, and copies the chosen record's source fields into the calling record's
// destination fields. True when a record was taken.
bool LookupRecord(const TLookupRequest &request, TLookupAnswer &answer);

// The filter of the template for the calling record: every "$" + field name becomes the field's
// value (texts as they are, numbers with '.', dates yyyy-mm-dd, Booleans TRUE/FALSE) with its
// quotes doubled, so a value can never end a literal of the template.
QString LookupFilter(const QString &filterTemplate, const orvo::db::DataSet *callingRecord);
