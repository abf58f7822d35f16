// Renders an SVG file to square PNG files: render_icon in.svg out.png size [out.png size...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // Arguments are the input then out/size pairs, so argc is even and at least 4: one pair gives
    // 4, two give 6.
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s in.svg out.png size [out.png size...]\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG file\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        // A size that is not a number reads as 0, which the check after painting reports as a
        // write failure.
        const int size = QString::fromLatin1(argv[i + 1]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialized; without this, areas the SVG leaves bare would
        // hold arbitrary bytes.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the SVG is scaled to fill the whole square image.
        renderer.render(&painter);
        painter.end();
        if (size <= 0 || !image.save(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "%s: cannot write\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
