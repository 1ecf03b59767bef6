#pragma once
// Report files on disk: the extensions of the program (FR3 reports, LF3 labels, DEL for
// deleted ones), names found without regard to case, and the templates that ship with it.

#include "platform/report/ReportTypes.h"

namespace orvo::report {

// The file with its extension replaced (or added), e.g. ForceExtension("Rechnung", "FR3").
QString ForceExtension(const QString &fileName, const QString &extension);
// An existing file whose folder and name match without regard to case, else the name as given.
QString FindFileIgnoringCase(const QString &fileName);
// Renames to the extension DEL; an older file of that name is removed first.
ReportResult MarkReportDeleted(const QString &fileName);

// NEWFORM.FR3, NewLabel.FR3 and GRIDREPORT.FR3.
QStringList TemplateNames();
QByteArray TemplateData(const QString &name);
// Writes the templates the folder does not have yet.
ReportResult InstallTemplates(const QString &folder);

} // namespace orvo::report
