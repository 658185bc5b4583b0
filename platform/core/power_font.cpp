/*
 * Draws a string one glyph at a time from the patterns of the font's picture.
 */
#include "platform/core/power_font.h"

#include "platform/core/image_list.h"

namespace zabblo {

void TDXPowerFont::TextOut(QImage& surface, int x, int y, std::string_view text) const {
    if (!font_) {
        return;
    }
    const int advance = font_->Width();
    // With x = 10 and 8-pixel cells, the first character is drawn at 18 and the second at 26. A
    // character missing from the alphabet leaves its cell blank.
    for (size_t k = 1; k <= text.size(); ++k) {
        const auto position = alphabets_.find(text[k - 1]);
        if (position != std::string::npos) {
            font_->Draw(surface, x + advance * static_cast<int>(k), y, static_cast<int>(position));
        }
    }
}

} // namespace zabblo
