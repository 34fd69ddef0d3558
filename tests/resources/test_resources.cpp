// Every picture the programs ask for is compiled in, at the size the windows
// lay it out for, and is not blank.
#include "resources/Bitmaps.h"
#include "resources/Drawing.h"

#include <QIcon>
#include <QImage>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <string>

namespace {

// Each entry names a picture the programs ask for and the size in pixels their windows lay it out
// at; both tests below walk the whole table.
struct Picture {
    const char* name;
    int width;
    int height;
};

// A table aligned by hand.
// clang-format off
constexpr Picture kPictures[] = {
    {"SPLASH", 373, 280},       {"SIDEBAR", 75, 374},        {"HIJRICAL", 37, 37},
    {"ENGLISHCAL", 37, 37},     {"TODOLIST", 37, 37},        {"CONTACTS", 37, 37},
    {"EXIT", 20, 20},           {"EXIT_DISABLED", 20, 20},   {"PRINT", 20, 20},
    {"PRINT_DISABLED", 20, 20}, {"SALAAT", 20, 20},          {"SALAAT_DISABLED", 20, 20},
    {"QIBLA", 20, 20},          {"QIBLA_DISABLED", 20, 20},  {"LOCATION", 20, 20},
    {"LOCATION_DISABLED", 20, 20}, {"WALLPAPER", 20, 20},    {"WALLPAPER_DISABLED", 20, 20},
    {"ABOUT", 65, 57},          {"MIRAVEL_ICON", 64, 64},    {"VIDUR_ICON", 64, 64},
    {"PREV_MONTH", 16, 16},     {"NEXT_MONTH", 16, 16},      {"PREV_MONTH_DISABLED", 16, 16},
    {"NEXT_MONTH_DISABLED", 16, 16}, {"PREV_SMALL", 10, 10}, {"NEXT_SMALL", 10, 10},
    {"PREV_SMALL_DISABLED", 10, 10}, {"NEXT_SMALL_DISABLED", 10, 10},
    {"CALENDAR_BUTTON", 16, 16}, {"CHECK", 16, 16},          {"LATE", 16, 16},
    {"MOHARRAM", 200, 60},      {"SAFAR", 200, 60},          {"RABI_AWWAL", 200, 60},
    {"RABI_AAKHAR", 200, 60},   {"JAMADI_AWWAL", 200, 60},   {"JAMADI_AAKHAR", 200, 60},
    {"RAJJAB", 200, 60},        {"SHAABAN", 200, 60},        {"RAMADAN", 200, 60},
    {"SHAWWAAL", 200, 60},      {"ZILQAAD", 200, 60},        {"ZILHAJ", 200, 60},
    {"ONLYDATE", 186, 146},     {"ONLYSMAL", 186, 146},      {"ONLYTIME", 186, 146},
    {"NOEVENTS", 186, 146},     {"ONLYEVNT", 186, 146},      {"NOBRTTIM", 186, 146},
    {"NOSMLBRT", 186, 146},     {"NOBIRTH", 186, 146},       {"NOTS", 186, 146},
    {"NOTIMES", 186, 146},      {"NOSMALL", 186, 146},       {"PRINTALL", 186, 146},
    {"PRINTWIZARD", 120, 200},
};
// clang-format on

bool HasInk(const QPixmap& pixmap) {
    // Converting to ARGB32 gives every pixel an alpha value, so a picture counts as blank only
    // when each of its pixels is fully transparent.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    // Reached only if no pixel has any alpha, which is also the case for an image with no pixels
    // at all.
    return false;
}

TEST(Resources, EveryPictureLoadsAtItsSize) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QPixmap pixmap = LoadBitmap(QString::fromLatin1(picture.name));
        // An ASSERT inside the loop ends the whole test at the first missing picture, since the
        // size and ink checks of a null pixmap would tell nothing.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(picture.width, picture.height));
        EXPECT_TRUE(HasInk(pixmap));
        EXPECT_FALSE(LoadIcon(QString::fromLatin1(picture.name)).isNull());
    }
    // A size given to LoadBitmap wins over the table's: SIDEBAR, laid out at 75 by 374, comes back
    // at 10 by 40 when asked for that.
    EXPECT_EQ(LoadBitmap(QStringLiteral("SIDEBAR"), QSize(10, 40)).size(), QSize(10, 40));
    EXPECT_TRUE(LoadBitmap(QStringLiteral("NO_SUCH_PICTURE")).isNull());
    // Names are matched with their case: "hijrical" must find nothing although HIJRICAL loads.
    EXPECT_TRUE(LoadBitmap(QStringLiteral("hijrical")).isNull());
    EXPECT_TRUE(LoadIcon(QStringLiteral("NO_SUCH_PICTURE")).isNull());
}

