/*
 * Runs a report's page templates into prepared pages. run() either clears the output or appends to
 * it. setUp clones each page, builds its band tree, creates the script host, exposes objects as
 * globals, runs the report script and compiles every expression. Each visible template then goes
 * through runTemplate, runData (recursive over data nodes, groups and details), printBand and
 * placeFlow/place, which add items to m_current; openPage, closePage and newPage frame each page
 * with its headers and footers. Any error throws Abort, which run() catches, dropping this run's
 * pages. The page count is written as a marker and replaced in fillInTotals once all pages exist.
 */
#include "platform/report/ReportRun.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ValueFormat.h"

#include <QDate>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRegularExpression>

namespace orvo::report {

namespace {

// Stands in the text for the page count of the run until the pass is over.
const QString kTotalPagesMarker = QString(QChar(0xE000));
// Tolerance in millimetres when heights are compared with the page limit, so rounding alone does
// not start a new page.
constexpr double kEps = 0.001;

// Carries a failed result out of any depth of the run up to run(), which catches it.
struct Abort
{
    ReportResult result;
};

// For example, "[a > 1]" becomes "a > 1". The brackets are removed only when both ends of the
// trimmed text carry them.
QString withoutBrackets(const QString &expression)
{
    const QString t = expression.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2);
    return t;
}

// For example, "Memo1" passes while "Band 1" fails, so the second is never added as a script
// global.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return id.match(name).hasMatch();
}

// Text properties of an object that may hold expressions.
QStringList expressionTexts(const ReportItem &item)
{
    QStringList out;
    const auto *memo = qobject_cast<const Memo *>(&item);
    const QMetaObject *meta = item.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString name = QLatin1String(p.name());
        // Skips names of other objects, event handlers (On…), formats and the conditions, which
        // compileAll compiles separately without brackets. A memo's Text is skipped when its
        // expressions are switched off.
        if (p.typeId() == QMetaType::QString && name != QLatin1String("Name") && !name.startsWith(QLatin1String("On"))
            && name != QLatin1String("DataSet") && name != QLatin1String("MasterBand") && name != QLatin1String("DataBand")
            && name != QLatin1String("GroupHeader") && name != QLatin1String("MasterFields")
            && name != QLatin1String("DisplayFormat") && name != QLatin1String("Condition")
            && name != QLatin1String("HighlightCondition") && !(memo && !memo->allowExpressions && name == QLatin1String("Text")))
            out << p.read(&item).toString();
    }
    return out;
}

} // namespace

// With append the pages already prepared stay, and this run adds its pages after them.
ReportRun::ReportRun(Report &report, bool append) : m_report(report), m_append(append)
{
}

ReportRun::~ReportRun() = default;

void ReportRun::fail(ErrorKind kind, const QString &text, const QString &data)
{
    throw Abort{ReportResult::failure(kind, text, data)};
}

ReportResult ReportRun::run()
{
    PreparedReport &out = m_report.prepared();
    if (!m_append)
        out.pages.clear();
    // Index of this run's first page, used for rollback, progress and the page totals.
    m_firstPage = int(out.pages.size());
    // Continues the numbering runs after the pages already present, so appended pages are counted
    // on their own.
    for (const PreparedPage &p : out.pages)
        m_run = std::max(m_run, p.numberingRun + 1);
    try {
        setUp();
        fireEvent(m_report, m_report.onBeforePrint, QStringLiteral("OnBeforePrint"));
        for (Template &t : m_templates)
            if (t.page->visible && !m_report.stopRequested())
                runTemplate(t);
        fillInTotals();
        fireEvent(m_report, m_report.onAfterPrint, QStringLiteral("OnAfterPrint"));
    } catch (const Abort &abort) {
        // An abort removes only the pages from m_firstPage on. Pages prepared earlier remain.
        out.pages.erase(out.pages.begin() + std::min<qsizetype>(m_firstPage, out.pages.size()), out.pages.end());
        return abort.result;
    }
    return ReportResult::success();
}

