/*
 * Keeps the functions and classes offered to report scripts in two lists and looks them up by
 * name, ignoring case. Adding an entry whose name matches an existing one in any case overwrites
 * that entry in place, so each name appears once per list and keeps its first position.
 * removeOwner drops every entry tagged with one owner pointer.
 */
#include "platform/report/FunctionRegistry.h"

namespace orvo::report {

FunctionRegistry &FunctionRegistry::global()
{
    static FunctionRegistry registry;
    return registry;
}

namespace {

template <class Entry> Entry *byName(QList<Entry> &entries, const QString &name)
{
    for (Entry &e : entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

template <class Entry> void replaceOrAppend(QList<Entry> &entries, Entry entry)
{
    if (Entry *existing = byName(entries, entry.name))
        *existing = std::move(entry);
    else
        entries.append(std::move(entry));
}

} // namespace

void FunctionRegistry::add(ReportFunction function)
{
    replaceOrAppend(m_functions, std::move(function));
}

void FunctionRegistry::addClass(ReportClass reportClass)
{
    replaceOrAppend(m_classes, std::move(reportClass));
}

void FunctionRegistry::removeOwner(const void *owner)
{
    m_functions.removeIf([owner](const ReportFunction &f) { return f.owner == owner; });
    m_classes.removeIf([owner](const ReportClass &c) { return c.owner == owner; });
}

const ReportFunction *FunctionRegistry::find(const QString &name) const
{
    // The const_cast only lets the shared non-const byName helper run; the pointer is handed back
    // as const.
    return byName(const_cast<QList<ReportFunction> &>(m_functions), name);
}

const ReportClass *FunctionRegistry::findClass(const QString &name) const
{
    return byName(const_cast<QList<ReportClass> &>(m_classes), name);
}

// Categories in order of first appearance, functions before classes, each listed once.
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
