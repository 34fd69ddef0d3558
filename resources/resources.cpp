#include "resources/Bitmaps.h"

#include "resources/Drawing.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>

#include <memory>
#include <optional>
#include <utility>

namespace {

QString PathOf(const QString& name) {
    return QStringLiteral(":/bitmaps/") + name + QStringLiteral(".svg");
}

QImage KeptPicture(const QString& path) {
    const QResource kept(path);
    return kept.isValid() ? PictureOfKeptPixels(kept.uncompressedData()) : QImage();
}

// The picture as the build drew it ahead at `size` (at its own size when
// `size` is empty), or a null image: each picture at its own size, the
// programs' icons also at the sides of a window title or a notification area.
QImage DrawnAhead(const QString& name, QSize size) {
    const QString kept = QStringLiteral(":/drawn/") + name;
    if (!size.isEmpty() && size.width() == size.height()) {
        const QImage side = KeptPicture(kept + QStringLiteral("@%1.pixels").arg(size.width()));
        if (!side.isNull())
            return side;
    }
    const QImage own = KeptPicture(kept + QStringLiteral(".pixels"));
    return size.isEmpty() || own.size() == size ? own : QImage();
}

// Every picture read once, for as long as the application runs; a name
// without a picture is remembered as none.
class Pictures : public QObject {
public:
    static QSvgRenderer* Find(const QString& name) {
        static Pictures* pictures = nullptr;
        if (!pictures) {
            pictures = new Pictures;
            connect(pictures, &QObject::destroyed, [] { pictures = nullptr; });
        }
        return pictures->Read(name);
    }

private:
    Pictures() : QObject(QCoreApplication::instance()) {}

    QSvgRenderer* Read(const QString& name) {
        auto it = read_.find(name);
        if (it == read_.end()) {
            QSvgRenderer* renderer = nullptr;
            if (!name.isEmpty() && QFile::exists(PathOf(name))) {
                renderer = new QSvgRenderer(PathOf(name), this);
                if (!renderer->isValid()) {
                    delete renderer;
                    renderer = nullptr;
                }
            }
            it = read_.insert(name, renderer);
        }
        return it.value();
    }

    QHash<QString, QSvgRenderer*> read_;
};

// The icon's pixmaps, all drawn at once.
QIcon DrawIcon(const QString& name) {
    const QPixmap normal = LoadBitmap(name);
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    if (normal.width() == normal.height() && normal.width() > 32) {
        for (int side : {ICON_SIDES})
            icon.addPixmap(LoadBitmap(name, QSize(side, side)), QIcon::Normal);
    }
    const QPixmap disabled = LoadBitmap(name + QStringLiteral("_DISABLED"));
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

// An icon whose pixmaps are drawn when it is first drawn or asked about:
// most icons belong to forms that may never show.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(QString name) : name_(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("miravel-picture"); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!icon_)
            icon_ = DrawIcon(name_);
        return *icon_;
    }

    QString name_;
    std::optional<QIcon> icon_;
};

}  // namespace

QPixmap LoadBitmap(const QString& name, QSize size) {
    // A picture drawn ahead is taken as drawn, neither parsed nor drawn again.
    if (const QImage drawn = DrawnAhead(name, size); !drawn.isNull())
        return QPixmap::fromImage(drawn);
    QSvgRenderer* renderer = Pictures::Find(name);
    if (!renderer)
        return {};
    if (size.isEmpty())
        size = renderer->defaultSize();
    // Drawn pictures are kept while there is room, so that a picture asked
    // for again (a month's, a button's) is not drawn again.
    const QString key =
        QStringLiteral("picture:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(DrawPicture(*renderer, size));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon LoadIcon(const QString& name) {
    // The picture is read when the icon is first drawn.
    if (name.isEmpty() || !QFile::exists(PathOf(name)))
        return {};
    return QIcon(new PictureIconEngine(name));
}
