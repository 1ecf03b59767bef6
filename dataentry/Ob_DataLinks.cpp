/*
 * Reads, writes, renames and deletes data links held in an in-memory settings file, and derives
 * from a link its expanded macros, its lookup options and the values a field asks for. Every read
 * goes through Read with an empty default, and every text key is written through WriteIfChanged,
 * so an unchanged link leaves the file as it was. A link lives in two places, its [DATALINKS]
 * entry and its own section, and WriteDataLink, RenameDataLink and DeleteDataLink each handle
 * both. The filter may sit in either place; the section's Filter wins when both are set.
 */
#include "dataentry/Ob_DataLinks.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_LinkMacros.h"
#include "db/Ob_DB_SQL.h"

#include <QRegularExpression>

namespace {

// Empty defaults: reading a link must never write keys into the settings.
QString Read(tOb_MemIniFile &settings, const QString &section, const QString &key)
{
    return settings.ReadString(section, key, QString());
}

void WriteIfChanged(tOb_MemIniFile &settings, const QString &section, const QString &key, const QString &value)
{
    // An existing key is rewritten only when its text differs. A missing key is added only for a
    // non-empty value, so the empty members of a link create no empty keys.
    if (settings.ValueExists(section, key) ? Read(settings, section, key) != value : !value.isEmpty())
        settings.WriteString(section, key, value);
}

QString EntryOf(const TDataLink &link, const QString &entryFilter)
{
    // Trigger fields NR and NAME with the filter A>1 give "NR,NAME:A>1".
    QString entry = link.triggerFields.join(',');
    if (!entryFilter.isEmpty())
        entry += ':' + entryFilter;
    return entry;
}

} // namespace

QString TDataLink::wildcard() const
{
    // Decided on the filter before macro expansion, so expanded() uses the same wildcard for all
    // four members.
    return IsSQLStatement(filter) ? QStringLiteral("%") : QStringLiteral("*");
}

TDataLink TDataLink::expanded(const QString &fieldName, const QString &value) const
{
    // Every other member is copied unchanged; only the four text members get the macros.
    TDataLink out = *this;
    const QString w = wildcard();
    out.filter = ExpandLinkMacros(filter, fieldName, value, w);
    out.srcFields = ExpandLinkMacros(srcFields, fieldName, value, w);
    out.dstFields = ExpandLinkMacros(dstFields, fieldName, value, w);
    out.caption = ExpandLinkMacros(caption, fieldName, value, w);
    return out;
}

TDataLink ReadDataLink(tOb_MemIniFile &settings, const QString &name)
{
    TDataLink link;
    link.name = name;
    // A filter may hold ':' itself (TIME'12:30'): only the first one ends the trigger fields.
    const QString entry = Read(settings, kDataLinksSection, name);
    const qsizetype colon = entry.indexOf(':');
    for (const QString &field : Items(colon < 0 ? entry : entry.left(colon), QStringLiteral(", ")))
        link.triggerFields << field;
    link.srcTable = Read(settings, name, QStringLiteral("SRCTable")).trimmed();
    link.srcFields = Read(settings, name, QStringLiteral("SRCFields")).trimmed();
    link.dstFields = Read(settings, name, QStringLiteral("DSTFields")).trimmed();
    link.filter = Read(settings, name, QStringLiteral("Filter")).trimmed();
    // For the entry "NR, NAME:TIME'12:30'" with no Filter key, the filter becomes "TIME'12:30'".
    if (link.filter.isEmpty() && colon >= 0)
        link.filter = entry.mid(colon + 1).trimmed();
    link.nextInputField = Read(settings, name, QStringLiteral("NextInputField")).trimmed();
    link.caption = Read(settings, name, QStringLiteral("Caption"));
    // A missing ShowList key reads as false.
    link.showList = TextToBool(Read(settings, name, QStringLiteral("ShowList")), false);
    return link;
}

QList<TDataLink> ReadDataLinks(tOb_MemIniFile &settings)
{
    QList<TDataLink> links;
    // Each key of [DATALINKS] gives one link; a link without its own section still appears, with
    // empty members.
    for (const QString &name : settings.ReadSection(kDataLinksSection))
        links << ReadDataLink(settings, name);
    return links;
}

