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
    // The part of a shadow with any alpha, and a pixel of clear room around it where the shadow has that: drawn
    // scaled into the matching part of the whole's place, it gives the same pixels as the whole. An empty shadow
    // gives an empty rect.
    static QRect shadedRect(const QImage& shadow);
    // The alpha of source averaged over the area each pixel of a smaller size covers (a box filter, as a smooth
    // downscale), rounded to a level. Sizes larger than source's are taken as source's.
    static QImage alphaMask(const QImage& source, const QSize& size);
};
