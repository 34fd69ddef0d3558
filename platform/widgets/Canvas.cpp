/*
 * Turns the canvas's font, brush and pen into QPainter state and draws with it. Each primitive
 * saves the painter, sets what it needs, draws and restores, so the caller's painter comes back as
 * it was and the canvas fields carry the only state from call to call. Colours resolve against the
 * palette taken at construction. FromQFont gives Arial and Times New Roman back their own names,
 * while MS Sans Serif and an empty name come back as Arial.
 */
#include "platform/widgets/Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstdlib>

QString ResolveFontFamily(const AnsiString& name) {
    // The forms' widths were made for "MS Sans Serif"; the desktop's sans
    // serif (often DejaVu Sans) is 10-15 % wider and would cut their
    // captions, so it gets Arial's metrics as well.
    if (name == "Arial" || name == "MS Sans Serif" || name.empty())
        return QStringLiteral("Liberation Sans");
    if (name == "Times New Roman")
        return QStringLiteral("Liberation Serif");
    return ToQString(name);
}

QFont ToQFont(const TFont& f) {
    QFont font(ResolveFontFamily(f.Name));
    // A negative Height is the characters' height, so its magnitude is the pixel size, e.g. -11
    // gives 11; a zero Height gives 1 rather than a pixel size Qt would reject.
    font.setPixelSize(std::max(1, std::abs(f.Height)));
    font.setBold(f.Style & fsBold);
    font.setItalic(f.Style & fsItalic);
    font.setUnderline(f.Style & fsUnderline);
    font.setStrikeOut(f.Style & fsStrikeOut);
    return font;
}

TFont FromQFont(const QFont& font, TColor color) {
    TFont f;
    QString family = font.family();
    if (family == u"Liberation Sans")
        f.Name = "Arial";
    else if (family == u"Liberation Serif")
        f.Name = "Times New Roman";
    else
        f.Name = FromQString(family);
    // A font sized in points has no pixel size, so points are taken at 96 per inch, e.g. 9 points
    // gives 12 and Height -12.
    f.Height = -(font.pixelSize() > 0 ? font.pixelSize()
                                      : static_cast<int>(std::lround(font.pointSizeF() * 96 / 72)));
    f.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
              (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
    f.Color = color;
    return f;
}

void TCanvas::SetFontSize(int points) {
    // For example, 8 points on screen is 8 x 96 / 72 = 10.67, rounded to 11, so Height -11; on a
    // page of 1000 units per inch it is -111.
    Font.Height = -static_cast<int>(std::lround(points * static_cast<double>(PixelsPerInch) / 72));
}

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    // A widget's own palette when painting on one; a pixmap or printer falls back to the
    // application's.
    palette_ = widget ? widget->palette() : QGuiApplication::palette();
}

QColor QPainterCanvas::Color(TColor color) const {
    return ToQColor(color, palette_);
}

void QPainterCanvas::ApplyPen() {
    if (Pen.Style == psClear) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(Color(Pen.Color));
    // Qt's width 0 is a one-pixel pen at any scale, so every width of 1 or less (0 and negatives
    // too) becomes it; a width of 3 stays 3.
    pen.setWidth(std::max(Pen.Width, 1) == 1 ? 0 : Pen.Width);
    // psClear returned above, so every style but psDot is solid.
    pen.setStyle(Pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
}

void QPainterCanvas::FillRect(const TRect& r) {
    // Empty or inverted rectangles draw nothing.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    painter_.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), Color(Brush.Color));
}

void QPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    // The fill goes first, so the outline lies over its edge pixels.
    if (Brush.Style == bsSolid)
        FillRect({left, top, right, bottom});
    if (Pen.Style == psClear)
        return;
    painter_.save();
    ApplyPen();
    painter_.setBrush(Qt::NoBrush);
    // The outline lies on the rectangle's outermost pixels.
    painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    painter_.restore();
}

void QPainterCanvas::LineTo(int x, int y) {
    painter_.save();
    ApplyPen();
    painter_.drawLine(QPoint(penX_, penY_), QPoint(x, y));
    painter_.restore();
    penX_ = x;
    penY_ = y;
}

void QPainterCanvas::TextOut(int x, int y, const AnsiString& text) {
    painter_.save();
    QFont font = ToQFont(Font);
    painter_.setFont(font);
    // Metrics for the painter's device, so widths follow the surface's resolution, such as a
    // printer's.
    QFontMetrics metrics(font, painter_.device());
    const QString t = ToQString(text);
    if (Brush.Style == bsSolid)
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(t), metrics.height()),
                          Color(Brush.Color));
    painter_.setPen(Color(Font.Color));
    // drawText takes the baseline, so adding the ascent puts the text's top at y.
    painter_.drawText(QPoint(x, y + metrics.ascent()), t);
    painter_.restore();
}

void QPainterCanvas::TextRect(const TRect& clip, int x, int y, const AnsiString& text) {
    // Only the characters that lie wholly across the rectangle are drawn: a
    // clip alone would hide the rest on the sheet but leave them in a PDF's
    // text, past the box and the page's edge.
    const QFontMetrics metrics(ToQFont(Font), painter_.device());
    const QString t = ToQString(text);
    // Each character's edges come from the advance of the text before it. With x 10 and a clip
    // from 20 to 50, a character over 15 to 22 is skipped and one over 22 to 30 kept; first, end
    // and start mark the run that fits.
    qsizetype first = -1, end = 0;
    int start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const int left = x + metrics.horizontalAdvance(t.left(i));
        const int right = x + metrics.horizontalAdvance(t.left(i + 1));
        if (left < clip.Left || right > clip.Right)
            continue;
        if (first < 0) {
            first = i;
            start = left;
        }
        end = i + 1;
    }
    // No character lies wholly inside: nothing is drawn.
    if (first < 0)
        return;
    painter_.save();
    // IntersectClip keeps any clip the caller already set and narrows it further.
    painter_.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()),
                         Qt::IntersectClip);
    // The kept run starts at its own left edge, so it stands where it would in the whole text.
    TextOut(start, y, FromQString(t.mid(first, end - first)));
    painter_.restore();
}

int QPainterCanvas::TextWidth(const AnsiString& text) {
    return QFontMetrics(ToQFont(Font), painter_.device()).horizontalAdvance(ToQString(text));
}

int QPainterCanvas::TextHeight(const AnsiString& text) {
    (void)text;
    // One line's height, whatever the text.
    return QFontMetrics(ToQFont(Font), painter_.device()).height();
}

void QPainterCanvas::Draw(int x, int y, const QPixmap& picture) {
    painter_.drawPixmap(x, y, picture);
}
