#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <ostream>

namespace skin_test {

// A picture drawn from rows of text: '#' is black, any other character white.
QImage PictureFromText(const QStringList& rows);

// Encodes an RGB32 or grayscale picture as a baseline JPEG file with libjpeg.
QByteArray EncodeJpeg(const QImage& picture, int quality = 100);

// Two faces of the given size whose every pixel tells where it came from: the
// normal face has blue 0, the highlighted face blue 255, and red and green carry
// the position, so a copy from the wrong face or place shows.
QImage NormalFace(QSize size);
QImage HighlightedFace(QSize size);

// The first position inside `area` where the two pictures differ, with both
// pixels, as text; empty when they agree there.
QString FirstDifference(const QImage& actual, const QImage& expected, const QRect& area);

} // namespace skin_test

// Lets test failures print texts readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