const TDataLink *FindDataLink(const QList<TDataLink> &links, const QString &fieldName, const QString &linkName)
{
    for (const TDataLink &link : links) {
        // With a link name the trigger fields are ignored, and the first match in file order wins.
        // The pointer points into links, so it is only valid while that list lives unchanged.
        if (linkName.isEmpty() ? link.triggerFields.contains(fieldName, Qt::CaseInsensitive) : SameText(link.name, linkName))
            return &link;
    }
    return nullptr;
}

void WriteDataLink(tOb_MemIniFile &settings, const TDataLink &link)
{
    // The entry keeps its own filter when the section holds one.
    const QString entry = Read(settings, kDataLinksSection, link.name);
    const qsizetype colon = entry.indexOf(':');
    const QString entryFilter = colon < 0 ? QString() : entry.mid(colon + 1).trimmed();
    // Entry "NR:A>1" with no section Filter and link.filter "A>1" is written back as "NR:A>1" with
    // no Filter key. If the filter changed to "A>2", the entry becomes "NR" and Filter=A>2 goes
    // into the section.
    const bool filterInEntry = !entryFilter.isEmpty() && Read(settings, link.name, QStringLiteral("Filter")).isEmpty()
                               && link.filter == entryFilter;
    WriteIfChanged(settings, kDataLinksSection, link.name, EntryOf(link, filterInEntry ? entryFilter : QString()));
    WriteIfChanged(settings, link.name, QStringLiteral("SRCTable"), link.srcTable);
    WriteIfChanged(settings, link.name, QStringLiteral("SRCFields"), link.srcFields);
    WriteIfChanged(settings, link.name, QStringLiteral("DSTFields"), link.dstFields);
    if (!filterInEntry)
        WriteIfChanged(settings, link.name, QStringLiteral("Filter"), link.filter);
    WriteIfChanged(settings, link.name, QStringLiteral("NextInputField"), link.nextInputField);
    WriteIfChanged(settings, link.name, QStringLiteral("Caption"), link.caption);
    const QString showList = link.showList ? QStringLiteral("1") : QStringLiteral("0");
    // Compared as a boolean rather than as text: a stored value that means the same stays
    // untouched, and a missing key stays missing while showList is false.
    if (TextToBool(Read(settings, link.name, QStringLiteral("ShowList")), false) != link.showList)
        settings.WriteString(link.name, QStringLiteral("ShowList"), showList);
}

bool RenameDataLink(tOb_MemIniFile &settings, const QString &oldName, const QString &newName)
{
    const QString name = newName.trimmed();
    // Refused when the new name is empty, matches the old one, is already an entry or a section,
    // or when the old link does not exist.
    if (name.isEmpty() || SameText(oldName, name) || settings.ValueExists(kDataLinksSection, name)
        || settings.SectionExists(name) || !settings.ValueExists(kDataLinksSection, oldName))
        return false;
    const QString entry = Read(settings, kDataLinksSection, oldName);
    // The old section and entry must be copied before DeleteDataLink erases them.
    for (const QString &key : settings.ReadSection(oldName))
        settings.WriteString(name, key, Read(settings, oldName, key));
    settings.WriteString(kDataLinksSection, name, entry);
    DeleteDataLink(settings, oldName);
    return true;
}

void DeleteDataLink(tOb_MemIniFile &settings, const QString &name)
{
    settings.DeleteKey(kDataLinksSection, name);
    settings.EraseSection(name);
}

QString DataLinkAnswer(tOb_MemIniFile &settings, const QString &linkName)
{
    if (linkName.trimmed().isEmpty() || !settings.ValueExists(kDataLinksSection, linkName.trimmed()))
        return QString();
    const QString name = linkName.trimmed();
    // The keys are read untrimmed; a link with neither key answers ";".
    return Read(settings, name, QStringLiteral("SRCFields")) + ';' + Read(settings, name, QStringLiteral("DSTFields"));
}

int DataLinkLookupOptions(const TDataLink &link, bool f3Pressed)
{
    // Bit 2 is always set; 8 is added only for F3 or ShowList.
    return 2 | (f3Pressed || link.showList ? 8 : 0);
}

QStringList DataLinkValues(const QString &value, bool memo)
{
    if (!memo)
        return value.trimmed().isEmpty() ? QStringList() : QStringList{value.trimmed()};
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    // "A; B,,C" gives A, B and C; a blank memo gives an empty list.
    return value.split(separators, Qt::SkipEmptyParts);
}
