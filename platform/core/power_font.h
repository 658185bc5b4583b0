#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace zabblo {

class TPictureCollectionItem;

// Text drawn from a picture of glyph cells. Each character is looked up in the
// alphabet; its first position p (from 1) selects cell p - 1. Every character,
// drawn or not, advances by the cell width, and the text starts one cell right
// of the given x.
class TDXPowerFont {
public:
    TDXPowerFont(const TPictureCollectionItem* font, std::string alphabets)
        : font_(font), alphabets_(std::move(alphabets)) {}

    void SetFont(const TPictureCollectionItem* font) { font_ = font; }
    const std::string& Alphabets() const { return alphabets_; }

    void TextOut(QImage& surface, int x, int y, std::string_view text) const;

private:
    const TPictureCollectionItem* font_;
    std::string alphabets_;
};

} // namespace zabblo
