// Readability measured on rendered pixels: the WCAG contrast ratio of a
// text against its background, a common dark desktop palette to render
// under, and the measure of every text of a form on a dark desktop against
// the light one the forms were designed on.
#pragma once

#include "platform/widgets/FormResource.h"
#include "tests/support/FormTexts.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The dark palette that desktops commonly give the Fusion style.
inline QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(127, 127, 127));
    return p;
}

// A desktop under Qt's Fusion style and the palette given, while it lives.
// Forms are made after it.
class DesktopScope {
public:
    explicit DesktopScope(const QPalette& palette)
        : style_(QApplication::style()->name()), palette_(QApplication::palette()) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(palette);
    }
    ~DesktopScope() {
        QApplication::setPalette(palette_);
        QApplication::setStyle(QStyleFactory::create(style_));
    }
    DesktopScope(const DesktopScope&) = delete;
    DesktopScope& operator=(const DesktopScope&) = delete;

private:
    QString style_;
    QPalette palette_;
};

// The desktop of a user with a dark theme.
class DarkDesktop : public DesktopScope {
public:
    DarkDesktop() : DesktopScope(DarkPalette()) {}
};

// The light desktop the forms were designed on.
class LightDesktop : public DesktopScope {
public:
    LightDesktop() : DesktopScope(DesignedPalette()) {}
};

// WCAG relative luminance and contrast ratio.
inline double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text drawn in `ink` inside `area` of the image: the
// text's own pixels (those nearest its colour) against the area's
// background (its most common colour).
inline double TextContrast(const QImage& image, const QRect& area, const QColor& ink) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const auto distance = [&](QRgb p) {
        return std::abs(qRed(p) - ink.red()) + std::abs(qGreen(p) - ink.green()) +
               std::abs(qBlue(p) - ink.blue());
    };
    QRgb text = background;
    for (const auto& [pixel, count] : counts)
        if (pixel != background && (text == background || distance(pixel) < distance(text)))
            text = pixel;
    return Contrast(QColor(text), QColor(background));
}

// The strongest contrast inside `area` of the image: the pixel that differs
// most from the area's background (its most common colour). The area holds
// one text and nothing else, so that pixel is the text's ink.
inline double StrongestContrast(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 1;
    const QColor background(
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first);
    double strongest = 1;
    for (const auto& [pixel, count] : counts)
        strongest = std::max(strongest, Contrast(QColor(pixel), background));
    return strongest;
}

struct MeasuredText {
    std::string name;
    double contrast = 1;
};

// The contrast of every text the form shows (ShownTexts) and of the texts
// given besides (the form's own drawing), rendered as the form stands. No
// control has the focus, so that no focus mark stands beside a text.
inline std::vector<MeasuredText> MeasureTexts(QWidget* form,
                                              const std::vector<ShownText>& drawn = {}) {
    if (QWidget* focused = form->focusWidget())
        focused->clearFocus();
    std::vector<ShownText> texts = ShownTexts(form);
    texts.insert(texts.end(), drawn.begin(), drawn.end());
    const QImage image = form->grab().toImage();
    // The image has the screen's pixels; the areas are in the form's units.
    const qreal scale = image.devicePixelRatio();
    std::vector<MeasuredText> measured;
    for (const ShownText& t : texts) {
        const QRect pixels =
            QRectF(QPointF(t.area.topLeft()) * scale, QSizeF(t.area.size()) * scale).toRect();
        measured.push_back({t.name, StrongestContrast(image, pixels & image.rect())});
    }
    return measured;
}

// The pass mark of a text on a dark desktop: 4.5:1, or the contrast the
// colours chosen for it have on the light desktop where that is lower (red
// on white 4.0, grey on the button face 3.5, grey on silver 2.2); a tenth
// less for the antialiased edges of small letters.
inline double PassMark(double onTheLightDesktop) {
    return 0.9 * std::min(4.5, onTheLightDesktop);
}

// Runs `measure` (which makes a form, brings it into the state to look at
// and returns MeasureTexts of it) on the light desktop and on a dark one,
// and expects every text to read on the dark one.
inline void
ExpectReadableOnADarkDesktop(const std::function<std::vector<MeasuredText>()>& measure) {
    std::vector<MeasuredText> light, dark;
    {
        const LightDesktop desktop;
        light = measure();
    }
    {
        const DarkDesktop desktop;
        dark = measure();
    }
    ASSERT_EQ(light.size(), dark.size());
    EXPECT_FALSE(dark.empty());
    for (std::size_t i = 0; i < dark.size(); ++i) {
        ASSERT_EQ(light[i].name, dark[i].name);
        EXPECT_GE(dark[i].contrast, PassMark(light[i].contrast))
            << dark[i].name << ": " << light[i].contrast << " on the light desktop";
    }
}
