// Draws pictures ahead, when the programs are built: each SVG named on the
// command line, by the rule the programs draw with, into kept pixels
// (Drawing.h) in the output folder: at its own size into "<NAME>.pixels",
// and at each side listed after it into a square "<NAME>@<side>.pixels". A
// program then takes such a picture with nothing to parse, draw or decode.
//
//   draw_ahead <output folder> <picture.svg>[@<side>,<side>...]...
#include "resources/Drawing.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool Keep(const QImage& picture, const QString& path) {
    QSaveFile kept(path);
    const QByteArray bytes = KeptPixels(picture);
    if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        kept.write(bytes) == bytes.size() && kept.commit())
        return true;
    std::fprintf(stderr, "draw_ahead: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts for the pictures' texts, and no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: draw_ahead <output folder> <picture.svg>...\n", stderr);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(u'@');
        QSvgRenderer renderer(parts.front());
        if (!renderer.isValid()) {
            std::fprintf(stderr, "draw_ahead: cannot read %s\n", qPrintable(parts.front()));
            return 1;
        }
        const QString name = output.filePath(QFileInfo(parts.front()).completeBaseName());
        if (!Keep(DrawPicture(renderer, renderer.defaultSize()), name + ".pixels"))
            return 1;
        const QStringList sides = parts.size() > 1 ? parts[1].split(u',') : QStringList();
        for (const QString& side : sides) {
            const int pixels = side.toInt();
            if (pixels <= 0) {
                std::fprintf(stderr, "draw_ahead: no side %s\n", qPrintable(side));
                return 1;
            }
            if (!Keep(DrawPicture(renderer, QSize(pixels, pixels)),
                      name + "@" + QString::number(pixels) + ".pixels"))
                return 1;
        }
    }
    return 0;
}
