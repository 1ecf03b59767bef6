#pragma once
// The pop-up pick list shared by all windows.

#include <QColor>
#include <QStringList>

class QWidget;

// With an anchor: a borderless list below the control (above it when it would leave the main
// window). Without: a tool window centred on the main window with the caption; OK/Cancel only
// when showButtons. Enter or a double click accepts, Esc aborts, Delete removes the selected
// entry. On acceptance items becomes the list's content and the chosen index is returned;
// otherwise -1. Nothing is shown for an empty list.
int PickFromList(QWidget *anchor, QStringList &items, int selectedIndex, bool showButtons = false,
                 const QString &caption = QString(), const QColor &color = QColor());
// The items as a comma list; returns the chosen text without the characters in removeChars.
QString PickFromCommaList(QWidget *anchor, const QString &commaList, int selectedIndex,
                          const QString &removeChars = QString(), const QString &caption = QString());

// Tests answer the pick list without a window: the answer receives the items (which it may
// change, as the user's Delete would) and returns the chosen index or -1.
using TPickListAnswer = int (*)(QStringList &items, int selectedIndex);
void SetPickListAnswer(TPickListAnswer answer);
