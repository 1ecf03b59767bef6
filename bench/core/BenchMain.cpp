#include "core/Ob_Globals.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program log and every other file of a run go to a temporary work folder.
    QTemporaryDir work;
    InitIdentity({QStringLiteral("OrvoWinZe"), QStringLiteral("WORKPATH=") + work.path()});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RestoreStartFolder();
    return 0;
}
