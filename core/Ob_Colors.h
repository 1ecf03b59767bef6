#pragma once
// Colour names of the firm's settings and commands ("clYellow", "clBtnFace", or a number
// written as $00BBGGRR / decimal, blue in the high byte).

#include <QtGlobal>
#include <QString>
#include <optional>

// 0xAARRGGBB, the layout of QRgb (the core does not depend on Qt Gui).
using TRgb = quint32;
std::optional<TRgb> ParseColorName(const QString &name);