void ReportRun::setUp()
{
    for (ReportPage *page : m_report.pages()) {
        Template t;
        // The run works on the object returned by clone(), and the band tree is built over it.
        t.page = page->clone();
        QString error;
        if (!BuildPageTree(*static_cast<ReportPage *>(t.page.get()), t.tree, error))
            fail(ErrorKind::Layout, error, page->name());
        m_templates.push_back(std::move(t));
    }
    // Report and Engine are added before the objects, so the hasProperty check below keeps an
    // object with either name from replacing them.
    m_host = std::make_unique<ScriptHost>(*this, m_report, *m_report.functions, m_report.scriptBudgetMs);
    m_reportApi = std::make_unique<ScriptReportApi>(m_report, *this);
    m_engineApi = std::make_unique<ScriptEngineApi>(m_report, *this);
    m_host->addGlobal(QStringLiteral("Report"), m_reportApi.get());
    m_host->addGlobal(QStringLiteral("Engine"), m_engineApi.get());
    // Objects are globals by name, unless the name is taken (Date, a function of the program):
    // such objects are reached through Report.FindObject.
    for (Template &t : m_templates)
        for (ReportItem *item : t.page->allItems())
            if (isIdentifier(item->name()) && !m_host->engine().globalObject().hasProperty(item->name()))
                m_host->addGlobal(item->name(), item);

    // The data set names let the translator recognise field references.
    for (const ReportDataSet *ds : m_report.dataSets())
        m_translator.dataSets << ds->userName;
    m_translator.isVariable = [this](const QString &name) {
        return m_report.variables.contains(name);
    };
    // Called by the translator while compiling an expression. The aggregate's argument becomes its
    // own script, and its owner is the object being compiled if that is a band, else that object's
    // parent. m_compiling is set in compiled() just before translation.
    m_translator.addAggregate = [this](const AggregateCall &call) {
        ReportResult error;
        int argument = -1;
        if (!call.argument.isEmpty()) {
            argument = m_host->compile(call.argument, m_compiling->name(), call.function, error);
            if (argument < 0)
                throw Abort{error};
        }
        auto *band = qobject_cast<ReportBand *>(const_cast<ReportItem *>(m_compiling));
        if (!band)
            band = qobject_cast<ReportBand *>(m_compiling->parentItem());
        return m_aggregates.add(call, argument, band);
    };
    // The report script runs once before any expression is compiled, and a failure aborts.
    const ReportResult script = m_host->run(m_translator.translateScript(m_report.script));
    if (!script)
        throw Abort{script};
    compileAll();
    // Needs every aggregate, which compileAll has registered.
    resolveAggregateBands();
}

void ReportRun::compileAll()
{
    // Compiling everything first reports mistakes before any script had an effect,
    // and registers the aggregates before the first row.
    for (Template &t : m_templates)
        for (ReportItem *item : t.page->allItems()) {
            // Only the expression parts are compiled. compiled() caches them, so evaluation later
            // finds them ready.
            for (const QString &text : expressionTexts(*item))
                for (const TextPart &part : SplitExpressions(text))
                    if (part.expression)
                        compiled(part.text, *item);
            if (auto *memo = qobject_cast<Memo *>(item); memo && !memo->highlightCondition.isEmpty())
                compiled(withoutBrackets(memo->highlightCondition), *item);
            if (auto *band = qobject_cast<ReportBand *>(item); band && !band->condition.isEmpty())
                compiled(withoutBrackets(band->condition), *item);
        }
}

