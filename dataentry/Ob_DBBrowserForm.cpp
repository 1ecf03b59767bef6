/*
 * Hosts a TDBBrowserFrame in a dialog and runs record lookups through it. The frame's accept and
 * cancel requests close the dialog, and done refuses to close while a pending edit fails to post.
 * The placement key exists only after InitBrowser succeeded, so only then is the window position
 * restored and later saved. LookupRecord builds a form per request, filters the shown data set by
 * a template filled from the calling record, takes a record with or without showing the list, and
 * copies or returns its values.
 */
#include "dataentry/Ob_DBBrowserForm.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"
#include "core/ui/Ob_WindowLayout.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Table.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::Field;
using orvo::db::FieldKind;

TDBBrowserForm::TDBBrowserForm(const QString &caption, QWidget *parent) : QDialog(parent), caption_(caption)
{
    setObjectName(QStringLiteral("DBBrowserForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    frame_ = new TDBBrowserFrame(this);
    layout->addWidget(frame_);
    resize(760, 480);
    // Both requests end in accept or reject and so pass through done below.
    connect(frame_, &TDBBrowserFrame::acceptRequested, this, &QDialog::accept);
    connect(frame_, &TDBBrowserFrame::cancelRequested, this, &QDialog::reject);
}

TDBBrowserForm::~TDBBrowserForm() = default;

bool TDBBrowserForm::InitBrowser(orvo::db::Database *database, const QString &tableName, const TBrowserOptions &options)
{
    if (!frame_->InitBrowser(database, tableName, options))
        return false;
    // An empty caption falls back to the table name, which is only known after the frame has
    // opened the table.
    setWindowTitle(caption_.isEmpty() ? frame_->TableName() : caption_);
    // For a table ORDERS the position is kept under "BROWSERFORM_ORDERS".
    placementSection_ = QStringLiteral("BROWSERFORM_") + frame_->TableName();
    RestoreWindow(placementSection_, this);
    return true;
}

bool TDBBrowserForm::ShowModal()
{
    // OK and Cancel belong to a modal window without the table selector.
    const bool buttons = frame_->TableSelector()->isHidden();
    frame_->AcceptButton()->setVisible(buttons);
    frame_->CancelButton()->setVisible(buttons);
    return ExecDialog(*this);
}

// Every close, OK or Cancel, first tries to post; after the frame's Cancel button the edit was
// already cancelled, so nothing is left to post.
void TDBBrowserForm::done(int result)
{
    if (!frame_->PostPending())
        return; // the row stays in edit; the error was shown
    saveHere();
    QDialog::done(result);
}

void TDBBrowserForm::saveHere()
{
    // Empty until InitBrowser succeeded, so a form that never opened a table saves no placement.
    if (!placementSection_.isEmpty())
        SaveWindow(placementSection_, this);
}

QString LookupFilter(const QString &filterTemplate, const DataSet *callingRecord)
{
    // Without a calling record or any '$' the template comes back unchanged.
    if (!callingRecord || !filterTemplate.contains('$'))
        return filterTemplate;
    QList<QPair<QString, QString>> values;
    for (const Field *f : callingRecord->fields()) {
        QString text;
        if (!f->isNull()) {
            switch (f->kind()) {
            case FieldKind::Boolean:
                text = f->asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                break;
            case FieldKind::Date:
                text = f->asDate().toString(Qt::ISODate);
                break;
            case FieldKind::DateTime:
                text = f->asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case FieldKind::Float:
            case FieldKind::Currency:
                // QString::number always writes '.', and 'g' with 15 digits keeps 0.1 as "0.1" and
                // 12.5 as "12.5".
                text = QString::number(f->asFloat(), 'g', 15);
                break;
            default:
                text = f->asString();
            }
        }
        // Every field is added, null or not, so "$" plus the name of a null field is replaced by
        // an empty text.
        values.append({'$' + f->name(), text});
    }
    return ReplaceMacros(filterTemplate, values);
}

namespace {

// The source entries that are fields of the table: the columns of the list.
QString ColumnsOf(const QString &sourceFields, const DataSet *dataSet)
{
    // Keeps the entries from Items that name a field of the table, each field once regardless of
    // case and in the field's own spelling.
    QStringList columns;
    for (const QString &entry : Items(sourceFields, QStringLiteral(",|+")))
        if (const Field *f = dataSet->findField(entry.trimmed()))
            if (!columns.contains(f->name(), Qt::CaseInsensitive))
                columns << f->name();
    return columns.join(',');
}

QString ValuesOf(const DataSet *dataSet, const QString &sourceFields)
{
    QStringList values;
    // Only ',' separates here; an entry naming no field adds nothing, so the ';'-joined result can
    // hold fewer values than the list has entries.
    for (const QString &entry : Items(sourceFields, QStringLiteral(",")))
        if (const Field *f = dataSet->findField(entry.trimmed()))
            values << f->displayText();
    return values.join(';');
}

} // namespace

bool LookupRecord(const TLookupRequest &request, TLookupAnswer &answer)
{
    // Reset first, so a false returned before the count is taken leaves matches at 0 and listShown
    // false.
    answer = {};
    try {
        TDBBrowserForm form(request.caption, request.owner);
        TBrowserOptions options;
        options.showFilterPanel = request.options & LOOKUP_FILTERPANEL;
        options.showTableSelector = request.options & LOOKUP_TABLESELECTOR;
        options.language = 1;
        {
            // The columns come from the source fields of the table found.
            orvo::db::Table *known = nullptr;
            // The database's table only supplies the columns; the browser itself works on a clone
            // made in InitBrowser.
            FindDataSet(request.database, request.table, known);
            if (known && known->isActive())
                options.layout = ColumnsOf(request.sourceFields, known);
        }
        if (!form.InitBrowser(request.database, request.table, options))
            return false;
        TDBBrowserFrame *frame = form.BrowserFrame();
        TXDGridEditFrame *grid = frame->GridEditFrame;
        const QString filter = LookupFilter(request.filterTemplate, request.callingRecord);
        // An empty filter keeps the grid unfiltered; a filter the grid rejects ends the lookup.
        if (!filter.trimmed().isEmpty() && !grid->SetFilter(filter))
            return false;
        frame->RefreshSearchControls();
        DataSet *shown = grid->ShownDataSet();
        answer.matches = shown->recordCount();
        bool taken = false;
        // Zero matches end the lookup unless LOOKUP_SHOWNONE asks for the list; one match is taken
        // at once unless LOOKUP_SHOWONE is set; any other count shows the list. Example: options 8
        // with one match still shows the list.
        if (answer.matches == 0 && !(request.options & LOOKUP_SHOWNONE))
            return false;
        if (answer.matches == 1 && !(request.options & LOOKUP_SHOWONE)) {
            shown->first();
            taken = true;
        } else {
            answer.listShown = true;
            taken = form.ShowModal();
            // Fetched again because the filter may have changed while the list was open.
            shown = grid->ShownDataSet();
        }
        if (!taken || shown->isEmpty())
            return false;
        // With destination fields and a calling record, CopyFields pairs source and destination
        // lists by position; otherwise, with source fields only, their display texts go into
        // answer.values.
        if (!request.destFields.trimmed().isEmpty() && request.callingRecord) {
            if (!CopyFields(shown, request.callingRecord, request.sourceFields, false, request.append, false,
                            request.destFields))
                return false;
        } else if (!request.sourceFields.trimmed().isEmpty()) {
            answer.values = ValuesOf(shown, request.sourceFields);
        }
        // Positions the database's own table, not the browser's clone, on the chosen record's key
        // value.
        if (request.options & LOOKUP_POSITION) {
            orvo::db::Table *table = nullptr;
            const Field *key = shown->findField(grid->KeyFieldName());
            if (key && FindDataSet(request.database, request.table, table) && table->isActive())
                locatedataSet(table, key->name(), {key->value()});
        }
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("Tabelle:<") + request.table + QStringLiteral(">;") + ErrorText(e), request.owner);
        return false;
    }
}
