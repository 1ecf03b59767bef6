/*
 * Works out a field's caption from up to four sources in order: the declared description, the main
 * configuration's [DATABASE-FIELDS] title, the table settings' field section, and at last the
 * field name. SetFieldCaption stores a caption chosen by the user in the place it would be read
 * from. Reading can write: a missing title may be created, and a field with no caption gets its
 * name written as Caption. Line breaks are stored as '~' and turned back into '\n' when read.
 */
#include "dataentry/Ob_FieldCaption.h"

#include "core/Ob_Captions.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_FieldProperties.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

namespace {

const QString kFieldTitles = QStringLiteral("DATABASE-FIELDS");

QString sectionOf(const QString &fieldName)
{
    return QStringLiteral("FIELD-") + fieldName;
}

QString withSuffix(QString caption, const QString &suffix)
{
    // A caption already holding the suffix is left alone: "Name:" with ":" stays "Name:".
    if (!suffix.isEmpty() && !caption.contains(suffix))
        caption += suffix;
    return caption;
}

} // namespace

QString GetFieldCaption(const QString &fieldName, const QString &description, tOb_MemIniFile &tableSettings,
                        tOb_MemIniFile *mainConfiguration, int language, bool withMaskNames, const QString &suffix)
{
    // ';' becomes ',' so that a ';'-list in a description splits by language like a ','-list.
    QString caption = CaptionForLanguage(QString(description).replace(';', ','), language);
    if (mainConfiguration) {
        const QString title = mainConfiguration->ReadString(kFieldTitles, fieldName, QString()).trimmed();
        if (!title.isEmpty())
            caption = TranslateCaption(kFieldTitles, title, title).replace('~', '\n');
        else if (!caption.isEmpty() && CoreSettings().createRSFieldSection)
            mainConfiguration->WriteString(kFieldTitles, fieldName, QString(caption).replace('\n', '~'));
    }
    if (caption.isEmpty()) {
        caption = CaptionForLanguage(tableSettings.ReadString(sectionOf(fieldName), QStringLiteral("Caption"), QString()),
                                     language);
        const QString maskName = tableSettings.ReadString(QStringLiteral("MASKFIELDNAMES"), fieldName, QString()).trimmed();
        // The mask name goes only in front of a caption from the table settings, never in front of
        // a description or a title.
        if (!caption.isEmpty() && withMaskNames && !maskName.isEmpty())
            caption = maskName + ' ' + caption;
    }
    if (caption.isEmpty()) {
        tableSettings.WriteString(sectionOf(fieldName), QStringLiteral("Caption"), fieldName);
        caption = fieldName;
    }
    return withSuffix(caption, suffix);
}

QString GetFieldCaption(const orvo::db::Field *field, int language, bool withMaskNames, const QString &suffix)
{
    if (!field)
        return QStringLiteral("<NONE>") + suffix;
    tOb_MemIniFile *settings = GetTableSettings(&field->dataSet());
    // Without table settings, the description or the field name is used, and nothing is written.
    if (!settings) { // no database module: nothing configured
        const QString own = CaptionForLanguage(QString(field->description).replace(';', ','), language);
        return withSuffix(own.isEmpty() ? field->name() : own, suffix);
    }
    return GetFieldCaption(field->name(), field->description, *settings, MainConfiguration(), language, withMaskNames,
                           suffix);
}

void SetFieldCaption(const QString &fieldName, const QString &caption, tOb_MemIniFile &tableSettings,
                     tOb_MemIniFile *mainConfiguration, int language)
{
    const QString title =
        mainConfiguration ? mainConfiguration->ReadString(kFieldTitles, fieldName, QString()).trimmed() : QString();
    if (title.isEmpty()) {
        QStringList entries = Items(tableSettings.ReadString(sectionOf(fieldName), QStringLiteral("Caption"), QString()),
                                    QStringLiteral(","));
        // A language of 0 or less counts as 1. With Caption "Name,Nom", language 3 and "Nome", the
        // list is padded with its first entry to "Name,Nom,Name" and then becomes "Name,Nom,Nome".
        // An empty list is padded with the caption itself.
        const int index = qMax(1, language) - 1;
        while (entries.size() <= index)
            entries << (entries.isEmpty() ? caption : entries.first());
        entries[index] = caption;
        tableSettings.WriteString(sectionOf(fieldName), QStringLiteral("Caption"), entries.join(','));
    } else if (TranslateCaption(kFieldTitles, title, title) != caption) {
        WriteCaptionTranslation(kFieldTitles, title, caption);
    }
}
