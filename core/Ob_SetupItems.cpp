/*
 * Turns the [SETUPITEMS] lines of the main configuration into one flat, ordered list of tree
 * items, and edits those lines in the in-memory file. ReadSetupItems drops comment lines, lines
 * without '=' and ';' remarks. ParseSetupItemLine splits a value at ',', and ParseSetupItem reads
 * the depth, the caption and the backslash-separated numbers of one item. AddSetupItem and
 * RestoreDefaultSetupItem1 only call WriteString on the in-memory file.
 */
#include "core/Ob_SetupItems.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("SETUPITEMS");
// Caps the level, so a line with very many '+' signs still gives a bounded depth.
constexpr int kMaxDepth = 100;

int indexOfAny(const QString &text, const QString &characters)
{
    for (int i = 0; i < text.size(); ++i) {
        if (characters.contains(text.at(i)))
            return i;
    }
    return -1;
}

bool isCommentLine(const QString &trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith(QLatin1String("//"));
}
} // namespace

const QString kDefaultSetupItem1 = QStringLiteral(
    "Grundeinstellung(0\\0\\0\\-1),+Allgemeines(100\\4),+Datenbank(110\\4),+EMail(120\\4),+Sicherheit(130\\4),"
    "+Drucken(140\\4),+Debug(10000\\4)");
const QString kDefaultSetupItem2 = QStringLiteral("OrvoWin(0\\0\\0\\-1)");

bool ParseSetupItem(const QString &text, TSetupItem &item)
{
    item = TSetupItem();
    QString rest = text.trimmed();
    // Each leading '+' adds one level: "++Mail(5\\2)" gives depth 2 and caption "Mail".
    while (rest.startsWith('+')) {
        item.depth = std::min(item.depth + 1, kMaxDepth);
        rest.remove(0, 1);
    }
    const int open = indexOfAny(rest, QStringLiteral("({"));
    item.caption = (open < 0 ? rest : rest.left(open)).trimmed();
    // An item with numbers but no caption, such as "(5\\2)", is kept with an empty caption. Only a
    // piece with neither caption nor parenthesis is rejected, which drops empty pieces between
    // commas.
    if (item.caption.isEmpty() && open < 0)
        return false;
    if (open >= 0) {
        QString numbers = rest.mid(open + 1);
        const int close = indexOfAny(numbers, QStringLiteral(")}"));
        // Without a closing parenthesis, the rest of the item is read as numbers.
        if (close >= 0)
            numbers.truncate(close);
        const QStringList parts = numbers.split('\\');
        auto number = [&parts](int i, int fallback) {
            return i < parts.size() ? TextToInt(parts.at(i).trimmed(), fallback) : fallback;
        };
        // Missing or non-integer numbers take their fallbacks, and selected and state fall back to
        // the image index. Example: "Datenbank(110\\4)" gives tag 110 with image, selected and
        // state 4, so no folder. "Grundeinstellung(0\\0\\0\\-1)" gives state -1, a folder.
        item.tag = number(0, -1);
        item.imageIndex = number(1, -1);
        item.selectedIndex = number(2, item.imageIndex);
        item.stateIndex = number(3, item.imageIndex);
    }
    return true;
}

QList<TSetupItem> ParseSetupItemLine(const QString &value)
{
    QList<TSetupItem> items;
    for (const QString &piece : value.split(',')) {
        TSetupItem item;
        if (ParseSetupItem(piece, item))
            items.append(item);
    }
    return items;
}

QList<TSetupItem> ReadSetupItems(const tOb_MemIniFile &ini)
{
    QList<TSetupItem> items;
    for (const QString &line : ini.ReadSectionValues(kSection)) {
        const QString trimmed = line.trimmed();
        const int equals = int(trimmed.indexOf('='));
        if (isCommentLine(trimmed) || equals < 0)
            continue;
        QString value = trimmed.mid(equals + 1);
        // A ';' after the value starts a remark, and everything from it on is dropped before the
        // items are split.
        const int comment = int(value.indexOf(';'));
        if (comment >= 0)
            value.truncate(comment);
        items += ParseSetupItemLine(value);
    }
    return items;
}

bool LineHasSetupItem(const QString &line, const QString &item)
{
    const QString wanted = item.trimmed();
    for (const QString &piece : line.split(',')) {
        if (SameText(piece.trimmed(), wanted))
            return true;
    }
    return false;
}

void AddSetupItem(tOb_MemIniFile &ini, const QString &key, const QString &item, const QString &defaultLine)
{
    // The fallback makes a missing key read as defaultLine. If defaultLine already holds the item,
    // nothing is written and the key stays missing.
    const QString line = ini.ReadString(kSection, key, defaultLine);
    if (item.trimmed().isEmpty() || LineHasSetupItem(line, item))
        return;
    // An empty line becomes the item alone, so no leading comma is written.
    ini.WriteString(kSection, key, line.isEmpty() ? item.trimmed() : line + ',' + item.trimmed());
}

void RestoreDefaultSetupItem1(tOb_MemIniFile &ini)
{
    const QString item1 = ini.ReadString(kSection, QStringLiteral("ITEM1"), QString());
    // This is a prefix test. Items appended after the default text are kept, and any other change
    // replaces the whole line with the default.
    if (!item1.startsWith(kDefaultSetupItem1))
        ini.WriteString(kSection, QStringLiteral("ITEM1"), kDefaultSetupItem1);
}
