// Renders the editor's SVG icon as square PNGs at build time:
//   pictaro15_icon_render <icon.svg> <output folder> <size>...
// writes <output folder>/<size>x<size>/apps/pictaro15.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Renders the SVG named by the first argument onto a transparent, antialiased n×n image for each
// later size argument and saves it as a PNG under the output folder; exit code 2 means bad usage
// or size, 1 an invalid SVG or a file not written.
int main(int argc, char** argv) {
  // Set before QGuiApplication is built, so the run needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: pictaro15_icon_render <icon.svg> <output folder> <size>...\n");
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "pictaro15_icon_render: %s is not a valid SVG\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int n = QString::fromLatin1(argv[i]).toInt();
    // Non-numeric text converts to 0 and stops here, with earlier sizes already written.
    if (n < 1 || n > 1024) return 2;
    const QString folder = QString::fromLocal8Bit(argv[2]) + QString("/%1x%1/apps").arg(n);
    QDir().mkpath(folder);
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, n, n));
    p.end();
    if (!image.save(folder + "/pictaro15.png", "PNG")) {
      std::fprintf(stderr, "pictaro15_icon_render: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
