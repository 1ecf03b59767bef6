/*
 * Reads a field's display properties from its "FIELD-" section of the table settings. It also
 * provides the parsing helpers for captions per language, lists of input defaults, the first
 * fields for insert, edit and search, font style words and the field style defaults. A missing
 * number reads as -1, and a missing flag takes a default given for each property, so callers can
 * tell an unset property from a set one. Each property read here passes the empty default, so
 * reading a field's properties adds no keys.
 */
#include "dataentry/Ob_FieldProperties.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"

namespace {

// A property that is not set keeps the control's value: reading never writes a default.
QString property(tOb_MemIniFile &settings, const QString &section, const char *key)
{
    return settings.ReadString(section, QLatin1String(key), QString());
}

int integerProperty(tOb_MemIniFile &settings, const QString &section, const char *key)
{
    // Unset or unreadable text gives -1, TextToInt's fallback here.
    return TextToInt(property(settings, section, key), -1);
}

bool booleanProperty(tOb_MemIniFile &settings, const QString &section, const char *key, bool unset)
{
    const QString text = property(settings, section, key);
    // A set flag is true for any non-zero number; text that TextToInt cannot read falls back to 0,
    // which is false.
    return text.isEmpty() ? unset : TextToInt(text, 0) != 0;
}

} // namespace

TObFieldProperties ReadFieldProperties(tOb_MemIniFile &tableSettings, const QString &field, int language)
{
    const QString section = QStringLiteral("FIELD-") + field;
    TObFieldProperties p;
    // A field counts as in use when its section exists, whatever keys it holds.
    p.inUse = tableSettings.SectionExists(section);
    const QString dataField = property(tableSettings, section, "DataField");
    p.dataField = dataField.isEmpty() ? field : dataField;
    // Only the text before the first ':' is kept: "Kunde:x,Client" for language 1 gives "Kunde".
    p.caption = CaptionForLanguage(property(tableSettings, section, "Caption"), language).section(':', 0, 0);
    p.fontName = property(tableSettings, section, "FontName");
    p.fontSize = integerProperty(tableSettings, section, "FontSize");
    p.color = property(tableSettings, section, "COLOR");
    p.height = integerProperty(tableSettings, section, "Height");
    p.width = integerProperty(tableSettings, section, "Width");
    p.visible = booleanProperty(tableSettings, section, "Visible", true);
    p.readOnly = booleanProperty(tableSettings, section, "ReadOnly", false);
    p.tabStop = booleanProperty(tableSettings, section, "TabStop", true);
    p.confirmChange = booleanProperty(tableSettings, section, "ConfirmChange", false);
    p.hint = property(tableSettings, section, "Hint");
    p.pictureMask = property(tableSettings, section, "PictureMask");
    const QString password = property(tableSettings, section, "Password");
    // The password is decoded only when one is set.
    p.password = password.isEmpty() ? QString() : DecodeSetting(password);
    p.readOnlyStations = property(tableSettings, section, "ReadOnlyStations");
    p.invisibleStations = property(tableSettings, section, "InvisibleStations");
    p.fontColor = property(tableSettings, section, "FontColor");
    p.fontStyle = property(tableSettings, section, "FontStyle");
    p.tabOrder = integerProperty(tableSettings, section, "TabOrder");
    p.memoVisible = booleanProperty(tableSettings, section, "MemoVisible", true);
    p.memoScrollBar = booleanProperty(tableSettings, section, "MemoScrollBar", false);
    // Only "Left" sets the flag; any other value or none leaves the caption on its default side.
    p.captionLeft = SameText(property(tableSettings, section, "Alignment"), QStringLiteral("Left"));
    p.firstField = booleanProperty(tableSettings, section, "FirstField", false);
    p.lastField = booleanProperty(tableSettings, section, "LastField", false);
    return p;
}

QString CaptionForLanguage(const QString &captions, int language)
{
    const QStringList entries = Items(captions, QStringLiteral(","));
    if (entries.isEmpty())
        return QString();
    // A language outside 1 to the entry count falls back to the first entry: "A,B" with language 5
    // gives "A".
    const QString entry = language >= 1 && language <= entries.size() ? entries.at(language - 1) : entries.first();
    return entry.trimmed().replace('~', '\n');
}

TInputDefaults ParseInputDefaults(const QString &text)
{
    TInputDefaults out;
    for (const QString &item : Items(text, QStringLiteral(","))) {
        QString entry = item.trimmed();
        // "X,[Y],[Z]" gives the entries X, Y and Z with defaultIndex 1. Empty entries, including
        // "[ ]", are skipped and do not count toward the index.
        const bool isDefault = entry.size() >= 2 && entry.startsWith('[') && entry.endsWith(']');
        if (isDefault)
            entry = entry.mid(1, entry.size() - 2).trimmed();
        if (entry.isEmpty())
            continue;
        if (isDefault && out.defaultIndex < 0)
            out.defaultIndex = int(out.entries.size());
        out.entries.append(entry);
    }
    return out;
}

