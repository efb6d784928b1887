/*
 * Draws or measures text by DrawText flags with Qt. QtFlags turns the flags into Qt alignment and
 * text flags. With an ellipsis, each line that is too wide is cut before layout. The text is then
 * measured in a box of unbounded height, top-left aligned, to give the returned height. With
 * dt::kCalcRect that measure becomes the rectangle; otherwise the text is drawn in the box,
 * clipped unless dt::kNoClip is set.
 */
#include "DrawText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace px {

namespace {

QString ToQ(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Centre wins over right: kCenter | kRight gives AlignHCenter.
int QtFlags(uint32_t flags) {
  int f = 0;
  if (flags & dt::kCenter)
    f |= Qt::AlignHCenter;
  else if (flags & dt::kRight)
    f |= Qt::AlignRight;
  else
    f |= Qt::AlignLeft;
  // Vertical placement applies to a single line only; otherwise the text starts at the top.
  if ((flags & dt::kSingleLine) && (flags & dt::kVCenter))
    f |= Qt::AlignVCenter;
  else if ((flags & dt::kSingleLine) && (flags & dt::kBottom))
    f |= Qt::AlignBottom;
  else
    f |= Qt::AlignTop;
  if (flags & dt::kSingleLine) f |= Qt::TextSingleLine;
  // Wrapping applies only to multi-line text.
  if ((flags & dt::kWordBreak) && !(flags & dt::kSingleLine)) f |= Qt::TextWordWrap;
  if (!(flags & dt::kNoPrefix)) f |= Qt::TextShowMnemonic;
  return f;
}

}  // namespace

int32_t DrawText(QPainter* painter, const QFontMetrics& metrics, std::u16string_view text, gdi::Rect& rect,
                 uint32_t flags) {
  QString s = ToQ(text);
  const int width = std::max(0, rect.right - rect.left);
  const int height = std::max(0, rect.bottom - rect.top);
  const int qf = QtFlags(flags);
  const bool ellipsis = (flags & (dt::kEndEllipsis | dt::kWordEllipsis)) != 0;
  // Measuring skips the ellipsis, so the reported size is that of the full text.
  if (ellipsis && !(flags & dt::kCalcRect)) {
    // The ellipsis cuts each line that does not fit; with prefixes the marks
    // are resolved first so that they take no width.
    if (!(flags & dt::kNoPrefix)) {
      QString plain;
      for (qsizetype i = 0; i < s.size(); ++i) {
        // An '&' followed by a character is dropped and the character kept: "&&" becomes "&" and
        // "&File" becomes "File"; a final lone '&' stays.
        if (s[i] == u'&' && i + 1 < s.size()) ++i;
        plain += s[i];
      }
      // The stripped text replaces the original only when it overflows, so text that fits keeps
      // its underlined mnemonic.
      if (metrics.horizontalAdvance(plain) > width) s = plain;
    }
    // Word-wrapped multi-line text is not cut here.
    if (flags & dt::kSingleLine || !(flags & dt::kWordBreak)) {
      QStringList lines = (flags & dt::kSingleLine) ? QStringList{s} : s.split(u'\n');
      for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width, qf & Qt::TextShowMnemonic);
      s = lines.join(u'\n');
    }
  }
  const QRect box(rect.left, rect.top, (flags & dt::kWordBreak) ? std::max(width, 1) : std::max(width, 0),
                  std::max(height, 0));
  // Measuring: an unlimited height, and an unlimited width unless the text wraps.
  QRect measureBox = box;
  // A height of 1 << 20 pixels acts as no limit for the measurement.
  measureBox.setHeight(1 << 20);
  if (!(flags & dt::kWordBreak) || (flags & dt::kSingleLine)) measureBox.setWidth(1 << 20);
  // Alignment is removed so the measured rectangle starts at the box's top-left; only its width
  // and height are used.
  int measureFlags = (qf & ~(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight)) |
                     Qt::AlignTop | Qt::AlignLeft;
  const QRect used = s.isEmpty() ? QRect(rect.left, rect.top, 0, 0)
                                 : metrics.boundingRect(measureBox, measureFlags, s);
  // Non-empty text reports at least one line's height, even if the measured box is shorter.
  const int32_t textHeight = s.isEmpty() ? 0 : std::max(used.height(), metrics.height());
  if (flags & dt::kCalcRect) {
    rect.right = rect.left + (s.isEmpty() ? 0 : used.width());
    rect.bottom = rect.top + textHeight;
    return textHeight;
  }
  if (painter && !s.isEmpty()) {
    if (flags & dt::kNoClip) {
      // TextDontClip lets the text run outside the box.
      painter->drawText(box, qf | Qt::TextDontClip, s);
    } else {
      // Save and restore keep the narrowed clip from outliving this call.
      painter->save();
      painter->setClipRect(box, Qt::IntersectClip);
      painter->drawText(box, qf, s);
      painter->restore();
    }
  }
  return textHeight;
}

}  // namespace px
