/*
 * Turns a bitmap into a QRegion of its non-key pixels. Each row is scanned for runs of
 * non-matching pixels, and each run becomes a one-row rectangle in a RectangleBlock. Whenever the
 * block holds kRegionChunk rectangles, it is flushed as one partial region and united into the
 * result, along with the rectangle count and the overall bounds. A final flush after the walk
 * always runs and always counts as a chunk, even when the block is empty.
 */
#include "ui/region_from_bitmap.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace zabblo {

namespace {

struct ChannelBounds {
    int low;
    int high;
    bool Contains(int value) const { return value >= low && value <= high; }
};

ChannelBounds Bounds(int key, int tolerance) {
    // Tolerance extends only upward: key 250 with tolerance 10 matches 250 through 255.
    return {key, std::min(key + tolerance, 255)};
}

// Rectangles waiting to become the next partial region.
class RectangleBlock {
public:
    void Add(const QRect& rect) {
        rects_.push_back(rect);
        // The INT_MAX and 0 starting values let the first rectangle set every edge. Right and
        // bottom are exclusive.
        bounds_.left = std::min(bounds_.left, rect.left());
        bounds_.top = std::min(bounds_.top, rect.top());
        bounds_.right = std::max(bounds_.right, rect.left() + rect.width());
        bounds_.bottom = std::max(bounds_.bottom, rect.top() + rect.height());
    }

    int Count() const { return int(rects_.size()); }

    // Joins the rectangles to `result` and starts an empty block.
    void FlushInto(BitmapRegion& result) {
        QRegion part;
        part.setRects(rects_.data(), int(rects_.size()));
        // The first chunk is assigned directly instead of being united with the empty region.
        result.region = result.chunks == 0 ? part : result.region.united(part);
        ++result.chunks;
        if (!rects_.empty()) {
            RegionBounds& total = result.bounds;
            // The first non-empty block takes its bounds as they are; later blocks widen them.
            if (result.rectangles == 0) {
                total = bounds_;
            } else {
                total.left = std::min(total.left, bounds_.left);
                total.top = std::min(total.top, bounds_.top);
                total.right = std::max(total.right, bounds_.right);
                total.bottom = std::max(total.bottom, bounds_.bottom);
            }
            result.rectangles += Count();
        }
        rects_.clear();
        bounds_ = RegionBounds{INT_MAX, INT_MAX, 0, 0};
    }

private:
    std::vector<QRect> rects_;
    RegionBounds bounds_{INT_MAX, INT_MAX, 0, 0};
};

} // namespace

BitmapRegion RegionFromBitmap(const QImage& bitmap, QRgb key, QRgb tolerance) {
    BitmapRegion result;
    if (bitmap.isNull()) {
        return result;
    }
    // RGB32 makes every scanline readable as an array of QRgb, whatever the source format.
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const ChannelBounds red = Bounds(qRed(key), qRed(tolerance));
    const ChannelBounds green = Bounds(qGreen(key), qGreen(tolerance));
    const ChannelBounds blue = Bounds(qBlue(key), qBlue(tolerance));
    auto matches = [&](QRgb pixel) {
        return red.Contains(qRed(pixel)) && green.Contains(qGreen(pixel)) &&
               blue.Contains(qBlue(pixel));
    };

    const int width = pixels.width();
    RectangleBlock block;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < width) {
            const int x0 = x;
            // Example, width 5 with key pixels at 0 and 3: the walk adds (1, y, 2, 1), then (4, y,
            // 1, 1).
            while (x < width && !matches(row[x])) {
                ++x;
            }
            if (x > x0) {
                block.Add(QRect(x0, y, x - x0, 1));
                if (block.Count() == kRegionChunk) {
                    block.FlushInto(result);
                }
            }
            // This can step x to width + 1, which ends the row.
            ++x; // the matching pixel that ended the run
        }
    }
    block.FlushInto(result);
    return result;
}

} // namespace zabblo
