#pragma once
// Translation of captions through the resource-strings file ([DEFAULT] RESOURESTRINGS,
// default "ENGLISH.RS"): sections are window or frame names, keys the caption reduced by
// CaptionKey, values the translated caption.

#include <QString>

// Opens the resource-strings file (automatic saving). commonSection: look up in "Default"
// instead of the window's section; createMissing ([DEFAULT] CreateDefaultFieldSection): add
// missing keys with the untranslated text.
void OpenResourceStrings(const QString &fileName, bool commonSection, bool createMissing);
void CloseResourceStrings();

// The translation of text in section, or defaultValue when there is none.
QString TranslateCaption(const QString &section, const QString &text, const QString &defaultValue);
// Stores a translation for a (section, text) pair.
void WriteCaptionTranslation(const QString &section, const QString &text, const QString &translation);

QString RemoveAmpersands(const QString &text);
