#pragma once
// Translates the captions of a window's controls, actions and menus.

#include <QString>

class QWidget;

// Walks all child controls; frames already translated are skipped. Memos, calendars, lists,
// combo boxes and splitters keep their texts. Tables get at least [STYLE] GlobalFontSize.
void TranslateWidgetCaptions(QWidget *root, const QString &section);
