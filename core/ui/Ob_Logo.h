#pragma once
// The program's picture (window icon, start-up window), drawn so no image file is needed.

#include <QIcon>
#include <QPixmap>

QPixmap OrvoLogoPixmap(int size);
QIcon OrvoLogoIcon();
