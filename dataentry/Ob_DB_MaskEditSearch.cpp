// The record editing frame's search mask: a search control in place of each data control, the
// criteria turned into the grid's SQL filter.
#include "dataentry/Ob_DB_MaskEditMainFrame.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QRegularExpression>

using orvo::db::DataSet;
using orvo::db::Field;
using orvo::db::Table;

namespace {

// Collects name, kind and size of every field of the data set for the SQL builders; a null data
// set gives an empty list.
QList<TSearchField> SearchFields(const DataSet *dataSet)
{
    QList<TSearchField> fields;
    if (dataSet)
        for (const Field *f : dataSet->fields())
            fields << TSearchField{f->name(), f->kind(), f->size()};
    return fields;
}

// Builds the object name of a search control from its field name without dots, dashes, commas and
// blanks, plus the running number; field "Kunden-Nr. 1" as control 3 gives "_KundenNr1_3".
QString SearchControlName(const QString &field, int number)
{
    QString clean = field;
    clean.remove(QRegularExpression(QStringLiteral("[.\\-, ]")));
    return QStringLiteral("_%1_%2").arg(clean).arg(number);
}

} // namespace

void TMaskEditMainFrame::SearchDataSet(DataSet *dataSet, const QString &parameter, bool modal)
{
    // A blocked search only warns with the table name; no mode or mask changes.
    if (SearchBlocked) {
        ShowWarningBox(2020, TableName(), this);
        return;
    }
    // A record still being edited must be posted or cancelled first; if that fails the search does
    // not start.
    if (dataSet && IsEditing(dataSet) && !PostOrCancel(dataSet, false))
        return;
    SetMode(MODE_SEARCH);
    ActivateFame(HandlerName());
    // With the mask already open, new text criteria are filled in and the search runs and closes
    // the mask at once.
    if (searchMaskActive_) {
        if (!parameter.trimmed().isEmpty())
            BeginSearch(dataSet, parameter, false);
        ExecuteSearch(true);
        return;
    }
    // A fresh search starts from the unfiltered list, so an existing filter is dropped before the
    // grid is activated.
    if (GridFrame() && GridFrame()->Filtered())
        GridFrame()->DropFilter();
    SendCommand(ParentHandlerName(), QStringLiteral("ACTIVATEDBGRID"), TableName());
    BeginSearch(MainDataSet(), parameter, modal);
    // A search given as text runs at once.
    if (!parameter.trimmed().isEmpty() && !modal)
        ExecuteSearch(true);
}

