/*
 * Measures ReadDate on 100,000 date texts. The texts are built once, outside the timed loop, by
 * DateToText in nine pictures, and every fiftieth text is an impossible day. The sum of the
 * results is kept, so the parsing cannot be optimized away.
 */
#include "core/Ob_DateTime.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// 100,000 date texts in the notations users and files write, a few of them no date.
QStringList mixedDates()
{
    const char *pictures[] = {"dd.mm.yyyy", "dd.mm.yy", "yyyymmdd", "ddmmyyyy", "ddmmyy",
                              "dd-nnn-yyyy", "yyyy-mm-dd", "d nnn yyyy", "dd/mm/yyyy"};
    QStringList texts;
    const int first = DayNumber(1990, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        if (i % 50 == 49)
            texts << QStringLiteral("31.02.2024");
        else
            texts << DateToText(first + i * 7 % 20000, QString::fromLatin1(pictures[i % 9]));
    }
    return texts;
}

void BM_ReadDateMixedNotations(benchmark::State &state)
{
    const QStringList texts = mixedDates();
    for (auto _ : state) {
        int sum = 0;
        for (const QString &text : texts)
            sum += ReadDate(text);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ReadDateMixedNotations)->Unit(benchmark::kMillisecond);

} // namespace
