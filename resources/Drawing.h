// How a picture is drawn from its SVG: the one rule for the pictures drawn
// while a program runs and for those the build draws ahead, and the form in
// which a picture drawn ahead is kept.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QSvgRenderer;

// `renderer`'s picture stretched over `size` pixels, on transparency, in
// premultiplied ARGB.
QImage DrawPicture(QSvgRenderer& renderer, QSize size);

// A picture drawn ahead is kept as its very pixels: the width and the height
// as 32-bit little-endian numbers, then the rows, each pixel a premultiplied
// 0xAARRGGBB in the byte order of the machine the programs are built for
// (QImage's ARGB32_Premultiplied, in which DrawPicture draws).
QByteArray KeptPixels(const QImage& picture);
// The picture of kept pixels, sharing their bytes; a null image when the
// bytes are no such picture.
QImage PictureOfKeptPixels(const QByteArray& kept);
