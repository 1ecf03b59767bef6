/*
 * Keeps running aggregate values in a vector indexed by the id that add returns. value reads one
 * aggregate. feed folds each printed or hidden data row into the aggregates tied to that data
 * band. resetAfter clears the aggregates owned by a band once that band has printed, and MIN and
 * MAX stay invalid QVariants until a number arrives.
 */
#include "platform/report/Aggregates.h"

#include "platform/report/ValueFormat.h"

namespace orvo::report {

int Aggregates::add(const AggregateCall &call, int argument, ReportBand *owner)
{
    Aggregate a;
    a.call = call;
    a.argument = argument;
    a.owner = owner;
    m_aggregates.push_back(a);
    // The id is the index of the new entry, so the first call returns 0.
    return int(m_aggregates.size()) - 1;
}

QVariant Aggregates::value(int id) const
{
    const Aggregate &a = m_aggregates.at(size_t(id));
    const QString &f = a.call.function;
    if (f == QLatin1String("COUNT"))
        return a.count;
    if (f == QLatin1String("SUM"))
        return a.sum;
    if (f == QLatin1String("AVG"))
        return a.count ? a.sum / a.count : 0.0;
    // Any function other than COUNT, SUM and AVG gives MAX unless it is MIN; with no numeric row
    // yet, both return an invalid QVariant.
    return f == QLatin1String("MIN") ? a.min : a.max;
}

void Aggregates::feed(ReportBand *dataBand, bool hidden, const std::function<QVariant(int)> &evaluate)
{
    for (Aggregate &a : m_aggregates) {
        // Hidden rows count only for calls whose lowest flag bit is set.
        if (a.dataBand != dataBand || (hidden && !(a.call.flags & 1)))
            continue;
        // A negative argument (COUNT) counts every row without evaluating anything, so empty
        // values are counted too.
        if (a.argument < 0) {
            ++a.count;
            continue;
        }
        const QVariant v = evaluate(a.argument);
        double n = 0;
        if (!NumberOf(v, n))
            continue; // empty values do not count
        ++a.count;
        a.sum += n;
        if (!a.min.isValid() || n < a.min.toDouble())
            a.min = n;
        if (!a.max.isValid() || n > a.max.toDouble())
            a.max = n;
    }
}

void Aggregates::resetAfter(const ReportBand *band)
{
    for (Aggregate &a : m_aggregates)
        if (a.owner == band) {
            a.sum = 0;
            a.count = 0;
            a.min = QVariant();
            a.max = QVariant();
        }
}

} // namespace orvo::report
