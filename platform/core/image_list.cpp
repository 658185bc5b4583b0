/*
 * Holds named pictures, each turned into 32-bit RGB and cut into a grid of fixed-size patterns,
 * and draws one pattern onto a surface with its transparent colour left out. The constructor works
 * out the grid from the picture and pattern sizes, then records for each pattern the stretches of
 * drawn pixels. Draw only has to clip those stretches and copy them row by row. The list owns its
 * items through unique pointers, so references returned by Add and Find stay valid as more
 * pictures are added.
 */
#include "platform/core/image_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zabblo {

// The initialisers depend on the fields' declaration order, since the sizes are read from picture_
// after its conversion. Alpha is forced opaque on the key here and on each pixel compared against
// it, so only RGB decides transparency. A pattern size of zero or less means the whole picture. A
// picture 100 wide with patterns 32 wide gives 3 columns, and its last 4 pixel columns are never
// drawn.
TPictureCollectionItem::TPictureCollectionItem(std::string name, QImage picture, bool transparent,
                                               QRgb transparentColor, int patternWidth,
                                               int patternHeight)
    : name_(std::move(name)), picture_(picture.convertToFormat(QImage::Format_RGB32)),
      transparent_(transparent), transparentColor_(transparentColor | 0xff000000u),
      patternWidth_(patternWidth > 0 ? patternWidth : picture_.width()),
      patternHeight_(patternHeight > 0 ? patternHeight : picture_.height()),
      columns_(patternWidth_ > 0 ? picture_.width() / patternWidth_ : 0),
      rows_(patternHeight_ > 0 ? picture_.height() / patternHeight_ : 0) {
    BuildRuns();
}

void TPictureCollectionItem::BuildRuns() {
    // Each pattern's run list starts out empty.
    runs_.assign(PatternCount(), {});
    for (int pattern = 0; pattern < PatternCount(); ++pattern) {
        // Patterns are numbered row by row across the grid: with 3 columns, pattern 4 is at column
        // 1, row 1.
        const int left = (pattern % columns_) * patternWidth_;
        const int top = (pattern / columns_) * patternHeight_;
        auto& runs = runs_[pattern];
        for (int row = 0; row < patternHeight_; ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(top + row));
            int x = 0;
            while (x < patternWidth_) {
                // Skips keyed pixels. A picture that is not transparent never skips, so each of
                // its rows becomes one run of the full pattern width.
                while (x < patternWidth_ && transparent_ &&
                       (line[left + x] | 0xff000000u) == transparentColor_) {
                    ++x;
                }
                const int start = x;
                while (x < patternWidth_ &&
                       !(transparent_ && (line[left + x] | 0xff000000u) == transparentColor_)) {
                    ++x;
                }
                // A row that ends in keyed pixels leaves an empty stretch, and that stretch is not
                // stored.
                if (x > start) {
                    runs.push_back({row, start, x - start});
                }
            }
        }
    }
}

void TPictureCollectionItem::Draw(QImage& surface, int x, int y, int pattern) const {
    if (pattern < 0 || pattern >= PatternCount()) {
        return;
    }
    const int left = (pattern % columns_) * patternWidth_;
    const int top = (pattern / columns_) * patternHeight_;
    const int surfaceWidth = surface.width();
    const int surfaceHeight = surface.height();
    // The pattern lies wholly off the surface.
    if (x >= surfaceWidth || y >= surfaceHeight || x + patternWidth_ <= 0 ||
        y + patternHeight_ <= 0) {
        return;
    }
    for (const Run& run : runs_[pattern]) {
        const int destY = y + run.Row;
        if (destY < 0 || destY >= surfaceHeight) {
            continue;
        }
        int start = x + run.Start;
        int end = start + run.Length;
        // Example: x = -5 and a run starting at 2 with length 10 give start -3 and end 7. It is
        // clipped to 0..7, and the source is advanced by 3 pixels past the run's start.
        const int clippedStart = std::max(start, 0);
        const int clippedEnd = std::min(end, surfaceWidth);
        if (clippedStart >= clippedEnd) {
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(picture_.constScanLine(top + run.Row)) +
                             left + run.Start + (clippedStart - start);
        auto* dest = reinterpret_cast<QRgb*>(surface.scanLine(destY)) + clippedStart;
        // Drawn pixels replace the surface's pixels outright; nothing is blended.
        std::memcpy(dest, source, sizeof(QRgb) * static_cast<size_t>(clippedEnd - clippedStart));
    }
}

TPictureCollectionItem& TDXImageList::Add(std::string name, QImage picture, bool transparent,
                                          QRgb transparentColor, int patternWidth,
                                          int patternHeight) {
    items_.push_back(std::make_unique<TPictureCollectionItem>(std::move(name), std::move(picture),
                                                              transparent, transparentColor,
                                                              patternWidth, patternHeight));
    return *items_.back();
}

// Linear search by exact name. If two pictures share a name, the one added first is found.
const TPictureCollectionItem& TDXImageList::Find(std::string_view name) const {
    for (const auto& item : items_) {
        if (item->Name() == name) {
            return *item;
        }
    }
    throw std::runtime_error("Image '" + std::string(name) + "' not found");
}

} // namespace zabblo
