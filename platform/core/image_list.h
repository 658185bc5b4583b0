#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zabblo {

// One named picture of the image list. A picture may be cut into patterns of a
// fixed size (the font's glyph cells); otherwise the whole picture is one image.
// Transparent pictures are drawn without their transparent colour.
class TPictureCollectionItem {
public:
    TPictureCollectionItem(std::string name, QImage picture, bool transparent,
                           QRgb transparentColor, int patternWidth = 0, int patternHeight = 0);

    const std::string& Name() const { return name_; }
    const QImage& Picture() const { return picture_; }
    bool Transparent() const { return transparent_; }
    QRgb TransparentColor() const { return transparentColor_; }

    // An image's size: its pattern size where one is set, else the picture's.
    int Width() const { return patternWidth_; }
    int Height() const { return patternHeight_; }
    int PatternCount() const { return columns_ * rows_; }

    // Draws pattern `pattern` with its top-left corner at (x, y), clipped to the surface.
    void Draw(QImage& surface, int x, int y, int pattern = 0) const;

private:
    // A horizontal stretch of drawn pixels within one row of the picture.
    struct Run {
        int Row;
        int Start;
        int Length;
    };
    void BuildRuns();

    std::string name_;
    QImage picture_;
    bool transparent_;
    QRgb transparentColor_;
    int patternWidth_;
    int patternHeight_;
    int columns_;
    int rows_;
    // Per pattern, the drawn runs in pattern coordinates, top row first. Built
    // once, so that drawing a keyed picture is a few memcpy calls per row.
    std::vector<std::vector<Run>> runs_;
};

// The named pictures the play area is drawn from.
class TDXImageList {
public:
    TPictureCollectionItem& Add(std::string name, QImage picture, bool transparent,
                                QRgb transparentColor, int patternWidth = 0, int patternHeight = 0);
    // The picture of that name; a name that is not in the list raises an error.
    const TPictureCollectionItem& Find(std::string_view name) const;
    // The picture at a position in the order the pictures were added.
    const TPictureCollectionItem& Item(int index) const { return *items_.at(index); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};

} // namespace zabblo
