#pragma once
// Data links: named rules in a table's settings file that pick a record of another table and copy
// some of its fields into the current record. [DATALINKS] lists them as
// name=trigger fields (','-list) + ":" + optional filter; each has a section of its own with
// SRCTable, SRCFields, DSTFields, Filter, NextInputField, ShowList and Caption.
// Plain rules without windows: the record frame runs them through the record lookup.

#include <QList>
#include <QString>
#include <QStringList>

class tOb_MemIniFile;

inline const QString kDataLinksSection = QStringLiteral("DATALINKS");

struct TDataLink
{
    QString name;
    QStringList triggerFields;
    QString srcTable;
    QString srcFields;
    QString dstFields;
    QString filter;          // the section's Filter; else the filter of the [DATALINKS] entry
    QString nextInputField;
    QString caption;
    bool showList = false;

    // '%' for an SQL statement, '*' for a filter expression.
    QString wildcard() const;
    // The filter, field lists and caption with the macros of the field's name and value.
    TDataLink expanded(const QString &fieldName, const QString &value) const;
};

// Every link of [DATALINKS], in file order. Nothing is written into the settings.
QList<TDataLink> ReadDataLinks(tOb_MemIniFile &settings);
TDataLink ReadDataLink(tOb_MemIniFile &settings, const QString &name);
// The link named linkName (when given), else the first whose trigger fields hold the field.
const TDataLink *FindDataLink(const QList<TDataLink> &links, const QString &fieldName, const QString &linkName = {});

// Writes the link's [DATALINKS] entry and its section; keys equal to what is stored stay untouched.
void WriteDataLink(tOb_MemIniFile &settings, const TDataLink &link);
bool RenameDataLink(tOb_MemIniFile &settings, const QString &oldName, const QString &newName);
void DeleteDataLink(tOb_MemIniFile &settings, const QString &name);

// The answer of GETDATALINK: SRCFields + ";" + DSTFields of the link's section, or empty when the
// table has no such link.
QString DataLinkAnswer(tOb_MemIniFile &settings, const QString &linkName);

// Options of the record lookup for a link: the filter panel, and the list even for one record
// when F3 was pressed or the link always shows it.
int DataLinkLookupOptions(const TDataLink &link, bool f3Pressed);

// The values a field asks the link for: a memo may hold several, separated by ';', ',' or blanks.
QStringList DataLinkValues(const QString &value, bool memo);