void ReportRun::resolveAggregateBands()
{
    for (Aggregate &a : m_aggregates.all()) {
        for (Template &t : m_templates) {
            // Each aggregate is resolved in the template whose page holds its owner.
            if (!a.owner || t.page->indexOf(a.owner) < 0)
                continue;
            const PageTree &tree = t.tree;
            // Order of choice: an explicit band name, then a group footer's data band, a data
            // footer's data band, the owner itself if it is a data band, and otherwise a guess. A
            // name that is not found or not a band gives null and fails below.
            if (!a.call.band.isEmpty()) {
                a.dataBand = qobject_cast<ReportBand *>(t.page->findItem(a.call.band));
            } else if (DataNode *node = nullptr; a.owner->kind == ReportBand::GroupFooter && tree.groupOf(a.owner, &node)) {
                a.dataBand = node->band;
            } else if (a.owner->kind == ReportBand::DataFooter) {
                for (const auto &n : tree.nodes)
                    if (n->footers.contains(a.owner))
                        a.dataBand = n->band;
            } else if (a.owner->isDataBand()) {
                a.dataBand = a.owner;
            } else {
                // The data band of the first data set the value reads, else the first data band.
                for (const auto &n : tree.nodes)
                    if (!a.dataBand && !n->band->dataSet.isEmpty()
                        && a.call.argument.contains(ExpressionTranslator::fieldCall(n->band->dataSet, {}).chopped(3),
                                                    Qt::CaseInsensitive))
                        a.dataBand = n->band;
                if (!a.dataBand && !tree.roots.isEmpty())
                    a.dataBand = tree.roots.first()->band;
            }
        }
        // An aggregate without a data band stops the run with a layout error naming the band.
        if (!a.dataBand)
            fail(ErrorKind::Layout,
                 QStringLiteral("%1 in Band \"%2\": kein Datenband \"%3\"")
                     .arg(a.call.function, a.owner ? a.owner->name() : QString(), a.call.band),
                 a.call.band);
    }
}

const ReportRun::Compiled &ReportRun::compiled(const QString &expression, const ReportItem &owner)
{
    // The key pairs the owner's address with the text, so the same text in two objects is compiled
    // twice. Aggregates take their band from the owner.
    const auto key = qMakePair(&owner, expression);
    auto it = m_compiled.constFind(key);
    if (it != m_compiled.constEnd())
        return *it;
    m_compiling = &owner;
    const Translation t = m_translator.translateExpression(expression);
    Compiled c{t.kind, t.first, t.second};
    // Matches words, dots, '#', spaces and hyphens only, such as "Page#" or "Customer Name". Such
    // texts are first offered to the variable handler in evaluate.
    static const QRegularExpression nameLike(QStringLiteral("^[\\w.# -]+$"));
    c.nameLike = nameLike.match(expression.trimmed()).hasMatch();
    if (t.kind == Translation::Script) {
        ReportResult error;
        c.script = m_host->compile(t.javaScript, owner.name(), expression, error);
        if (c.script < 0)
            throw Abort{error};
    }
    return *m_compiled.insert(key, c);
}

QVariant ReportRun::evaluate(const QString &expression, const ReportItem &owner)
{
    const Compiled &c = compiled(expression, owner);
    QVariant value;
    // For name-like expressions the program's handler wins over the translation.
    if (c.nameLike && m_report.variableHandler && m_report.variableHandler(expression.trimmed(), value))
        return value;
    switch (c.kind) {
    case Translation::Field: {
        QString error;
        // For a field, first is the data set and second the field name.
        if (!fieldValue(c.first, c.second, value, error))
            fail(ErrorKind::Data,
                 QStringLiteral("Bericht \"%1\", Objekt \"%2\", Ausdruck [%3]: %4")
                     .arg(m_report.displayName(), owner.name(), expression, error),
                 owner.name());
        return value;
    }
    case Translation::Variable:
        // An unknown name makes variableValue return false, which is not checked here.
        variableValue(c.first, value);
        return value;
    case Translation::Script:
        break;
    }
    const ReportResult r = m_host->evaluate(c.script, value);
    if (!r)
        throw Abort{r};
    return value;
}

void ReportRun::fireEvent(ReportItem &item, const QString &function, const QString &event)
{
    if (function.trimmed().isEmpty())
        return;
    QObject *sender = &item;
    // Scripts see the report through m_reportApi, so that object is the sender. An unnamed object
    // is reported under the report's display name.
    if (&item == &m_report)
        sender = m_reportApi.get();
    const ReportResult r = m_host->callEvent(function.trimmed(), sender, item.name().isEmpty() ? m_report.displayName() : item.name(), event);
    if (!r)
        throw Abort{r};
}

// --- values for scripts and texts -----------------------------------------------------

