#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

namespace zabblo {

// The smallest rectangle around a set of rectangles, right and bottom edges
// excluded, as the region's header keeps it.
struct RegionBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RegionBounds&, const RegionBounds&) = default;
};

// What RegionFromBitmap built, with the figures of its walk.
struct BitmapRegion {
    QRegion region;
    int rectangles = 0; // one-row rectangles the walk produced
    int chunks = 0;     // partial regions made and joined, the last one after the walk
    RegionBounds bounds;
};

// At most this many rectangles go into one partial region; the partial regions
// are joined by union.
inline constexpr int kRegionChunk = 2000;

// The region of every pixel of `bitmap` that does not match the key colour. A pixel
// matches when each of its red, green and blue values lies within key .. key +
// tolerance of that channel (the upper bound clamped at 255). The walk goes row by
// row from the top and adds each run of non-matching pixels as a rectangle one row
// high. Colours are Qt's 0xAARRGGBB; alpha is ignored. A null bitmap gives an empty
// region.
BitmapRegion RegionFromBitmap(const QImage& bitmap, QRgb key, QRgb tolerance);

} // namespace zabblo
