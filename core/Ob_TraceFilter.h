#pragma once
// Filter of the trace window: "A | !B & C" — terms separated by ',' or '&' must all match;
// a term matches when one of its '|' alternatives does; "!X" means the line lacks X.

#include <QString>
#include <QStringList>

class TTraceFilter
{
public:
    TTraceFilter() = default;
    explicit TTraceFilter(const QString &expression);

    bool isEmpty() const { return terms_.isEmpty(); }
    bool matches(const QString &line) const;
    const QString &expression() const { return expression_; }

private:
    QString expression_;
    QList<QStringList> terms_;
};