bool ReportRun::fieldValue(const QString &dataSetName, const QString &field, QVariant &value, QString &error)
{
    ReportDataSet *ds = m_report.findDataSet(dataSetName);
    if (!ds) {
        error = QStringLiteral("Unbekannter Datensatz \"%1\"").arg(dataSetName);
        return false;
    }
    // open() runs before each read. An invalid value is an error only when the field does not
    // exist, so a field without a value passes.
    ds->open();
    value = ds->value(field);
    if (!value.isValid() && !ds->hasField(field)) {
        error = QStringLiteral("Unbekanntes Feld \"%1.%2\"").arg(dataSetName, field);
        return false;
    }
    return true;
}

bool ReportRun::variableValue(const QString &name, QVariant &value)
{
    if (m_report.variableHandler && m_report.variableHandler(name, value))
        return true;
    // Built-in names are compared trimmed and in lower case. Report variables are looked up by the
    // name as given.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("date"))
        value = QDate::currentDate();
    else if (n == QLatin1String("time"))
        value = QTime::currentTime();
    else if (n == QLatin1String("page") || n == QLatin1String("page#"))
        value = m_pageNo;
    else if (n == QLatin1String("totalpages") || n == QLatin1String("totalpages#"))
        value = m_inText ? QVariant(kTotalPagesMarker) : QVariant(0);
    else if (n == QLatin1String("line") || n == QLatin1String("line#"))
        value = lineNo();
    else if (m_report.variables.contains(name))
        value = m_report.variables.value(name);
    else
        return false;
    return true;
}

QString ReportRun::expand(const QString &text, const ReportItem &owner, const QString &displayFormat, bool hideZeros)
{
    QString out;
    // Lets variableValue tell text expansion apart from other evaluation.
    m_inText = true;
    for (const TextPart &part : SplitExpressions(text)) {
        if (!part.expression) {
            out += part.text;
            continue;
        }
        const QVariant value = evaluate(part.text, owner);
        double number = 0;
        // A numeric zero is left out when zeros are hidden. A string such as "0" is kept.
        if (hideZeros && value.typeId() != QMetaType::QString && NumberOf(value, number) && number == 0)
            continue;
        // A format written in the part overrides the object's display format.
        out += FormatValue(value, part.format.isEmpty() ? displayFormat : part.format, m_report.formats);
    }
    m_inText = false;
    return out;
}

QVariant ReportRun::valueOf(const QString &text, const ReportItem &owner)
{
    const QList<TextPart> parts = SplitExpressions(text);
    // A text that is exactly one expression without a format keeps the value's type. For example,
    // "[Price]" stays a number, while "[Price] €" becomes a string through expand.
    if (parts.size() == 1 && parts.first().expression && parts.first().format.isEmpty())
        return evaluate(parts.first().text, owner);
    return expand(text, owner);
}

bool ReportRun::isTrue(const QString &expression, const ReportItem &owner)
{
    const QVariant v = evaluate(withoutBrackets(expression), owner);
    double n = 0;
    // A non-string number is true when it is not zero. A string is false only when empty, "false"
    // in any case, or exactly "0", so "0.0" is true.
    if (v.typeId() != QMetaType::QString && NumberOf(v, n))
        return n != 0;
    const QString s = v.toString().trimmed();
    return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && s != QLatin1String("0");
}

QString ReportRun::baseFolder() const
{
    // Folder of the report file, used for relative paths. It is empty when the report has no file
    // name.
    return m_report.fileName.isEmpty() ? QString() : QFileInfo(m_report.fileName).absolutePath();
}

QObject *ReportRun::findObject(const QString &name) const
{
    // The first template holding the name wins.
    for (const Template &t : m_templates)
        if (ReportItem *item = t.page->findItem(name))
            return item;
    return nullptr;
}

// --- bands and data ---------------------------------------------------------------------

void ReportRun::runTemplate(Template &t)
{
    m_template = &t;
    m_page = static_cast<ReportPage *>(t.page.get());
    // Every template starts its numbering at 1 and opens its first page with titles.
    m_pageNo = 1;
    openPage(true);
    m_dataDone = false;
    for (DataNode *root : t.tree.roots) {
        if (m_report.stopRequested())
            break;
        runData(*root);
    }
    // Page sums stand right under the last rows; pages after them have none.
    printColumnFooters();
    m_dataDone = true;
    // Computed again after m_dataDone, so the space kept for column footers is free for the
    // summaries.
    m_limit = pageLimit();
    for (ReportBand *summary : t.tree.summaries)
        printBand(*summary, Placement::Flow);
    closePage(true);
    // Each template is its own numbering run.
    ++m_run;
}

