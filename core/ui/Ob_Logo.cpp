/*
 * Draws the program picture at any pixel size: a rounded square with a vertical green gradient, a
 * cream leaf built from two cubic curves, and a vein line. Every coordinate is a fraction of the
 * size, so all sizes show the same shape, and the icon bundles several sizes of it.
 */
#include "core/ui/Ob_Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap OrvoLogoPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient background(0, 0, 0, s);
    background.setColorAt(0, QColor(0x7c, 0xa8, 0x3a));
    background.setColorAt(1, QColor(0x3d, 0x6b, 0x1f));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    // Corner radius is 18 % of the side, e.g. 18 px for a 100 px picture.
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // A tea leaf with its middle vein.
    QPainterPath leaf;
    leaf.moveTo(s * 0.22, s * 0.78);
    leaf.cubicTo(s * 0.20, s * 0.35, s * 0.50, s * 0.18, s * 0.80, s * 0.20);
    leaf.cubicTo(s * 0.82, s * 0.52, s * 0.58, s * 0.80, s * 0.22, s * 0.78);
    p.setBrush(QColor(0xf4, 0xef, 0xe2));
    p.drawPath(leaf);
    // Pen width scales with the size (3.5 %, so 3.5 px at 100 px); the round cap softens the
    // vein's ends.
    p.setPen(QPen(QColor(0x5a, 0x86, 0x2c), s * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.25, s * 0.75), QPointF(s * 0.72, s * 0.28));
    return pixmap;
}

QIcon OrvoLogoIcon()
{
    QIcon icon;
    // Several sizes let QIcon pick the closest pixmap for title bars, task bars and dialogs
    // instead of scaling one.
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(OrvoLogoPixmap(size));
    return icon;
}