// Both sides of a comparison go through this, so == compares pixel values in one format, not
// whatever format each pixmap happened to hold.
QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An icon shows its picture at the size asked for, its "_DISABLED" picture
// when disabled or else the picture greyed as Qt greys it, whenever it is
// first drawn.
TEST(Resources, AnIconShowsItsPicturesAtEverySizeAndState) {
    const struct {
        const char* icon;
        int side;
        QIcon::Mode mode;
        const char* picture;  // drawn at `side`
        // True where the icon has no "_DISABLED" picture and the expected pixels are the picture
        // greyed by Qt's own Disabled mode.
        bool greyed;
    } cases[] = {{"EXIT", 20, QIcon::Normal, "EXIT", false},
                 {"EXIT", 20, QIcon::Disabled, "EXIT_DISABLED", false},
                 {"MIRAVEL_ICON", 64, QIcon::Normal, "MIRAVEL_ICON", false},
                 {"MIRAVEL_ICON", 16, QIcon::Normal, "MIRAVEL_ICON", false},
                 {"MIRAVEL_ICON", 32, QIcon::Normal, "MIRAVEL_ICON", false},
                 {"CALENDAR_BUTTON", 16, QIcon::Disabled, "CALENDAR_BUTTON", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.side) +
                     (c.mode == QIcon::Disabled ? " disabled" : ""));
        const QIcon icon = LoadIcon(QString::fromLatin1(c.icon));
        const QSize size(c.side, c.side);
        const QPixmap picture = LoadBitmap(QString::fromLatin1(c.picture), size);
        // An icon holding the plain picture alone, so its Disabled pixmap is exactly the grey that
        // Qt makes; CALENDAR_BUTTON's shown disabled pixels must match it.
        QIcon expected;
        expected.addPixmap(picture);
        const QPixmap shown = icon.pixmap(size, c.mode);
        EXPECT_EQ(shown.size(), size);
        EXPECT_TRUE(Pixels(shown) ==
                    Pixels(c.greyed ? expected.pixmap(size, QIcon::Disabled) : picture));
    }
    // The icon must hold a pixmap at each of these sides: 64 is MIRAVEL_ICON's size in the table,
    // the others are the small sides drawn ahead for it.
    const QList<QSize> sizes = LoadIcon(QStringLiteral("MIRAVEL_ICON")).availableSizes();
    for (int side : {16, 22, 24, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

// The build draws every picture ahead: each is taken at its own size (and
// the programs' icons at the small sides too) with the very pixels that
// drawing its SVG now gives.
TEST(Resources, APictureDrawnAheadHasThePixelsOfItsDrawing) {
    for (const Picture& picture : kPictures) {
        const QString name = QString::fromLatin1(picture.name);
        std::vector<QSize> sizes = {QSize(picture.width, picture.height)};
        // Only the programs' icons, the names ending in "_ICON", get the extra sides 16 to 48;
        // their 64 is already the table size.
        if (name.endsWith(QStringLiteral("_ICON")))
            for (int side : {16, 22, 24, 32, 48})
                sizes.emplace_back(side, side);
        // The SVG is read from the compiled-in resources under the picture's own name, so a
        // changed drawing that was not drawn ahead again makes this test fail.
        QSvgRenderer svg(QStringLiteral(":/bitmaps/") + name + QStringLiteral(".svg"));
        for (const QSize size : sizes) {
            SCOPED_TRACE(std::string(picture.name) + " " + std::to_string(size.width()));
            // The pixels LoadBitmap gives at each size must equal, one for one, what DrawPicture
            // renders from the SVG at that size now.
            EXPECT_TRUE(Pixels(LoadBitmap(name, size)) == DrawPicture(svg, size));
        }
    }
}

}  // namespace
