/*
 * Draws an SVG picture onto a transparent premultiplied ARGB image, and turns such an image into
 * the kept bytes, an 8-byte size header and then the raw rows, and those bytes back into an image
 * that reads them in place.
 */
#include "resources/Drawing.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdint>

namespace {

constexpr qsizetype kHeaderSize = 8;  // width, height
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

}  // namespace

QImage DrawPicture(QSvgRenderer& renderer, QSize size) {
    QImage image(size, kFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray KeptPixels(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(kFormat);
    QByteArray bytes(kHeaderSize, '\0');
    qToLittleEndian<quint32>(pixels.width(), bytes.data());
    qToLittleEndian<quint32>(pixels.height(), bytes.data() + 4);
    // Each row adds width * 4 bytes, so the rows lie back to back with no padding between them.
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    return bytes;
}

QImage PictureOfKeptPixels(const QByteArray& kept) {
    if (kept.size() < kHeaderSize)
        return {};
    const auto* header = reinterpret_cast<const uchar*>(kept.constData());
    const quint32 width = qFromLittleEndian<quint32>(header);
    const quint32 height = qFromLittleEndian<quint32>(header + 4);
    // A 16 by 16 picture must be exactly 8 + 16 * 16 * 4 = 1032 bytes. A size of zero or a wrong
    // length gives a null image.
    if (width == 0 || height == 0 || width > 0x4000 || height > 0x4000 ||
        kept.size() != kHeaderSize + qsizetype(width) * height * 4)
        return {};
    // The image holds on to the bytes, in storage of its own where they lie
    // unaligned for its pixels (as bytes compiled in may).
    auto* held = new QByteArray(kept);
    // Detaching moves the bytes into a fresh allocation of the copy's own, so the pixels start
    // aligned.
    if (reinterpret_cast<std::uintptr_t>(held->constData() + kHeaderSize) % alignof(quint32))
        held->detach();
    // The image reads the held copy without copying it. The cleanup function deletes that copy
    // when the image's last share goes.
    return QImage(
        reinterpret_cast<const uchar*>(held->constData()) + kHeaderSize, int(width), int(height),
        qsizetype(width) * 4, kFormat, [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
        held);
}
