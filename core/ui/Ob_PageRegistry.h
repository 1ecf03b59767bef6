#pragma once
// Which page frame the main window shows for a page code of its page list ("Lager:40"). Each
// module that brings a page registers its factory at start; a code nobody registered gets no
// page.

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TObBaseFrame;

// Creates the page's frame on parent for the caption of the page list; nullptr when it cannot
// (its table is not open, for example): the page is then left out.
using TPageFactory = std::function<TObBaseFrame *(QWidget *parent, const QString &caption)>;

// A second registration of a code replaces the first.
void RegisterMainPage(int code, TPageFactory factory);
void UnregisterMainPage(int code);
// Empty when nobody registered the code.
TPageFactory MainPageFactory(int code);
QList<int> RegisteredMainPages();
