#pragma once
// The title of a data field: from the table's declaration, the program-wide field titles, or the
// field's own section of the table settings, in the user-interface language.

#include <QString>

class tOb_MemIniFile;

namespace orvo::db {
class Field;
}

// The caption rule, for the language (from 1):
// 1. the field's declared description, entry number language of its ';'- or ','-list;
// 2. [DATABASE-FIELDS] of the main configuration, translated through the resource strings
//    (with [DEFAULT] CreateRSFieldSection a missing entry is created from 1.);
// 3. otherwise Caption of the table settings' "FIELD-" section, entry number language of its
//    ','-list, with withMaskNames the [MASKFIELDNAMES] text in front;
// 4. still empty: the field name, written as Caption into the table settings.
// '~' becomes a line break; the suffix (":" for labels) is appended unless the caption holds it.
QString GetFieldCaption(const QString &fieldName, const QString &description, tOb_MemIniFile &tableSettings,
                        tOb_MemIniFile *mainConfiguration, int language, bool withMaskNames, const QString &suffix);
// The same for a field of a data set, with its table's settings and the main configuration;
// "<NONE>" + suffix without a field.
QString GetFieldCaption(const orvo::db::Field *field, int language, bool withMaskNames, const QString &suffix);

// A caption chosen by the user: into the field's Caption (the language's entry) while
// [DATABASE-FIELDS] has no entry for the field, otherwise, when it differs, into the translations.
void SetFieldCaption(const QString &fieldName, const QString &caption, tOb_MemIniFile &tableSettings,
                     tOb_MemIniFile *mainConfiguration, int language = 1);
