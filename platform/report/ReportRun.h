#pragma once
// One preparation of a report: a single pass over pages, bands and data that runs the
// script exactly once and writes pages of drawing primitives. Page totals ([TotalPages#])
// are filled in after the pass, so scripts with side effects never run twice.

#include "platform/report/Aggregates.h"
#include "platform/report/BandLayout.h"
#include "platform/report/BandTree.h"
#include "platform/report/Expressions.h"
#include "platform/report/ScriptApi.h"
#include "platform/report/ScriptHost.h"

#include <QHash>
#include <memory>

namespace orvo::report {

class Report;
class ReportDataSet;

class ReportRun : public ScriptEnvironment, public ObjectEvaluator, public RunControl
{
public:
    ReportRun(Report &report, bool append);
    ~ReportRun() override;

    ReportResult run();

    // ScriptEnvironment
    bool fieldValue(const QString &dataSet, const QString &field, QVariant &value, QString &error) override;
    bool variableValue(const QString &name, QVariant &value) override;
    QVariant aggregateValue(int id) override { return m_aggregates.value(id); }
    // ObjectEvaluator
    QString expand(const QString &text, const ReportItem &owner, const QString &displayFormat = {},
                   bool hideZeros = false) override;
    QVariant valueOf(const QString &text, const ReportItem &owner) override;
    bool isTrue(const QString &expression, const ReportItem &owner) override;
    QString baseFolder() const override;
    [[noreturn]] void fail(ErrorKind kind, const QString &text, const QString &data) override;
    // RunControl
    int pageNo() const override { return m_pageNo; }
    int lineNo() const override { return m_lines.isEmpty() ? 0 : m_lines.last(); }
    double freeSpace() const override { return m_limit - m_y; }
    void requestNewPage() override { m_newPageRequested = true; }
    QObject *findObject(const QString &name) const override;

private:
    enum class Placement { Fixed, PageBottom, Flow, Data };

    struct Compiled
    {
        Translation::Kind kind = Translation::Script;
        QString first, second;
        int script = -1;
        bool nameLike = false; // may be a variable only the handler knows
    };
    struct Template
    {
        std::unique_ptr<ReportItem> page;
        PageTree tree;
    };

    void setUp();
    void compileAll();
    void resolveAggregateBands();
    QVariant evaluate(const QString &expression, const ReportItem &owner);
    const Compiled &compiled(const QString &expression, const ReportItem &owner);
    void fireEvent(ReportItem &item, const QString &function, const QString &event);

    void runTemplate(Template &t);
    void runData(DataNode &node);
    void closeGroups(DataNode &node, int from);
    void showCurrentRows();
    void printColumnFooters();
    void printFooter(ReportBand &band);
    bool printBand(ReportBand &band, Placement placement);
    LaidBand layOutBand(ReportBand &band, bool events);
    void placeFlow(LaidBand laid, ReportBand &band, bool label);
    void place(const LaidBand &laid, double x, double y);
    void endLabelRow();

    void openPage(bool firstOfTemplate);
    void closePage(bool lastOfRun);
    void newPage(bool restartNumbers);
    double pageLimit() const;
    void fillInTotals();

    ReportDataSet *dataSetOf(const ReportBand &band);

    Report &m_report;
    bool m_append;
    int m_firstPage = 0; // index of the first page of this run
    std::vector<Template> m_templates;
    Template *m_template = nullptr;
    ReportPage *m_page = nullptr;

    std::unique_ptr<ScriptHost> m_host;
    std::unique_ptr<ScriptReportApi> m_reportApi;
    std::unique_ptr<ScriptEngineApi> m_engineApi;
    ExpressionTranslator m_translator;
    Aggregates m_aggregates;
    QHash<QPair<const ReportItem *, QString>, Compiled> m_compiled;
    const ReportItem *m_compiling = nullptr;
    bool m_inText = false;

    PreparedPage m_current;
    bool m_pageOpen = false;
    bool m_pageHasFlow = false;
    double m_y = 0;
    double m_limit = 0;
    int m_pageNo = 1;
    int m_run = 0;
    int m_column = 0;
    double m_rowHeight = 0;
    bool m_newPageRequested = false;
    QList<int> m_lines;            // line numbers of the running data bands
    QList<ReportBand *> m_repeat;  // headers printed again on each new page
    QList<ReportDataSet *> m_remembered; // data sets showing the row a footer closes
    bool m_dataDone = false;       // the data bands of the page template have finished
    bool m_columnFootersDone = false;
};

} // namespace orvo::report
