#pragma once
// SUM, MIN, MAX, AVG and COUNT over the rows of a data band. Each aggregate belongs to the
// band that shows it and starts again after that band has printed (a group footer per group,
// a page footer per page, the summary never).

#include "platform/report/Expressions.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace orvo::report {

class ReportBand;

struct Aggregate
{
    AggregateCall call;
    int argument = -1;               // compiled value expression; -1 for COUNT
    ReportBand *owner = nullptr;     // the band showing it
    ReportBand *dataBand = nullptr;  // the band whose rows count
    double sum = 0;
    int count = 0;
    QVariant min, max;
};

class Aggregates
{
public:
    int add(const AggregateCall &call, int argument, ReportBand *owner);
    std::vector<Aggregate> &all() { return m_aggregates; }
    QVariant value(int id) const;
    // A row of a data band was printed (or hidden by its script).
    void feed(ReportBand *dataBand, bool hidden, const std::function<QVariant(int argument)> &evaluate);
    // The band has printed: its aggregates start again.
    void resetAfter(const ReportBand *band);

private:
    std::vector<Aggregate> m_aggregates;
};

} // namespace orvo::report
