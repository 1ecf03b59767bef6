#pragma once
// The script engine of one report run: the report's script, its event handlers and the
// compiled expressions share one QJSEngine. Scripts reach data, variables, aggregates and
// the program's functions through the object "__orvo".

#include "platform/report/ReportTypes.h"

#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <memory>
#include <vector>

namespace orvo::report {

class FunctionRegistry;
class Report;
class ScriptWatchdog;

// What the running report answers to its scripts.
class ScriptEnvironment
{
public:
    virtual ~ScriptEnvironment() = default;
    // False with a message when the data set or field does not exist.
    virtual bool fieldValue(const QString &dataSet, const QString &field, QVariant &value, QString &error) = 0;
    virtual bool variableValue(const QString &name, QVariant &value) = 0;
    virtual QVariant aggregateValue(int id) = 0;
};

class ScriptHost : public QObject
{
    Q_OBJECT
public:
    ScriptHost(ScriptEnvironment &environment, Report &report, const FunctionRegistry &functions, int budgetMs);
    ~ScriptHost() override;

    QJSEngine &engine() { return m_engine; }
    // Makes an object of the run reachable under its name; the run keeps owning it.
    void addGlobal(const QString &name, QObject *object);

    // Runs the report's (translated) script once: its declarations and its main part.
    ReportResult run(const QString &script);
    // Calls an event handler with the object as its argument.
    ReportResult callEvent(const QString &function, QObject *sender, const QString &objectName, const QString &event);

    // Compiles a translated expression; returns its number, or -1 with the error in result.
    int compile(const QString &javaScript, const QString &objectName, const QString &expressionText, ReportResult &result);
    ReportResult evaluate(int expression, QVariant &value);

    QJSValue toScript(const QVariant &value);
    static QVariant fromScript(const QJSValue &value);

    Q_INVOKABLE QJSValue field(const QString &dataSet, const QString &field);
    Q_INVOKABLE QJSValue variable(const QString &name);
    Q_INVOKABLE QJSValue aggregate(int id);
    Q_INVOKABLE QJSValue call(const QString &name, const QVariantList &args);
    Q_INVOKABLE QJSValue construct(const QString &name, const QVariantList &args);

private:
    struct Compiled
    {
        QJSValue function;
        QString objectName;
        QString text;
    };
    ReportResult invoke(const QJSValue &function, const QJSValueList &args, const QString &objectName,
                        const QString &event, QJSValue *value);
    ReportResult timeout(const QString &objectName, const QString &event);
    ReportResult scriptError(const QJSValue &error, const QString &objectName, const QString &event, int line = 0) const;
    void installFunctions();

    ScriptEnvironment &m_environment;
    Report &m_report;
    const FunctionRegistry &m_functions;
    QJSEngine m_engine;
    std::unique_ptr<ScriptWatchdog> m_watchdog;
    QJSValue m_invoker;
    std::vector<Compiled> m_compiled;
    int m_budgetMs;
};

} // namespace orvo::report
