#include "platform/report/FunctionRegistry.h"

namespace orvo::report {

FunctionRegistry &FunctionRegistry::global()
{
    static FunctionRegistry registry;
    return registry;
}

void FunctionRegistry::add(ReportFunction function)
{
    for (ReportFunction &f : m_functions)
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            f = std::move(function);
            return;
        }
    m_functions.append(std::move(function));
}

void FunctionRegistry::addClass(ReportClass reportClass)
{
    for (ReportClass &c : m_classes)
        if (c.name.compare(reportClass.name, Qt::CaseInsensitive) == 0) {
            c = std::move(reportClass);
            return;
        }
    m_classes.append(std::move(reportClass));
}

void FunctionRegistry::removeOwner(const void *owner)
{
    m_functions.removeIf([owner](const ReportFunction &f) { return f.owner == owner; });
    m_classes.removeIf([owner](const ReportClass &c) { return c.owner == owner; });
}

const ReportFunction *FunctionRegistry::find(const QString &name) const
{
    for (const ReportFunction &f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const ReportClass *FunctionRegistry::findClass(const QString &name) const
{
    for (const ReportClass &c : m_classes)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList FunctionRegistry::categories() const
{
    QStringList out;
    for (const ReportFunction &f : m_functions)
        if (!out.contains(f.category))
            out.append(f.category);
    for (const ReportClass &c : m_classes)
        if (!out.contains(c.category))
            out.append(c.category);
    return out;
}

} // namespace orvo::report
