#pragma once
// The icon module: image lists shared by all windows for buttons, actions and grid title markers.

#include "core/Ob_BaseDatamodul.h"

#include <QIcon>
#include <QList>

class TICO_Modul : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TICO_Modul(QObject *parent = nullptr);
    ~TICO_Modul() override;

    // Icons of buttons and actions, by index.
    QList<QIcon> ImageList;
    // Markers in grid titles: 0 ascending, 1 descending, 2 filtered.
    QList<QIcon> TitleMarkers;

    QIcon image(int index) const { return ImageList.value(index); }
    static TICO_Modul *Instance();
};
