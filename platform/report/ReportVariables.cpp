/*
 * Keeps variables in an ordered list of named categories and finds a variable by a
 * case-insensitive name search across all categories. Setting a value changes an existing variable
 * wherever it lives; a category and an entry are only created when the name is new.
 */
#include "platform/report/ReportVariables.h"

namespace orvo::report {

const ReportVariable *ReportVariables::find(const QString &name) const
{
    // Categories and their variables are searched in list order, and the first case-insensitive
    // match wins.
    for (const VariableCategory &c : m_categories)
        for (const ReportVariable &v : c.variables)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
    return nullptr;
}

ReportVariable *ReportVariables::find(const QString &name)
{
    // Shares the search with the const overload and casts the const away, because this overload is
    // reached through a non-const object.
    return const_cast<ReportVariable *>(std::as_const(*this).find(name));
}

VariableCategory &ReportVariables::category(const QString &name)
{
    for (VariableCategory &c : m_categories)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    // A missing category is appended, so categories keep the order in which they were first named.
    m_categories.append(VariableCategory{name, {}});
    return m_categories.last();
}

void ReportVariables::addCategory(const QString &name)
{
    category(name);
}

void ReportVariables::set(const QString &categoryName, const QString &name, const QVariant &value)
{
    // An existing variable keeps its category: set("A", "x", 1) when x lives in category B changes
    // the value in B and leaves A untouched.
    if (ReportVariable *v = find(name)) {
        v->value = value;
        return;
    }
    category(categoryName).variables.append(ReportVariable{name, value});
}

void ReportVariables::set(const QString &name, const QVariant &value)
{
    set(QString(), name, value);
}

bool ReportVariables::remove(const QString &name)
{
    for (VariableCategory &c : m_categories)
        for (qsizetype i = 0; i < c.variables.size(); ++i)
            if (c.variables[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                // Stops at the first match; a category that becomes empty stays in the list.
                c.variables.removeAt(i);
                return true;
            }
    return false;
}

QVariant ReportVariables::value(const QString &name) const
{
    const ReportVariable *v = find(name);
    return v ? v->value : QVariant();
}

QStringList ReportVariables::names() const
{
    QStringList out;
    for (const VariableCategory &c : m_categories)
        for (const ReportVariable &v : c.variables)
            out.append(v.name);
    return out;
}

bool ReportVariables::operator==(const ReportVariables &other) const
{
    // Unlike lookup, equality depends on letter case and on order, so the same variables in
    // another order compare unequal.
    if (m_categories.size() != other.m_categories.size())
        return false;
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        const VariableCategory &a = m_categories[i], &b = other.m_categories[i];
        if (a.name != b.name || a.variables.size() != b.variables.size())
            return false;
        for (qsizetype j = 0; j < a.variables.size(); ++j)
            if (a.variables[j].name != b.variables[j].name || a.variables[j].value != b.variables[j].value)
                return false;
    }
    return true;
}

} // namespace orvo::report
