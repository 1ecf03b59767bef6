/*
 * Walks a widget tree depth-first and translates the visible captions of buttons, labels, group
 * boxes, menus and each widget's actions through TranslateCaption under one section. When the walk
 * enters a TObBaseFrame, the section becomes that frame's object name for everything below it. A
 * frame is entered only while takeTranslateOnFirstShow still hands out its flag, so a later call
 * skips an already translated frame together with its whole subtree. Tables are raised to the
 * configured minimum font size on the way, and text edits, calendars, lists, combo boxes and
 * splitters end the descent at themselves.
 */
#include "core/ui/Ob_CaptionTranslator.h"

#include "core/Ob_Captions.h"
#include "core/Ob_CoreSettings.h"
#include "core/ui/Ob_BaseFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>

namespace {

void translateAction(QAction *action, const QString &section)
{
    // Separators carry no caption, and an empty text is left as it is.
    if (action->isSeparator() || action->text().isEmpty())
        return;
    action->setText(TranslateCaption(section, action->text(), action->text()));
}

// Grids stay readable whatever font they were given.
void applyMinimumFontSize(QTableView *table)
{
    // Example: with globalFontSize 10, an 8 pt table is set to 10 pt and a 12 pt table keeps its
    // font.
    const int minimum = CoreSettings().globalFontSize;
    if (QFontInfo(table->font()).pointSizeF() >= minimum)
        return;
    QFont font = table->font();
    font.setPointSize(minimum);
    table->setFont(font);
}

// The section is taken by value, so a frame can replace it for its own subtree without changing it
// for its siblings.
void translate(QWidget *widget, QString section)
{
    if (auto *frame = qobject_cast<TObBaseFrame *>(widget)) {
        if (!frame->takeTranslateOnFirstShow())
            return; // translated before
        section = frame->objectName();
    }
    if (auto *table = qobject_cast<QTableView *>(widget))
        applyMinimumFontSize(table);
    // These widgets return before the action and child loops, so nothing inside them is
    // translated.
    if (qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
        || qobject_cast<QCalendarWidget *>(widget) || qobject_cast<QListView *>(widget)
        || qobject_cast<QComboBox *>(widget) || qobject_cast<QSplitter *>(widget))
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (!button->text().isEmpty())
            button->setText(TranslateCaption(section, button->text(), button->text()));
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (!label->text().isEmpty() && label->textFormat() != Qt::RichText)
            label->setText(TranslateCaption(section, label->text(), label->text()));
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        if (!group->title().isEmpty())
            group->setTitle(TranslateCaption(section, group->title(), group->title()));
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        // Unlike the other branches, a menu title is passed on even when it is empty.
        menu->setTitle(TranslateCaption(section, menu->title(), menu->title()));
    }
    for (QAction *action : widget->actions())
        translateAction(action, section);
    // Only direct children are listed and each recurses itself, so every widget is visited once
    // and gets the section of its nearest enclosing frame.
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        translate(child, section);
}

} // namespace

// The root is not checked as a frame or table and its own caption is not translated; only its
// actions and its children are.
void TranslateWidgetCaptions(QWidget *root, const QString &section)
{
    for (QAction *action : root->actions())
        translateAction(action, section);
    for (QWidget *child : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        translate(child, section);
}
