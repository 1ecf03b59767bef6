#pragma once
// Functions and classes that the program offers to report scripts. The designer lists them
// by category with their signature and description; a run makes each one callable by name.

#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

namespace orvo::report {

class Report;

// One call from a script: the arguments as given and the report that runs.
struct ScriptCall
{
    QVariantList args;
    Report &report;

    QVariant arg(int i, const QVariant &fallback = {}) const { return i < args.size() ? args.at(i) : fallback; }
};

struct ReportFunction
{
    QString name;        // as scripts call it
    QString category;    // group in the designer
    QString signature;   // text the designer shows
    QString description;
    std::function<QVariant(ScriptCall &)> body;
    const void *owner = nullptr; // removeOwner() takes out all entries of one owner
};

// A class scripts create with Name.create(…); the object belongs to the script.
struct ReportClass
{
    QString name;
    QString category;
    QStringList members; // signatures shown in the designer
    std::function<std::unique_ptr<QObject>(const QVariantList &args)> create;
    const void *owner = nullptr;
};

class FunctionRegistry
{
public:
    // The process-wide registry every report uses unless it is given another.
    static FunctionRegistry &global();

    void add(ReportFunction function);       // replaces an entry of the same name
    void addClass(ReportClass reportClass);
    void removeOwner(const void *owner);

    const QList<ReportFunction> &functions() const { return m_functions; }
    const QList<ReportClass> &classes() const { return m_classes; }
    const ReportFunction *find(const QString &name) const;
    const ReportClass *findClass(const QString &name) const;
    QStringList categories() const;

private:
    QList<ReportFunction> m_functions;
    QList<ReportClass> m_classes;
};

} // namespace orvo::report
