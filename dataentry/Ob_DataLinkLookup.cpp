/*
 * Runs one data link for the field being edited. It reads every link from the table settings,
 * picks the named link or the first one the field triggers, and checks the link's source table. It
 * then splits the field value into one or more lookup values and passes each one to the record
 * lookup, with the link's macros expanded for that value. The outcome is cleared first and gets
 * the link's name and next input field as soon as a link is found, even when no lookup follows.
 */
#include "dataentry/Ob_DataLinkLookup.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Trace.h"
#include "core/Ob_UserInterface.h"
#include "dataentry/Ob_DBBrowserForm.h"
#include "dataentry/Ob_DataLinks.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Table.h"

#include <QInputDialog>

namespace {

// A memo without a value asks for one (message 2201).
QString AskValue(QWidget *owner)
{
    QString text;
    // The lambda tells runDialog whether OK was pressed; the entered text reaches the outer
    // variable through the reference capture either way.
    UserInterface()->runDialog({QStringLiteral("Datenverknüpfung"), owner}, [&] {
        bool ok = false;
        text = QInputDialog::getText(owner, QStringLiteral("Datenverknüpfung"), MessageText(2201), QLineEdit::Normal,
                                     QString(), &ok);
        return ok;
    });
    return text;
}

} // namespace

int DataLinkLookup(const TDataLinkCall &call, TDataLinkOutcome &outcome)
{
    // Cleared first, so an early return leaves nothing from an earlier call in the outcome.
    outcome = {};
    if (!call.settings || !call.record)
        return DATALINK_NONE;
    const QList<TDataLink> links = ReadDataLinks(*call.settings);
    const TDataLink *link = FindDataLink(links, call.fieldName, call.linkName);
    if (!link) {
        if (!call.linkName.isEmpty())
            ShowErrorBox(2070, call.tableName + ';' + call.linkName, call.owner);
        return DATALINK_NONE;
    }
    outcome.linkName = link->name;
    outcome.nextInputField = link->nextInputField;
    QString value = call.value;
    // An empty value without F3 stops before the source table is checked, so an empty field never
    // raises the warning.
    if (value.trimmed().isEmpty() && !call.f3)
        return DATALINK_NONE;
    orvo::db::Table *source = nullptr;
    if (link->srcTable.isEmpty() || !FindDataSet(call.database, link->srcTable, source)) {
        // With no SRCTable there is no table name to show, so the warning names the link instead.
        ShowWarningBox(11010, link->srcTable.isEmpty() ? link->name : link->srcTable, call.owner);
        return DATALINK_NONE;
    }
    // An empty value gets this far only with F3, so only a memo with F3 on an empty field asks; an
    // empty answer still gives the whole list below.
    if (call.memo && value.trimmed().isEmpty())
        value = AskValue(call.owner);
    QStringList values = DataLinkValues(value, call.memo);
    if (values.isEmpty())
        values << QString(); // F3 on an empty field: the whole list
    int result = DATALINK_NONE;
    Trace(QStringLiteral("DataLinkLookup ") + link->name + QStringLiteral(" Field:") + call.fieldName, QStringLiteral("DataLink"),
          TRACE_INVOC);
    for (const QString &one : values) {
        const TDataLink expanded = link->expanded(call.fieldName, one);
        TLookupRequest request;
        request.owner = call.owner;
        request.database = call.database;
        request.table = link->srcTable;
        request.append = call.memo;
        request.options = DataLinkLookupOptions(*link, call.f3);
        request.caption = expanded.caption;
        request.destFields = expanded.dstFields;
        request.sourceFields = expanded.srcFields;
        request.filterTemplate = expanded.filter;
        request.callingRecord = call.record;
        TLookupAnswer answer;
        // Taking a record always wins over a shown list. For a memo "A;B" where A is taken and B
        // only shows the list, the result stays 1. Each taking lookup overwrites outcome.values,
        // so the last one is kept.
        if (LookupRecord(request, answer)) {
            result = DATALINK_TAKEN;
            outcome.values = answer.values;
        } else if (answer.listShown && result == DATALINK_NONE) {
            result = DATALINK_SHOWN;
        }
    }
    return result;
}
