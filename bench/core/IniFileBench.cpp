// Loading and saving a configuration file of 5,000 lines (100 sections of 49 lines).
#include "core/Ob_IniFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSections = 100;
constexpr int kLinesPerSection = 49;

// Builds CRLF text in which each section has a header and 49 lines, 5,000 lines in all. Lines with
// k = 9, 19, 29 and 39 are comments, so Key9, Key19, Key29 and Key39 do not exist. Keys whose k is
// divisible by 3 carry an inline comment.
QByteArray makeIni()
{
    QByteArray text;
    for (int s = 0; s < kSections; ++s) {
        text += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < kLinesPerSection; ++k) {
            if (k % 10 == 9)
                text += "; note about the next keys\r\n";
            else
                text += "Key" + QByteArray::number(k) + "=Wert " + QByteArray::number(s * 100 + k)
                        + (k % 3 == 0 ? " ; inline comment\r\n" : "\r\n");
        }
    }
    return text;
}

// Writes the file into its own temporary folder on construction; the folder goes away with the
// object.
struct BenchFile
{
    BenchFile()
    {
        name = dir.path() + QStringLiteral("/bench.ini");
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(makeIni());
    }
    QTemporaryDir dir;
    QString name;
};

void BM_LoadIniFile(benchmark::State &state)
{
    BenchFile file;
    for (auto _ : state) {
        // Each iteration builds a new object, so the whole file is parsed every time.
        tOb_MemIniFile ini(file.name);
        benchmark::DoNotOptimize(ini.ReadSections().size());
    }
    state.SetItemsProcessed(state.iterations() * kSections * (kLinesPerSection + 1));
}
BENCHMARK(BM_LoadIniFile)->Unit(benchmark::kMillisecond);

void BM_ReadEveryKey(benchmark::State &state)
{
    BenchFile file;
    tOb_MemIniFile ini(file.name);
    for (auto _ : state) {
        for (int s = 0; s < kSections; ++s) {
            // The section and key names are spelled in a different case from the file, so lookups
            // must match across case. Reads of the four missing keys return the empty default.
            const QString section = QStringLiteral("SECTION%1").arg(s);
            for (int k = 0; k < kLinesPerSection; ++k)
                benchmark::DoNotOptimize(ini.ReadString(section, QStringLiteral("key%1").arg(k), QString()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSections * kLinesPerSection);
}
BENCHMARK(BM_ReadEveryKey)->Unit(benchmark::kMillisecond);

// A change followed by the atomic rewrite (temporary file, fsync, rename).
void BM_SaveIniFile(benchmark::State &state)
{
    BenchFile file;
    tOb_MemIniFile ini(file.name);
    int n = 0;
    for (auto _ : state) {
        // The value changes on every iteration, so every UpdateFile call has a real change to
        // write.
        ini.WriteString(QStringLiteral("Section50"), QStringLiteral("Key0"), QString::number(++n));
        if (!ini.UpdateFile())
            state.SkipWithError("write failed");
    }
    // Items are counted as file lines, because each save rewrites the whole file.
    state.SetItemsProcessed(state.iterations() * kSections * (kLinesPerSection + 1));
}
BENCHMARK(BM_SaveIniFile)->Unit(benchmark::kMillisecond);

} // namespace