void TMaskEditMainFrame::BeginSearch(DataSet *dataSet, const QString &searchText, bool modal)
{
    Action_DelSearch->setEnabled(true);
    SendStatus(2028);
    // Tags 1 to 199 are switched for the search: 1, 2 and 4 to 99 are disabled, 3 and 100 to 199
    // enabled; tag 50 goes off, tag 150 on, and tags 0 or 200 and above are left alone.
    for (QAction *action : FrameActions()) {
        const int tag = action->data().toInt();
        if (tag >= 1 && tag <= 199)
            action->setEnabled(!(tag == 1 || tag == 2 || (tag >= 4 && tag <= 99)));
    }
    SendCommand(QStringLiteral("MAIN"), QStringLiteral("EnableActions"), QStringLiteral("80;false"));
    // The search controls are built only once per mask; a second call just refills the criteria.
    if (!searchMaskActive_) {
        createSearchControls();
        searchMaskActive_ = true;
        if (CoreSettings().clearSearchMask)
            ClearSearchMask();
        if (TableSettings())
            if (QWidget *first = SearchControl(ReadFirstFields(*TableSettings()).search))
                first->setFocus();
    }
    // Criteria from earlier text are cleared so each text replaces them rather than adding to
    // them.
    searchText_ = searchText;
    searchFromText_ = !searchText.trimmed().isEmpty();
    textCriteria_.clear();
    textSort_.clear();
    if (searchFromText_) {
        const TSearchText parsed = ParseSearchText(searchText);
        textSort_ = parsed.sort;
        // Each parsed criterion goes into its field's control when there is one, so the user sees
        // it; the rest are kept in textCriteria_ and added unseen to the WHERE clause.
        for (const TSearchCriterion &criterion : parsed.criteria) {
            QWidget *control = SearchControl(criterion.field);
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                edit->setText(CriterionControlText(criterion.op, criterion.value));
            else if (auto *check = qobject_cast<QCheckBox *>(control))
                check->setCheckState(TextToBool(criterion.value, false) ? Qt::Checked : Qt::Unchecked);
            else
                textCriteria_ << criterion; // a field without a control on the mask
        }
    }
    Q_UNUSED(dataSet);
    // A modal search spins a local event loop until ExecuteSearch(true) or CancelFilter clears
    // searchMaskActive_ or modalSearch_.
    if (modal) {
        modalSearch_ = true;
        QEventLoop loop;
        while (searchMaskActive_ && modalSearch_)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Covers each visible field-bound control with a search widget at the same place and hides the
// original; controls without a field or hidden ones get none.
void TMaskEditMainFrame::createSearchControls()
{
    int number = 0;
    for (IDBControl *control : Controls()) {
        QWidget *original = control->widget();
        const Field *field = control->field();
        if (!field || !original->isVisible())
            continue;
        QWidget *search = nullptr;
        // A check box becomes a tristate copy whose partial state means no criterion, so true and
        // false can both be searched for.
        if (qobject_cast<QCheckBox *>(original)) {
            auto *check = new QCheckBox(static_cast<QCheckBox *>(original)->text(), original->parentWidget());
            check->setTristate(true);
            check->setCheckState(Qt::PartiallyChecked);
            search = check;
        } else {
            auto *edit = new TxMaskEdit(original->parentWidget());
            edit->setToolTip(QStringLiteral("=, >, <, ! vor dem Wert; mehrere Werte mit ;"));
            search = edit;
            // Return in a search edit runs the search and closes the mask.
            connect(edit, &QLineEdit::returnPressed, this, [this] { ExecuteSearch(true); });
        }
        search->setObjectName(SearchControlName(field->name(), ++number));
        QRect area = original->geometry();
        // A memo's search edit is cut to one text line plus 8 pixels so it does not fill the
        // memo's area.
        if (dynamic_cast<TDBMemo *>(original))
            area.setHeight(qMin(area.height(), original->fontMetrics().height() + 8));
        search->setGeometry(area);
        QSizePolicy policy = original->sizePolicy();
        // The hidden original keeps its space in the layout, so the search widget placed on its
        // geometry stays aligned with the other fields.
        policy.setRetainSizeWhenHidden(true);
        original->setSizePolicy(policy);
        original->hide();
        search->show();
        search->raise();
        searchControls_.append({field->name(), original, search});
    }
}

// Deletes each search widget and shows its original again; the slot list is emptied so
// createSearchControls can rebuild it.
void TMaskEditMainFrame::removeSearchControls()
{
    for (const TSearchSlot &s : searchControls_) {
        delete s.control.data();
        if (s.original)
            s.original->show();
    }
    searchControls_.clear();
}

// Returns the control of the first slot whose field matches by SameText, or null when the field
// has no search control.
QWidget *TMaskEditMainFrame::SearchControl(const QString &fieldName) const
{
    for (const TSearchSlot &s : searchControls_)
        if (SameText(s.field, fieldName))
            return s.control;
    return nullptr;
}

void TMaskEditMainFrame::ClearSearchMask()
{
    // Fields named in ExceptedClearSearchMaskFields, separated by comma, semicolon or blank, keep
    // their criteria when the mask is cleared.
    const QString kept = TableSettings() ? TableSettings()->ReadString(QStringLiteral("SETTINGS"),
                                                                       QStringLiteral("ExceptedClearSearchMaskFields"), QString())
                                         : QString();
    for (const TSearchSlot &s : searchControls_) {
        if (InList(s.field, kept, QStringLiteral(",; ")))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(s.control))
            edit->clear();
        else if (auto *check = qobject_cast<QCheckBox *>(s.control))
            check->setCheckState(Qt::PartiallyChecked);
    }
}

bool TMaskEditMainFrame::fullTextSearch() const
{
    // The table's VollTextSuche setting wins: "0" or "OFF" turns full text search off, "1" or "ON"
    // on; any other value, including the "<default>" fallback, leaves it to the global setting.
    const QString table = TableSettings() ? TableSettings()->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("VollTextSuche"),
                                                                        QStringLiteral("<default>"))
                                          : QStringLiteral("<default>");
    if (SameText(table, QStringLiteral("0")) || SameText(table, QStringLiteral("OFF")))
        return false;
    return SameText(table, QStringLiteral("1")) || SameText(table, QStringLiteral("ON")) || CoreSettings().vollTextSuche;
}

