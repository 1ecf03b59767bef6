/*
 * Runs a report's JavaScript in one QJSEngine and converts values both ways between QVariant and
 * script. The constructor exposes the host as "__orvo" and generates global stubs, so scripts
 * reach registered functions and classes through call and construct. run, callEvent and evaluate
 * time their script with the watchdog. Each turns a thrown value or a timeout into a ReportResult
 * naming report, object and event. compile stores expressions that evaluate later runs by number.
 */
#include "platform/report/ScriptHost.h"

#include "platform/report/FunctionRegistry.h"
#include "platform/report/Report.h"
#include "platform/report/ScriptWatchdog.h"

#include <QDateTime>

namespace orvo::report {

namespace {

// Calls a function and tells a thrown value from a returned one (an interruption cannot be caught).
const char *kInvoker = R"(
(function (fn, sender) {
  try { return { ok: true, value: fn(sender) }; }
  catch (e) { return { ok: false, error: e }; }
}))";

} // namespace

// The watchdog may take m_engine here because m_engine is declared before m_watchdog. The reverse
// destruction order joins the watchdog thread before the engine goes away.
ScriptHost::ScriptHost(ScriptEnvironment &environment, Report &report, const FunctionRegistry &functions, int budgetMs)
    : m_environment(environment), m_report(report), m_functions(functions),
      m_watchdog(std::make_unique<ScriptWatchdog>(m_engine, budgetMs)), m_budgetMs(budgetMs)
{
    m_engine.installExtensions(QJSEngine::ConsoleExtension);
    // Must come before installFunctions, because every generated stub calls __orvo.call or
    // __orvo.construct.
    addGlobal(QStringLiteral("__orvo"), this);
    m_invoker = m_engine.evaluate(QString::fromLatin1(kInvoker));
    installFunctions();
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::addGlobal(const QString &name, QObject *object)
{
    // CppOwnership keeps the engine's garbage collector from deleting an object the run still
    // owns.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    m_engine.globalObject().setProperty(name, m_engine.newQObject(object));
}

void ScriptHost::installFunctions()
{
    QString code;
    // For a registered name f this emits a global f whose body is __orvo.call("f", …). Slicing
    // turns arguments into a real array, so it arrives as the QVariantList of call.
    for (const ReportFunction &f : m_functions.functions())
        code += QStringLiteral("function %1() { return __orvo.call(\"%1\", Array.prototype.slice.call(arguments)); }\n")
                    .arg(f.name);
    for (const ReportClass &c : m_functions.classes())
        code += QStringLiteral("var %1 = { create: function () { return __orvo.construct(\"%1\", "
                               "Array.prototype.slice.call(arguments)); } };\n")
                    .arg(c.name);
    m_engine.evaluate(code, QStringLiteral("functions"));
}

ReportResult ScriptHost::scriptError(const QJSValue &error, const QString &objectName, const QString &event,
                                     int line) const
{
    // An Error object's own lineNumber replaces the line passed in. A line of 0 or less is left
    // out of the message.
    if (error.isError())
        line = error.property(QStringLiteral("lineNumber")).toInt();
    QString text = QStringLiteral("Skriptfehler im Bericht \"%1\", Objekt \"%2\", Ereignis \"%3\"")
                       .arg(m_report.displayName(), objectName, event);
    if (line > 0)
        text += QStringLiteral(", Zeile %1").arg(line);
    text += QStringLiteral(": ") + error.toString();
    return ReportResult::failure(ErrorKind::Script, text, objectName);
}

ReportResult ScriptHost::timeout(const QString &objectName, const QString &event)
{
    // Resets the engine's interrupt flag as well; otherwise the next script call would stop at
    // once.
    m_watchdog->clearFired();
    return ReportResult::failure(
        ErrorKind::ScriptTimeout,
        QStringLiteral("Skript abgebrochen im Bericht \"%1\", Objekt \"%2\", Ereignis \"%3\": es lief länger als %4 s.")
            .arg(m_report.displayName(), objectName, event)
            .arg(m_budgetMs / 1000.0),
        objectName);
}

ReportResult ScriptHost::invoke(const QJSValue &function, const QJSValueList &args, const QString &objectName,
                                const QString &event, QJSValue *value)
{
    m_watchdog->start();
    const QJSValue outcome = m_invoker.call(QJSValueList{function} + args);
    m_watchdog->stop();
    // Checked first because an interrupted call also returns an error value, which would otherwise
    // be reported as an ordinary script error.
    if (m_watchdog->fired())
        return timeout(objectName, event);
    if (outcome.isError())
        return scriptError(outcome, objectName, event);
    // A value thrown inside the function comes back with ok false and is reported from its error
    // property.
    if (!outcome.property(QStringLiteral("ok")).toBool())
        return scriptError(outcome.property(QStringLiteral("error")), objectName, event);
    // value stays untouched on every failure; callEvent passes nullptr because a handler's result
    // is not used.
    if (value)
        *value = outcome.property(QStringLiteral("value"));
    return ReportResult::success();
}

ReportResult ScriptHost::run(const QString &script)
{
    const QString name = m_report.displayName();
    QStringList trace;
    m_watchdog->start();
    // The display name serves as file name and 1 as the first line, so reported lines count from
    // the script's start.
    const QJSValue result = m_engine.evaluate(script, name, 1, &trace);
    m_watchdog->stop();
    if (m_watchdog->fired())
        return timeout(name, QStringLiteral("Start"));
    if (result.isError() || !trace.isEmpty()) {
        // A thrown value that is no Error object carries its line only in the trace ("%entry:line:…").
        return scriptError(result, name, QStringLiteral("Start"), trace.value(0).section(QLatin1Char(':'), 1, 1).toInt());
    }
    return ReportResult::success();
}

ReportResult ScriptHost::callEvent(const QString &function, QObject *sender, const QString &objectName,
                                   const QString &event)
{
    // Handlers are found by name among the globals, so the script that run executed must have
    // declared them.
    const QJSValue fn = m_engine.globalObject().property(function);
    if (!fn.isCallable())
        return ReportResult::failure(ErrorKind::Script,
                                     QStringLiteral("Skriptfehler im Bericht \"%1\", Objekt \"%2\", Ereignis \"%3\": "
                                                    "die Funktion \"%4\" gibt es nicht.")
                                         .arg(m_report.displayName(), objectName, event, function),
                                     objectName);
    if (sender)
        QJSEngine::setObjectOwnership(sender, QJSEngine::CppOwnership);
    return invoke(fn, {sender ? m_engine.newQObject(sender) : QJSValue()}, objectName, event, nullptr);
}

int ScriptHost::compile(const QString &javaScript, const QString &objectName, const QString &expressionText,
                        ReportResult &result)
{
    const QString event = QStringLiteral("Ausdruck [%1]").arg(expressionText);
    // The expression becomes the body of a function that only returns it. The line break before
    // ")" ends any trailing line comment in the translated code, so the comment cannot swallow the
    // parenthesis. This evaluation only creates the function, so no watchdog runs here.
    QJSValue fn = m_engine.evaluate(QStringLiteral("(function () { return (%1\n); })").arg(javaScript),
                                    m_report.displayName());
    if (fn.isError()) {
        result = scriptError(fn, objectName, event);
        return -1;
    }
    // Numbers are positions in m_compiled, which only grows, so a returned number stays valid; the
    // first compile returns 0.
    m_compiled.push_back(Compiled{fn, objectName, expressionText});
    return int(m_compiled.size()) - 1;
}

ReportResult ScriptHost::evaluate(int expression, QVariant &value)
{
    // at throws std::out_of_range for any number compile did not return, -1 included.
    const Compiled &c = m_compiled.at(size_t(expression));
    QJSValue result;
    ReportResult r = invoke(c.function, {}, c.objectName, QStringLiteral("Ausdruck [%1]").arg(c.text), &result);
    if (r)
        value = fromScript(result);
    return r;
}

QJSValue ScriptHost::toScript(const QVariant &value)
{
    // Only valid dates take this branch; JavaScript months count from 0, hence month - 1.
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
        // A date is local midnight, so it comes back as the same day.
        const QDate d = value.toDate();
        return m_engine.globalObject().property(QStringLiteral("Date")).callAsConstructor(
            {d.year(), d.month() - 1, d.day()});
    }
    if (!value.isValid() || value.isNull())
        return QJSValue(QJSValue::NullValue);
    return m_engine.toScriptValue(value);
}

