#pragma once
// Report variables in named categories. Names are kept as given (category names of the
// program start with a blank) and looked up without regard to case.

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace orvo::report {

struct ReportVariable
{
    QString name;
    QVariant value;
};

struct VariableCategory
{
    QString name;
    QList<ReportVariable> variables;
};

// Answers a variable's value for a run; returns false to leave it to the report's own list.
using VariableHandler = std::function<bool(const QString &name, QVariant &value)>;

class ReportVariables
{
public:
    // Adds the variable to the category (created when missing) or changes its value where it is.
    void set(const QString &category, const QString &name, const QVariant &value);
    // Changes an existing variable, or adds it to the category without name.
    void set(const QString &name, const QVariant &value);
    void addCategory(const QString &category);
    bool remove(const QString &name);
    void clear() { m_categories.clear(); }

    bool contains(const QString &name) const { return find(name) != nullptr; }
    QVariant value(const QString &name) const;
    QStringList names() const;
    const QList<VariableCategory> &categories() const { return m_categories; }
    bool isEmpty() const { return m_categories.isEmpty(); }
    bool operator==(const ReportVariables &other) const;

private:
    const ReportVariable *find(const QString &name) const;
    ReportVariable *find(const QString &name);
    VariableCategory &category(const QString &name);

    QList<VariableCategory> m_categories;
};

} // namespace orvo::report
