#pragma once
// The topic tree of the settings dialog, kept in [SETUPITEMS] of the main configuration. Each
// line holds a ','-list of items "++Caption(tag\image\selected\state)" (braces work as well):
// every '+' puts the item one level deeper, the tag names the settings page it shows.

#include <QList>
#include <QString>

class tOb_MemIniFile;

struct TSetupItem
{
    int depth = 0;
    QString caption;
    int tag = -1;          // -1: no node; 0: a node without page
    int imageIndex = -1;
    int selectedIndex = -1;
    int stateIndex = -1;   // -1 marks a folder node
    bool isFolder() const { return stateIndex == -1; }
};

// One item; false for an empty one.
bool ParseSetupItem(const QString &text, TSetupItem &item);
// The items of one line value, in order (items with tag -1 included: the tree leaves them out).
QList<TSetupItem> ParseSetupItemLine(const QString &value);
// Every [SETUPITEMS] line in file order, except lines whose text begins with ';' or "//".
QList<TSetupItem> ReadSetupItems(const tOb_MemIniFile &ini);

// Whether the ','-list holds the item, compared without regard to case.
bool LineHasSetupItem(const QString &line, const QString &item);
// [SETUPITEMS] key (created with defaultLine when missing) gets the item appended unless it
// holds it already.
void AddSetupItem(tOb_MemIniFile &ini, const QString &key, const QString &item, const QString &defaultLine);

// The general topics of every installation (ITEM1) and the head of this edition's own (ITEM2).
extern const QString kDefaultSetupItem1;
extern const QString kDefaultSetupItem2;
// ITEM1 becomes the default again unless it begins with it.
void RestoreDefaultSetupItem1(tOb_MemIniFile &ini);
