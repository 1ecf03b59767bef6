#pragma once
// Data links run from a record editing frame: the field left with a value (or F3) looks its value
// up through the frame's links, the chosen record's fields land in the record being edited, and
// the link's next field gets the focus. Installed once at program start (and by tests) with
// InstallDataLinkLookup; without it the frames run no links.

#include <QString>

class IDBControl;
class TMaskEditBaseFrame;

// Key code of F3 as configured command lines and callers pass it.
inline constexpr int kDataLinkKeyF3 = 114;

// 0 none, 1 a record was taken, 2 the list was only shown. key: Qt::Key_F3 or 114 for F3.
int FrameDataLinkLookup(TMaskEditBaseFrame &frame, IDBControl *control, const QString &value, int key);

// Makes every record editing frame run its data links through FrameDataLinkLookup.
void InstallDataLinkLookup();
