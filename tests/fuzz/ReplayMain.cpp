// Runs a fuzz target over every file of its corpus folder: fuzz_replay <target> <folder>.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>

namespace {

// The registry is a function-local static, so it is built on first use, even when a static
// initializer in another file calls RegisterFuzzTarget before this file's own statics exist.
QHash<QString, FuzzFunction> &Targets()
{
    static QHash<QString, FuzzFunction> targets;
    return targets;
}

} // namespace

// Returns true only so that ORVO_FUZZ_TARGET can initialise a static bool with the call; a second
// target with the same name replaces the first.
bool RegisterFuzzTarget(const char *name, FuzzFunction function)
{
    Targets().insert(QString::fromLatin1(name), function);
    return true;
}

int main(int argc, char **argv)
{
    // A wrong argument count or an unknown target prints the registered names joined by '|' and
    // exits with 2.
    if (argc != 3 || !Targets().contains(QString::fromLatin1(argv[1]))) {
        std::fprintf(stderr, "fuzz_replay <%s> <corpus folder>\n", qPrintable(Targets().keys().join('|')));
        return 2;
    }
    const FuzzFunction function = Targets().value(QString::fromLatin1(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // Sorting by name makes every replay run the inputs in the same order.
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The name is printed before the run, so when FuzzFailed aborts, the last line names the
        // failing input.
        std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(name), static_cast<long long>(bytes.size()));
        function(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("%lld inputs of %s passed\n", static_cast<long long>(files.size()), argv[1]);
    // An empty folder returns 1, so a missing corpus does not count as passed.
    return files.isEmpty() ? 1 : 0;
}