// Picks the ORDER BY clause: the sort named in the search text, else the table's configured
// SortOrder in upper case, else the quoted index fields of a table, else none.
QString TMaskEditMainFrame::statementOrder(DataSet *dataSet, const QStringList &sort, QStringList &errors) const
{
    const QString named = SearchOrderBy(SearchFields(dataSet), sort, errors);
    if (!named.isEmpty())
        return named;
    const QString configured = TableSettings() ? TableSettings()->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("SortOrder"), QString())
                                               : QString();
    if (!configured.trimmed().isEmpty())
        return configured.toUpper();
    if (auto *table = qobject_cast<Table *>(dataSet))
        return QuoteIdentList(table->indexFieldNames(), QStringLiteral(";,"));
    return QString();
}

QString TMaskEditMainFrame::SearchStatement(QStringList &errors) const
{
    // The statement is built on the grid's base table when it has one, otherwise on the frame's
    // main data set.
    DataSet *base = GridFrame() && GridFrame()->BaseTable() ? GridFrame()->BaseTable() : MainDataSet();
    if (!base)
        return QString();
    // Hidden text criteria come first, then each edit with text and each check box not in its
    // partial state.
    QList<TSearchCriterion> criteria = textCriteria_;
    for (const TSearchSlot &s : searchControls_) {
        if (auto *edit = qobject_cast<QLineEdit *>(s.control); edit && !edit->text().trimmed().isEmpty())
            criteria << CriterionFromControlText(s.field, edit->text());
        else if (auto *check = qobject_cast<QCheckBox *>(s.control); check && check->checkState() != Qt::PartiallyChecked)
            criteria << TSearchCriterion{s.field, TSearchOp::Equal, check->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
    }
    TSearchContext context;
    context.userId = UserName();
    context.station = StationNumber();
    const QList<TSearchField> fields = SearchFields(base);
    // Full text search applies only to criteria typed into the mask, never to a search given as
    // text.
    const QString where = SearchWhere(fields, criteria, fullTextSearch() && !searchFromText_, context, errors);
    // An empty mask yields no statement, so the grid keeps its current rows; a text search without
    // conditions still selects all rows with its sort.
    if (where.isEmpty() && !searchFromText_)
        return QString();
    QString statement = BuildSelect(base);
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where;
    const QString order = statementOrder(base, textSort_, errors);
    if (!order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + order;
    return statement;
}

// Builds the statement, applies it to the grid and, with finish, closes the mask and returns to
// browse mode; with finish false the filter is applied and the mask stays open.
void TMaskEditMainFrame::ExecuteSearch(bool finish)
{
    SendStatus(2030);
    QStringList errors;
    const QString statement = SearchStatement(errors);
    if (!errors.isEmpty()) {
        // Nothing is searched with a value the field cannot hold; the mask stays open.
        ShowWarningBox(0, QStringLiteral("Ungültige Suchangabe:;") + errors.join(';'), this);
        return;
    }
    // An empty statement leaves the grid's filter as it is but still closes the mask when finish
    // is set.
    if (!statement.isEmpty() && GridFrame())
        GridFrame()->SetFilter(statement);
    if (!finish)
        return;
    removeSearchControls();
    searchMaskActive_ = false;
    // Clearing modalSearch_ ends the wait loop of a modal BeginSearch.
    modalSearch_ = false;
    Action_DelSearch->setEnabled(false);
    SetMode(MODE_BROWSE);
    if (TableSettings())
        FocusField(ReadFirstFields(*TableSettings()).edit);
}

// Closes an open mask, forgets text criteria and sort, and drops the grid's filter, ending any
// modal wait the same way ExecuteSearch does.
void TMaskEditMainFrame::CancelFilter()
{
    if (searchMaskActive_) {
        removeSearchControls();
        searchMaskActive_ = false;
        modalSearch_ = false;
        Action_DelSearch->setEnabled(false);
    }
    textCriteria_.clear();
    textSort_.clear();
    if (GridFrame() && GridFrame()->Filtered())
        GridFrame()->DropFilter();
    SetMode(MODE_BROWSE);
}

// Sets an unconditional select ordered by the base table's index fields, only when the grid has no
// filter, no search mask is open and the grid has a base table.
void TMaskEditMainFrame::SetStandardFilter()
{
    TXDGridEditFrame *grid = GridFrame();
    if (!grid || grid->Filtered() || searchMaskActive_ || !grid->BaseTable())
        return;
    QString statement = BuildSelect(grid->BaseTable());
    const QString order = grid->BaseTable()->indexFieldNames();
    if (!order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + QuoteIdentList(order, QStringLiteral(";,"));
    grid->SetFilter(statement);
}