ReportDataSet *ReportRun::dataSetOf(const ReportBand &band)
{
    // A band without a data set returns null and walks band.rowCount rows instead.
    if (band.dataSet.isEmpty())
        return nullptr;
    ReportDataSet *ds = m_report.findDataSet(band.dataSet);
    if (!ds)
        fail(ErrorKind::Data,
             QStringLiteral("Bericht \"%1\", Band \"%2\": Datensatz \"%3\" nicht gefunden")
                 .arg(m_report.displayName(), band.name(), band.dataSet),
             band.dataSet);
    return ds;
}

void ReportRun::runData(DataNode &node)
{
    ReportBand &band = *node.band;
    ReportDataSet *ds = dataSetOf(band);
    // For a detail node, the link uses the master set's current values of the master fields. A
    // missing master gives invalid values.
    if (ds && !node.linkFields.isEmpty()) {
        ReportDataSet *master = dataSetOf(*node.master->band);
        QVariantList values;
        for (const QString &f : node.masterFields)
            values << (master ? master->value(f) : QVariant());
        ds->setLink(node.linkFields, values);
    } else if (ds) {
        ds->clearLink();
    }
    int row = 0;
    auto eof = [&] { return ds ? ds->eof() : row >= band.rowCount; };
    if (ds) {
        // Whatever row was shown from memory before is dropped before the set is walked again.
        ds->showRememberedRow(false);
        m_remembered.removeAll(ds);
        ds->first();
    }
    // Pushes a line counter for this nesting level. It counts the rows of this walk and is popped
    // before leaving.
    m_lines.append(0);
    if (eof()) {
        // An empty set prints its headers and footers only when printIfEmpty is set.
        if (band.printIfEmpty) {
            for (ReportBand *h : node.headers)
                printBand(*h, Placement::Flow);
            for (ReportBand *f : node.footers)
                printFooter(*f);
        }
        m_lines.removeLast();
        return;
    }
    for (ReportBand *h : node.headers) {
        printBand(*h, Placement::Flow);
        if (h->repeatOnEveryPage)
            m_repeat.append(h);
    }
    // Footers and page footers printed when the next row is already current show the row they close.
    const bool remember = ds && (!node.groups.isEmpty() || band.startNewPage);
    QVariantList groupValues(node.groups.size());
    while (!eof() && !m_report.stopRequested()) {
        QVariantList values;
        // changed is the outermost group whose value differs from the previous row, or the group
        // count if none differs. On row 0 every group changes. For example, with groups Country
        // and City, going from (DE, Berlin) to (DE, Hamburg) gives 1: only City closes and
        // reopens.
        int changed = int(node.groups.size());
        for (int g = 0; g < node.groups.size(); ++g) {
            values << evaluate(withoutBrackets(node.groups[g].header->condition), *node.groups[g].header);
            if (changed == node.groups.size() && (row == 0 || values[g] != groupValues[g]))
                changed = g;
        }
        const ReportBand *breaking = nullptr;
        // A page break comes from the first changed group header with startNewPage, else from the
        // data band itself. It only happens between rows.
        if (row > 0) {
            for (int g = changed; g < node.groups.size() && !breaking; ++g)
                if (node.groups[g].header->startNewPage)
                    breaking = node.groups[g].header;
            if (!breaking && band.startNewPage)
                breaking = &band;
            // The set shows the previous row while the groups close, so footers and the page
            // footer of a break show the row they end.
            if (remember) {
                ds->showRememberedRow(true);
                m_remembered.append(ds);
            }
            closeGroups(node, changed);
            // The breaking band's resetPageNumbers starts a new numbering run.
            if (breaking)
                newPage(breaking->resetPageNumbers);
            showCurrentRows();
        }
        for (int g = changed; g < node.groups.size(); ++g) {
            groupValues[g] = values[g];
            ReportBand &header = *node.groups[g].header;
            printBand(header, Placement::Flow);
            if (header.repeatOnEveryPage)
                m_repeat.append(&header);
        }
        ++m_lines.last();
        const bool printed = printBand(band, Placement::Data);
        // This band's aggregates are fed each row, told whether the row was not printed. Their
        // arguments are evaluated through the host, and a failure aborts.
        m_aggregates.feed(&band, !printed, [this](int argument) {
            QVariant v;
            const ReportResult r = m_host->evaluate(argument, v);
            if (!r)
                throw Abort{r};
            return v;
        });
        // Details run once for each master row, recursively.
        for (DataNode *detail : node.details)
            runData(*detail);
        // The row is remembered before moving on, so footers after the move can still show it.
        if (remember)
            ds->rememberRow();
        if (ds)
            ds->next();
        ++row;
    }
    if (remember) {
        ds->showRememberedRow(true);
        m_remembered.append(ds);
    }
    // Headers repeat above rows only, not above the footers. The closed row stays shown for
    // the footers of the page, until the set is walked again.
    for (ReportBand *h : node.headers)
        m_repeat.removeAll(h);
    // Closes every group, innermost first, then prints the data footers.
    closeGroups(node, 0);
    for (ReportBand *f : node.footers)
        printFooter(*f);
    m_lines.removeLast();
}

