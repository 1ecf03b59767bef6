#pragma once
// The library of named filter scripts of a table: the INI file data settings folder + the
// table's engine name + ".SQS", one section per script with the keys Script (the lines joined
// by '^') and Remark (the description lines joined by '^'); and the text file a script is
// exported to and imported from.

#include <QString>
#include <QStringList>
#include <memory>

class tOb_MemIniFile;

struct TScript
{
    QStringList lines;
    QStringList remarks;
};

class TScriptLibrary
{
public:
    explicit TScriptLibrary(const QString &tableName);
    ~TScriptLibrary();

    QString fileName() const;
    QStringList names() const;
    bool contains(const QString &name) const;
    TScript script(const QString &name) const;
    // Written to the file at once.
    void save(const QString &name, const TScript &script);
    bool rename(const QString &name, const QString &newName);
    void remove(const QString &name);

private:
    std::unique_ptr<tOb_MemIniFile> file_;
};

// "-- Remarks:", each description line after "-- ", "-- Script:", then the script lines.
QString ExportScriptText(const TScript &script);
// Empty lines and the two header lines are skipped, lines whose first word is "--" are
// description lines (from the fourth character on), all others script lines.
TScript ImportScriptText(const QString &text);
// The file's name up to its first '.'.
QString ImportedScriptName(const QString &fileName);
// Code page 1252 text files.
bool ExportScriptFile(const QString &fileName, const TScript &script);
TScript ImportScriptFile(const QString &fileName);
