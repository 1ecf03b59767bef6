#pragma once
// The station's temporary folder of the database module.

#include <QString>

// [DATABASEENGINE] TEMPFOLDER + '/' + TEMPPATH + '/': "<STATION>" in the path becomes the
// station number, "<LOCALTEMP>" in the folder "./Temp" and "<REMOTETEMP>" the system's
// temporary folder (all without regard to case); a path of ".\\" stands for "Station_<Station>".
// Relative results are relative to workDir; '\\' counts as '/'.
QString ExpandTempPath(const QString &tempPath, const QString &tempFolder, int station, const QString &remoteTemp,
                       const QString &workDir);

// The system's temporary folder; the home folder when there is none.
QString RemoteTempFolder();

// Creates "./Temp/" and the path with its parents; the work folder when that fails.
QString CreateTempPath(const QString &path, const QString &workDir);