void ReportRun::showCurrentRows()
{
    for (ReportDataSet *ds : m_remembered)
        ds->showRememberedRow(false);
    m_remembered.clear();
}

void ReportRun::closeGroups(DataNode &node, int from)
{
    // Walks from the innermost group outwards, so inner footers come first. The group's header
    // stops repeating on new pages.
    for (qsizetype g = node.groups.size() - 1; g >= from; --g) {
        m_repeat.removeAll(node.groups[g].header);
        for (ReportBand *f : node.groups[g].footers)
            printFooter(*f);
    }
}

void ReportRun::printFooter(ReportBand &band)
{
    printBand(band, Placement::Flow);
    // resetAfter runs only once the footer has printed, so the footer shows its values first.
    m_aggregates.resetAfter(&band);
}

LaidBand ReportRun::layOutBand(ReportBand &band, bool events)
{
    QList<LaidObject> objects;
    for (ReportView *object : band.objects()) {
        if (!object->visible)
            continue;
        // After a page break the band is laid out again with events off, so OnBeforePrint fires
        // once per print.
        if (events)
            fireEvent(*object, object->onBeforePrint, QStringLiteral("OnBeforePrint"));
        // The object's OnBeforePrint may hide it, so visibility is checked again.
        if (object->visible)
            objects.append(LayOutObject(*object, *this));
    }
    return ArrangeBand(band, objects);
}

bool ReportRun::printBand(ReportBand &band, Placement placement)
{
    if (!band.visible)
        return false;
    fireEvent(band, band.onBeforePrint, QStringLiteral("OnBeforePrint"));
    // The band's own OnBeforePrint may hide it.
    if (!band.visible)
        return false;
    const bool flow = placement == Placement::Flow || placement == Placement::Data;
    // A pending page request is honoured before the next flowing band, and only when the page
    // already holds flowing content.
    if (flow && m_newPageRequested && m_pageHasFlow) {
        m_newPageRequested = false;
        newPage(false);
    }
    LaidBand laid = layOutBand(band, true);
    // The printed objects are collected first, because laid is moved into placeFlow.
    QList<ReportView *> printed;
    for (const LaidObject &o : laid.objects)
        printed << o.object;
    switch (placement) {
    case Placement::Fixed:
        // Fixed bands stack at m_y without checking the limit.
        place(laid, m_page->leftMargin, m_y);
        m_y += laid.height;
        break;
    case Placement::PageBottom:
        // Anchored so the band ends at the bottom margin.
        place(laid, m_page->leftMargin, m_page->pageSize().height() - m_page->bottomMargin - laid.height);
        break;
    case Placement::Flow:
    case Placement::Data:
        // Label layout applies only to data bands on pages with more than one column.
        placeFlow(std::move(laid), band, placement == Placement::Data && m_page->columns > 1);
        break;
    }
    for (ReportView *object : printed)
        fireEvent(*object, object->onAfterPrint, QStringLiteral("OnAfterPrint"));
    fireEvent(band, band.onAfterPrint, QStringLiteral("OnAfterPrint"));
    return true;
}

