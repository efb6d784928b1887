/*
 * Loads a picture file into a px::gdi bitmap, or into a bitmap and a mask for icons.
 * OpenImageHeader reads only the header first, and it falls back to the format the file's name
 * gives, so an image whose header shows too many pixels is refused before decoding. The decoded
 * image is checked again, because an icon's size is unknown until it is read. The pixels are
 * converted to ARGB32 and copied with full alpha into a 32-bit bitmap; for ICO and CUR a mask
 * taken from the alpha channel is built alongside.
 */
#include "QtPictureLoader.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <exception>
#include <vector>

#include "QtAutomation.h"
#include "QtImageSource.h"
#include "gdi/Bitmap.h"

namespace px::ui {

using px::automation::Picture;
using px::automation::PictureRef;

PictureRef QtPictureLoader::Load(std::u16string_view path) {
  // An empty path gives no picture without opening anything.
  if (path.empty()) return nullptr;
  try {
    QSize size;
    const auto reader = OpenImageHeader(ToQString(path), size, true);
    if (!reader) return nullptr;
    // Nothing above the bitmap limit is decoded.
    if (size.isValid() && static_cast<int64_t>(size.width()) * size.height() > px::gdi::Bitmap::kMaxPixels)
      return nullptr;
    // Lower-cased so that the comparisons below match whatever case the reader reports.
    QByteArray format = reader->format().toLower();
    // A reader chosen by the file's name may not name its format.
    if (format.isEmpty()) format = QFileInfo(ToQString(path)).suffix().toLower().toLatin1();
    const bool icon = format == "ico" || format == "cur";
    if (!icon && format != "bmp" && format != "gif" && format != "jpeg" && format != "png") return nullptr;
    QImage image;
    if (!reader->read(&image) || image.isNull()) return nullptr;
    // A reader whose header gave no size (icons) is bounded only by this check after decoding.
    if (static_cast<int64_t>(image.width()) * image.height() > px::gdi::Bitmap::kMaxPixels) return nullptr;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return nullptr;
    const int32_t w = argb.width();
    const int32_t h = argb.height();
    std::vector<uint32_t> bits(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Only icons get a mask, one byte per pixel, with the same indexing as bits.
    std::vector<uint8_t> mask(icon ? bits.size() : 0);
    for (int32_t y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
      for (int32_t x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        // Alpha is forced to 0xFF, so the bitmap is opaque; transparency survives only in an
        // icon's mask.
        bits[i] = row[x] | 0xFF000000u;
        // The mask is 1 where the icon is transparent.
        if (icon) mask[i] = qAlpha(row[x]) < 128 ? 1 : 0;
      }
    }
    px::gdi::HBITMAP bitmap = px::gdi::CreateBitmap(w, h, 1, 32, bits.data());
    if (!bitmap) return nullptr;
    if (!icon) return Picture::FromBitmap(std::move(bitmap));
    px::gdi::HBITMAP m = px::gdi::CreateBitmap(w, h, 1, 1, mask.data());
    if (!m) return nullptr;
    return Picture::FromIcon(std::move(bitmap), std::move(m));
  } catch (const std::exception&) {
    // Memory for a picture within the limit that still cannot be had: no picture.
    return nullptr;
  }
}

}  // namespace px::ui
