#pragma once
// The user-interface language chosen in the settings: item 1 German, item 2 English. The choice
// takes effect at the next start.

#include <QString>

class tOb_MemIniFile;

// "German" (1), "English" (2), empty for any other item.
QString LanguageWord(int item);
// Writes [DEFAULT] Language, RESOURESTRINGS (word + ".RS") and [FASTREPORT] ResourceFile
// (word + ".frc"), and copies ProgramName + "_" + word + ".ASC" (from the work folder, else the
// program folder) over the work folder's message-text file ProgramName + ".ASC". Returns false,
// changing nothing, for an item without a language word.
bool ApplyLanguage(tOb_MemIniFile &ini, int item);