void ReportRun::placeFlow(LaidBand laid, ReportBand &band, bool label)
{
    if (label && m_column > 0) {
        // Later labels in a row share its top, at x = left margin + column × (column width + gap).
        place(laid, m_page->leftMargin + m_column * (m_page->columnWidth() + m_page->columnGap), m_y);
    } else {
        if (!label)
            endLabelRow();
        if (band.printAtBottom) {
            // If the band does not fit above the limit, it goes to a new page and is laid out
            // again. It is then pushed down so its bottom meets the limit.
            if (m_y > m_limit - laid.height + kEps && m_pageHasFlow) {
                newPage(false);
                laid = layOutBand(band, false);
            }
            m_y = std::max(m_y, m_limit - laid.height);
        }
        // Moves on only while the page already has flowing content, so a band on an empty page
        // does not cause endless new pages. A split needs more than 1 mm of room.
        while (m_y + laid.height > m_limit + kEps && m_pageHasFlow) {
            if (band.allowSplit && m_limit - m_y > 1) {
                LaidBand head, tail;
                SplitBand(laid, m_limit - m_y, head, tail);
                place(head, m_page->leftMargin, m_y);
                m_y = m_limit;
                newPage(false);
                laid = tail;
                continue;
            }
            newPage(false);
            laid = layOutBand(band, false);
        }
        // On a page without earlier flow, a band taller than the page is split across as many
        // pages as needed.
        if (band.allowSplit && m_y + laid.height > m_limit + kEps) {
            // Taller than a whole page: as much as fits on each page.
            while (m_y + laid.height > m_limit + kEps && m_limit - m_y > 1) {
                LaidBand head, tail;
                SplitBand(laid, m_limit - m_y, head, tail);
                place(head, m_page->leftMargin, m_y);
                newPage(false);
                laid = tail;
            }
        }
        place(laid, m_page->leftMargin, m_y);
    }
    m_pageHasFlow = true;
    if (!label) {
        m_y += laid.height;
        return;
    }
    // A label row is as tall as its tallest label and ends after columns labels.
    m_rowHeight = std::max(m_rowHeight, laid.height);
    if (++m_column >= m_page->columns)
        endLabelRow();
}

void ReportRun::place(const LaidBand &laid, double x, double y)
{
    laid.emitItems(QPointF(x, y), m_current.items);
}

void ReportRun::endLabelRow()
{
    // Does nothing when no label row is open. Otherwise the row's height plus rowGap is added to
    // m_y.
    if (m_column == 0)
        return;
    m_y += m_rowHeight + m_page->rowGap;
    m_column = 0;
    m_rowHeight = 0;
}

// --- pages ------------------------------------------------------------------------------

double ReportRun::pageLimit() const
{
    // For example, a 297 mm page with a 10 mm margin, a 15 mm page footer and an 8 mm column
    // footer gives 264 while data runs.
    double limit = m_page->pageSize().height() - m_page->bottomMargin;
    for (const ReportBand *b : m_template->tree.pageFooters)
        if (b->visible && (b->printOnFirstPage || m_pageNo != 1))
            limit -= b->height;
    if (!m_dataDone)
        for (const ReportBand *b : m_template->tree.columnFooters)
            if (b->visible)
                limit -= b->height;
    return limit;
}

