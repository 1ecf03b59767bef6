#pragma once
// Numbered message texts from ProgramName + ".ASC" and "OB_INFO.ASC".

#include <QString>
#include <QStringList>

// Loads the files in order (earlier files win); missing second and later files warn.
// The names default to ProgramName + ".ASC" and WorkDir + "OB_INFO.ASC". With missingFiles
// given, the files that warn are put there instead (the start warns once the log is set up).
void LoadMessageTexts(const QStringList &extraFiles = QStringList(), QStringList *missingFiles = nullptr);
// Looks the number up and replaces each '#' by the next ';'-field of data (see the .cpp).
QString MessageText(int number, const QString &data = QString());
// Adds or replaces texts (tests, built-in defaults).
void SetMessageText(int number, const QString &text);
void ClearMessageTexts();

// Writes the delivered message-text files into the work folder where they are missing
// (a file with another case of its name counts as present).
void EnsureMessageTextFiles();
