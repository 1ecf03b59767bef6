/*
 * Runs one control's data link for a record editing frame. It packs the frame's main data set, its
 * database, the table settings, table name and the control's field into a TDataLinkCall and passes
 * it to DataLinkLookup. A memo sends only the line at its caret. When a record was taken, that
 * memo line is replaced by the result and written back to the field, and the focus then moves to
 * the link's next input field. InstallDataLinkLookup registers FrameDataLinkLookup as the handler.
 */
#include "dataentry/Ob_FrameDataLinks.h"

#include "core/Ob_IniFiles.h"
#include "dataentry/Ob_DB_MaskEditBaseFrame.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_DataLinkLookup.h"
#include "platform/dataset/DataSet.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

// A memo looks up the line at its caret; that line is replaced by what was chosen.
QString CaretLine(const TDBMemo &memo)
{
    return memo.textCursor().block().text();
}

// The selection runs from the block's start to its end, so insertText replaces just the caret line
// and leaves the memo's other lines alone. setModified then flags the document as changed.
void ReplaceCaretLine(TDBMemo &memo, const QString &text)
{
    QTextCursor cursor = memo.textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    memo.setTextCursor(cursor);
    memo.setModified(true);
}

} // namespace

int FrameDataLinkLookup(TMaskEditBaseFrame &frame, IDBControl *control, const QString &value, int key)
{
    orvo::db::DataSet *record = frame.MainDataSet();
    // Without a control, a main data set or table settings there is nothing to look in, so no link
    // runs.
    if (!control || !record || !frame.TableSettings())
        return DATALINK_NONE;
    auto *memo = dynamic_cast<TDBMemo *>(control->widget());
    TDataLinkCall call;
    call.owner = &frame;
    call.database = &record->database();
    call.settings = frame.TableSettings();
    call.record = record;
    call.tableName = frame.TableName();
    call.fieldName = control->dataField();
    // F3 can arrive as Qt's key code or as the configured 114; either one sets the f3 flag.
    call.f3 = key == Qt::Key_F3 || key == kDataLinkKeyF3;
    call.memo = memo != nullptr;
    call.value = memo ? CaretLine(*memo) : value;
    TDataLinkOutcome outcome;
    const int result = DataLinkLookup(call, outcome);
    if (result != DATALINK_TAKEN)
        return result;
    // An empty result leaves the memo line as it was. Otherwise writeToField moves the new memo
    // text into the record.
    if (memo && !outcome.values.isEmpty()) {
        ReplaceCaretLine(*memo, outcome.values);
        control->writeToField();
    }
    // Only reached for DATALINK_TAKEN; a shown list or no link returned above without moving the
    // focus.
    frame.FocusField(outcome.nextInputField);
    return result;
}

void InstallDataLinkLookup()
{
    SetDataLinkLookupHandler(FrameDataLinkLookup);
}
