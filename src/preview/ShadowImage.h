#pragma once

#include <QImage>

// Soft shadows: the alpha of an image blurred (three box passes, close to a Gaussian) and painted in one colour.
class ShadowImage
{
public:
    // The shadow of source for a blur of the given radius in pixels (a Gaussian of deviation radius / 2), in
    // black with the blurred alpha. The result is larger than source by margin(radius) on every side.
    static QImage make(const QImage& source, double radius);
    static int margin(double radius);
    // The alpha of source averaged over the area each pixel of a smaller size covers (a box filter, as a smooth
    // downscale), rounded to a level. Sizes larger than source's are taken as source's.
    static QImage alphaMask(const QImage& source, const QSize& size);
};