QString InputDefaultValue(const QString &entry)
{
    // The text before "~=", without brackets: "[Ja~=1]" gives "Ja".
    const int marker = entry.indexOf(QLatin1String("~="));
    return RemoveChars(marker < 0 ? entry : entry.left(marker), QStringLiteral("[]")).trimmed();
}

QString FirstFieldOf(tOb_MemIniFile &tableSettings)
{
    for (const QString &section : tableSettings.ReadSections()) {
        if (section.startsWith(QLatin1String("FIELD-"), Qt::CaseInsensitive)
            && booleanProperty(tableSettings, section, "FirstField", false))
            return section.mid(6);
    }
    return QString();
}

TFirstFields ReadFirstFields(tOb_MemIniFile &tableSettings)
{
    const QString first = FirstFieldOf(tableSettings);
    const QString settings = QStringLiteral("SETTINGS");
    // Explicit SETTINGS keys win; the FirstField field is only their default.
    return {tableSettings.ReadString(settings, QStringLiteral("FIRSTINSERT"), first),
            tableSettings.ReadString(settings, QStringLiteral("FIRSTEDIT"), first),
            tableSettings.ReadString(settings, QStringLiteral("FIRSTSEARCH"), first)};
}

void ApplyFontStyle(const QString &styleList, bool &bold, bool &italic)
{
    // Later words override earlier ones, so "BOLD,-BOLD" leaves bold false. Unknown words are
    // ignored, and a flag not mentioned keeps its value.
    for (const QString &item : Items(styleList, QStringLiteral(", ;"))) {
        const QString word = item.trimmed().toUpper();
        if (word == QLatin1String("BOLD"))
            bold = true;
        else if (word == QLatin1String("-BOLD"))
            bold = false;
        else if (word == QLatin1String("ITALIC"))
            italic = true;
        else if (word == QLatin1String("-ITALIC"))
            italic = false;
    }
}

tDefaultStyle ReadDefaultStyle(tOb_MemIniFile &tableSettings, tOb_MemIniFile *mainConfiguration,
                               const QString &frameFontName, int frameFontSize)
{
    const QString fieldStyle = QStringLiteral("FIELDSTYLE");
    const QString defaultWord = QStringLiteral("<Default>");
    // The table's value, else the program-wide one; "<Default>" there stands for programDefault.
    auto value = [&](const char *tableKey, const char *mainKey, const QString &programDefault,
                     const QString &writtenDefault) {
        // An empty table value or "<Default>" falls through to MASKDEFAULTS; without a main
        // configuration, programDefault is used.
        const QString own = tableSettings.ReadString(fieldStyle, QLatin1String(tableKey), defaultWord).trimmed();
        if (!own.isEmpty() && !SameText(own, defaultWord))
            return own;
        const QString main = mainConfiguration ? mainConfiguration->ReadString(QStringLiteral("MASKDEFAULTS"),
                                                                               QLatin1String(mainKey), writtenDefault)
                                               : programDefault;
        return SameText(main.trimmed(), defaultWord) ? programDefault : main;
    };
    tDefaultStyle style;
    style.borderStyle = TextToInt(value("STYLE", "BORDERSTYLE", QStringLiteral("2"), QStringLiteral("2")), 2);
    const QString height = tableSettings.ReadString(fieldStyle, QStringLiteral("Height"), defaultWord).trimmed();
    // The height comes only from the table settings: it is 21 when unset, when it is "<Default>"
    // or when it cannot be read.
    style.height = SameText(height, defaultWord) ? 21 : TextToInt(height, 21);
    // The size is kept as "<Default>", so that the frame's size (GlobalFontSize) still reaches the fields.
    const QString frameSize = QString::number(frameFontSize);
    // With a frame size of 9 and FONTSIZE unset, the read gives "<Default>", which becomes "9" and
    // so 9.
    style.fontSize = TextToInt(value("FontSize", "FONTSIZE", frameSize, defaultWord), frameFontSize);
    style.fontStyle = value("FontStyle", "FONTSTYLE", QStringLiteral("BOLD,-ITALIC"), QStringLiteral("BOLD,-ITALIC"));
    style.fontName = value("FontName", "FONT", frameFontName, frameFontName);
    // Without ACTIVECOLOR the style keeps its initial activeColor.
    style.activeColor = tableSettings.ReadString(fieldStyle, QStringLiteral("ACTIVECOLOR"), style.activeColor);
    return style;
}
