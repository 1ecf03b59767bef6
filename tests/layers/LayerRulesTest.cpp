// The layer rules of the sources: dependencies point down (app, application subsystems,
// framework, platform), subsystems never include one another, and each test folder includes
// only the layer it tests and the test fixtures.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString SourceDir()
{
    return QString::fromLocal8Bit(qgetenv("ORVO_SOURCE_DIR"));
}

// Folder of a file relative to the source folder: "core/ui", "tests/db/ui", ...
QString FolderOf(const QString &relativeFile)
{
    return relativeFile.section('/', 0, -2);
}

struct Include
{
    QString file;   // relative path of the including file
    QString target; // "core/Ob_Files.h"
};

QList<Include> ProjectIncludes(const QStringList &topFolders)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QList<Include> out;
    const QDir root(SourceDir());
    for (const QString &top : topFolders) {
        QDirIterator it(root.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString target = m.next().captured(1);
                if (target.contains('/'))
                    out.append({root.relativeFilePath(path), target});
            }
        }
    }
    return out;
}

const QStringList kSubsystems{"masterdata", "sales", "printing", "webshop", "maintenance"};

// The folders a source folder may include from (a folder also allows its own files).
QStringList AllowedFor(const QString &folder)
{
    const QStringList framework{"dataentry/", "db/", "core/", "platform/"};
    if (folder == QLatin1String("app") || folder.startsWith(QLatin1String("app/"))) // the top
        return QStringList{"app/"} + kSubsystems.join("/,").append('/').split(',') + framework;
    if (folder == QLatin1String("platform") || folder.startsWith(QLatin1String("platform/")))
        return {"platform/"};
    if (folder == QLatin1String("core"))
        return {"core/Ob_"};
    if (folder == QLatin1String("core/ui"))
        return {"core/"};
    if (folder == QLatin1String("db"))
        return {"db/Ob_", "db/Orvo_", "core/Ob_", "platform/"};
    if (folder == QLatin1String("db/ui"))
        return {"db/", "core/", "platform/"};
    if (folder == QLatin1String("dataentry"))
        return {"dataentry/", "db/", "core/", "platform/"};
    if (kSubsystems.contains(folder.section('/', 0, 0)))
        return QStringList{folder.section('/', 0, 0) + '/'} + framework;
    if (folder.startsWith(QLatin1String("tests/fixtures")))
        return {"tests/fixtures/", "core/", "platform/"};
    if (folder.startsWith(QLatin1String("tests/"))) {
        const QString tested = folder.mid(6);
        if (tested == QLatin1String("app") || tested == QLatin1String("layers"))
            return {"tests/fixtures/", "core/"};
        if (tested.startsWith(QLatin1String("fuzz")))
            return {"tests/fuzz/", "core/", "platform/"};
        QStringList allowed = AllowedFor(tested);
        allowed << "tests/fixtures/" << "tests/" + tested + '/';
        if (tested.endsWith(QLatin1String("/ui"))) // window tests share the support of their layer
            allowed << "tests/" + tested.section('/', 0, -2) + '/';
        if (tested.startsWith(QLatin1String("platform/"))) // the stand-ins share their test support
            allowed << "tests/platform/";
        if (kSubsystems.contains(tested.section('/', 0, 0)) || tested.startsWith(QLatin1String("dataentry")))
            // the database module on both engines
            allowed << "tests/db/DbmTestSupport.h";
        return allowed;
    }
    return {};
}

bool Allowed(const QStringList &allowed, const QString &target)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const QString &prefix) { return target.startsWith(prefix); });
}

} // namespace

TEST(LayerRules, EveryIncludePointsDownOrStaysInItsLayer)
{
    ASSERT_FALSE(SourceDir().isEmpty());
    QStringList topFolders{"platform", "core", "db", "dataentry", "tests"};
    for (const QString &subsystem : kSubsystems) {
        if (QDir(SourceDir()).exists(subsystem))
            topFolders << subsystem;
    }
    const QList<Include> includes = ProjectIncludes(topFolders);
    ASSERT_GT(includes.size(), 100);
    QStringList wrong;
    for (const Include &i : includes) {
        const QString folder = FolderOf(i.file);
        const QStringList allowed = AllowedFor(folder);
        if (allowed.isEmpty())
            wrong << i.file + QStringLiteral(": folder without a layer rule");
        else if (!Allowed(allowed, i.target) && !i.target.startsWith(folder + '/'))
            wrong << i.file + QStringLiteral(" includes ") + i.target;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

// The helpers at the bottom of the core (files, text encodings, the program log, message texts,
// INI files) report through hooks: they never reach the boxes, the trace or the controller.
TEST(LayerRules, TheFileHelpersFormNoCircleWithTheBoxes)
{
    QHash<QString, QSet<QString>> uses; // unit -> units it includes
    for (const Include &i : ProjectIncludes({"core"})) {
        if (FolderOf(i.file) != QLatin1String("core") || !i.target.startsWith(QLatin1String("core/Ob_")))
            continue;
        const QString unit = i.file.section('/', -1).section('.', 0, 0);
        const QString target = i.target.section('/', -1).section('.', 0, 0);
        if (unit != target)
            uses[unit].insert(target);
    }
    const QSet<QString> above{"Ob_MessageBoxes", "Ob_Trace", "Ob_MessageController"};
    for (const char *helper : {"Ob_Files", "Ob_SharedTextFile", "Ob_FileLogger", "Ob_MessageTexts", "Ob_IniText",
                               "Ob_IniFiles", "Ob_CodePage", "Ob_FileNames"}) {
        QSet<QString> reached;
        QStringList open{QString::fromLatin1(helper)};
        while (!open.isEmpty()) {
            const QString unit = open.takeLast();
            for (const QString &next : uses.value(unit)) {
                if (!reached.contains(next)) {
                    reached.insert(next);
                    open << next;
                }
            }
        }
        EXPECT_TRUE((reached & above).isEmpty()) << helper << " reaches " << QStringList((reached & above).values()).join(", ").toStdString();
    }
}
