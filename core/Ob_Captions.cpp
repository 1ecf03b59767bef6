/*
 * Keeps one process-wide resource-strings file behind a mutex and looks caption translations up in
 * it. Until OpenResourceStrings runs, TranslateCaption returns the default and
 * WriteCaptionTranslation does nothing. Look-ups can write new keys, so reads take the lock as
 * well as writes.
 */
#include "core/Ob_Captions.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_WindowRules.h"

#include <QMutex>
#include <memory>

namespace {

struct ResourceStrings
{
    QMutex mutex;
    std::unique_ptr<tOb_IniFile> file;
    bool commonSection = false;
    bool createMissing = false;
};

ResourceStrings &rs()
{
    // Allocated once and never deleted, so the object stays usable even from other static
    // destructors at exit.
    static ResourceStrings *instance = new ResourceStrings;
    return *instance;
}

} // namespace

void OpenResourceStrings(const QString &fileName, bool commonSection, bool createMissing)
{
    QMutexLocker lock(&rs().mutex);
    rs().file = std::make_unique<tOb_IniFile>(fileName);
    rs().commonSection = commonSection;
    rs().createMissing = createMissing;
}

void CloseResourceStrings()
{
    QMutexLocker lock(&rs().mutex);
    rs().file.reset();
}

QString TranslateCaption(const QString &section, const QString &text, const QString &defaultValue)
{
    const QString key = CaptionKey(text);
    // Text that yields no key comes back unchanged, not as defaultValue.
    if (key.isEmpty())
        return text;
    QMutexLocker lock(&rs().mutex);
    if (!rs().file)
        return defaultValue;
    const QString sectionName = CaptionSection(section, rs().commonSection);
    const QString translation = rs().file->ReadString(sectionName, key, QString());
    if (!translation.isEmpty())
        return translation;
    // With createMissing set, an untranslated caption is recorded with its own text as the value.
    // Empty text is never written.
    if (rs().createMissing && !text.isEmpty())
        rs().file->WriteString(sectionName, key, text);
    return defaultValue;
}

void WriteCaptionTranslation(const QString &section, const QString &text, const QString &translation)
{
    const QString key = CaptionKey(text);
    QMutexLocker lock(&rs().mutex);
    if (key.isEmpty() || !rs().file)
        return;
    rs().file->WriteString(CaptionSection(section, rs().commonSection), key, translation);
}

QString RemoveAmpersands(const QString &text)
{
    QString t = text;
    return t.remove('&');
}