void ReportRun::openPage(bool firstOfTemplate)
{
    m_current = PreparedPage{};
    m_current.size = m_page->pageSize();
    m_current.landscape = m_page->orientation == ReportPage::Landscape;
    m_current.pageNo = m_pageNo;
    m_current.numberingRun = m_run;
    QImage background;
    // Embedded picture bytes come first, else a file, relative to the report's folder. The image
    // is added first so every later item paints over it.
    if (!m_page->backgroundPicture.isEmpty())
        background.loadFromData(m_page->backgroundPicture);
    else if (!m_page->backgroundFile.isEmpty())
        background.load(QFileInfo(m_page->backgroundFile).isAbsolute() ? m_page->backgroundFile
                                                                        : baseFolder() + QLatin1Char('/') + m_page->backgroundFile);
    if (!background.isNull())
        m_current.items.append(PageItem{ImageItem{QRectF(QPointF(0, 0), m_current.size), background, false, false},
                                        m_page->name(), true});
    m_pageOpen = true;
    // Once the data is done, new pages get no column footers.
    m_columnFootersDone = m_dataDone;
    m_pageHasFlow = false;
    m_y = m_page->topMargin;
    m_limit = pageLimit();
    m_column = 0;
    m_rowHeight = 0;
    fireEvent(*m_page, m_page->onBeforePrint, QStringLiteral("OnBeforePrint"));
    const PageTree &tree = m_template->tree;
    bool titled = false;
    auto titles = [&] {
        for (ReportBand *b : tree.titles)
            titled = printBand(*b, Placement::Flow) || titled;
    };
    // Titles appear only on the template's first page, before or after the page headers depending
    // on titleBeforeHeader.
    if (firstOfTemplate && m_page->titleBeforeHeader)
        titles();
    for (ReportBand *b : tree.pageHeaders)
        if (b->printOnFirstPage || m_pageNo != 1)
            printBand(*b, Placement::Fixed);
    if (firstOfTemplate && !m_page->titleBeforeHeader)
        titles();
    for (ReportBand *b : tree.columnHeaders)
        printBand(*b, Placement::Fixed);
    // Iterates over a copy because printing may change m_repeat.
    for (ReportBand *b : QList<ReportBand *>(m_repeat))
        printBand(*b, Placement::Flow);
    // Repeated headers alone never push a band to a further page.
    m_pageHasFlow = titled;
}

void ReportRun::closePage(bool lastOfRun)
{
    if (!m_pageOpen)
        return;
    printColumnFooters();
    const PageTree &tree = m_template->tree;
    for (ReportBand *b : tree.pageFooters) {
        // Page footers skip the last page unless printOnLastPage is set, and page 1 unless
        // printOnFirstPage is set. resetAfter runs in every case.
        if ((b->printOnLastPage || !lastOfRun) && (b->printOnFirstPage || m_pageNo != 1))
            printBand(*b, Placement::PageBottom);
        m_aggregates.resetAfter(b);
    }
    fireEvent(*m_page, m_page->onAfterPrint, QStringLiteral("OnAfterPrint"));
    m_pageOpen = false;
    // The page is stored after its footers, and the progress count covers this run's pages.
    m_report.prepared().pages.append(m_current);
    if (m_report.onProgress)
        m_report.onProgress(int(m_report.prepared().pages.size()) - m_firstPage);
}

void ReportRun::printColumnFooters()
{
    // An open label row is closed first. Column footers print at most once per page.
    endLabelRow();
    if (m_columnFootersDone)
        return;
    for (ReportBand *b : m_template->tree.columnFooters) {
        printBand(*b, Placement::Fixed);
        m_aggregates.resetAfter(b);
    }
    m_columnFootersDone = true;
}

void ReportRun::newPage(bool restartNumbers)
{
    // A numbering restart closes the page as the last of its run.
    closePage(restartNumbers);
    showCurrentRows();
    if (restartNumbers) {
        ++m_run;
        m_pageNo = 1;
    } else {
        ++m_pageNo;
    }
    openPage(false);
}

void ReportRun::fillInTotals()
{
    PreparedReport &out = m_report.prepared();
    for (qsizetype i = m_firstPage; i < out.pages.size(); ++i) {
        PreparedPage &page = out.pages[i];
        // Each page gets its own run's count, which replaces the marker in every text line of this
        // run's pages.
        const QString total = QString::number(out.totalPagesOf(page));
        for (PageItem &item : page.items)
            if (auto *text = std::get_if<TextItem>(&item.data))
                for (QString &line : text->lines)
                    line.replace(kTotalPagesMarker, total);
    }
}

} // namespace orvo::report
