#pragma once
// The rows a person selected in a window (the marked rows of a grid), as the modules that book
// or print them see it: the window hands its object reference on in a command, the receiver
// finds this interface on the object.

#include "platform/dataset/DataSet.h"

#include <QList>

class IRowSelection
{
public:
    virtual ~IRowSelection() = default;
    // The data set the rows belong to.
    virtual orvo::db::DataSet *SelectionDataSet() const = 0;
    // Bookmarks of the selected rows, in the order they were selected; may have gone invalid.
    virtual QList<orvo::db::Bookmark> SelectedRows() const = 0;
};