QVariant ScriptHost::fromScript(const QJSValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    QVariant v = value.toVariant();
    // Converting to local time makes a Date built by toScript come back on the same local day.
    if (v.typeId() == QMetaType::QDateTime)
        v = v.toDateTime().toLocalTime();
    return v;
}

QJSValue ScriptHost::field(const QString &dataSet, const QString &fieldName)
{
    QVariant value;
    QString error;
    if (!m_environment.fieldValue(dataSet, fieldName, value, error)) {
        // The error becomes an exception in the calling script, which the invoker's try can catch.
        m_engine.throwError(error);
        return {};
    }
    return toScript(value);
}

QJSValue ScriptHost::variable(const QString &name)
{
    QVariant value;
    if (!m_environment.variableValue(name, value)) {
        m_engine.throwError(QStringLiteral("Unbekannte Variable \"%1\"").arg(name));
        return {};
    }
    return toScript(value);
}

QJSValue ScriptHost::aggregate(int id)
{
    return toScript(m_environment.aggregateValue(id));
}

QJSValue ScriptHost::call(const QString &name, const QVariantList &args)
{
    const ReportFunction *f = m_functions.find(name);
    if (!f || !f->body) {
        m_engine.throwError(QStringLiteral("Unbekannte Funktion \"%1\"").arg(name));
        return {};
    }
    ScriptCall scriptCall{args, m_report};
    // Pausing keeps the native body's time out of the budget. With 2000 ms, a script that spent
    // 500 ms before a 10 s dialog still has 1500 ms afterwards.
    m_watchdog->pause();
    const QVariant result = f->body(scriptCall);
    m_watchdog->resume();
    return toScript(result);
}

QJSValue ScriptHost::construct(const QString &name, const QVariantList &args)
{
    const ReportClass *c = m_functions.findClass(name);
    if (!c || !c->create) {
        m_engine.throwError(QStringLiteral("Unbekannte Klasse \"%1\"").arg(name));
        return {};
    }
    m_watchdog->pause();
    std::unique_ptr<QObject> object = c->create(args);
    m_watchdog->resume();
    // A class that creates no object yields null in the script.
    if (!object)
        return QJSValue(QJSValue::NullValue);
    return m_engine.newQObject(object.release()); // no parent: the script owns it
}

} // namespace orvo::report
