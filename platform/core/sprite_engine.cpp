#include "platform/core/sprite_engine.h"

#include "platform/core/image_list.h"

#include <algorithm>

namespace zabblo {

namespace {

// A sprite's rectangle for collision tests: the position cut to whole pixels
// toward zero, and the sprite's size.
struct PixelRect {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

PixelRect RectOf(const TSprite& sprite) {
    const int left = WholePixels(sprite.X);
    const int top = WholePixels(sprite.Y);
    return {left, top, left + sprite.Width, top + sprite.Height};
}

// Touching edges do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

constexpr double kFarAway = 1 << 24;

} // namespace

int WholePixels(double position) {
    if (!(position > -kFarAway)) {
        return -static_cast<int>(kFarAway);
    }
    if (!(position < kFarAway)) {
        return static_cast<int>(kFarAway);
    }
    return static_cast<int>(position);
}

void TSprite::SetZ(int z) {
    if (z != z_) {
        z_ = z;
        engine_->drawOrderValid_ = false;
    }
}

void TSprite::Collision() {
    engine_->Collision(*this);
}

void TImageSprite::DoDraw(QImage& surface) {
    if (Image) {
        Image->Draw(surface, WholePixels(X), WholePixels(Y));
    }
}

void TBackgroundSprite::SetMapSize(int mapWidth, int mapHeight) {
    mapWidth_ = mapWidth;
    mapHeight_ = mapHeight;
    chips_.assign(static_cast<size_t>(mapWidth) * mapHeight, 0);
}

void TBackgroundSprite::DoDraw(QImage& surface) {
    if (!Image || mapWidth_ <= 0 || mapHeight_ <= 0) {
        return;
    }
    const int cellWidth = Image->Width();
    const int cellHeight = Image->Height();
    const int mapPixelWidth = cellWidth * mapWidth_;
    const int mapPixelHeight = cellHeight * mapHeight_;
    int originX = WholePixels(X);
    int originY = WholePixels(Y);
    int lastX = originX + mapPixelWidth;
    int lastY = originY + mapPixelHeight;
    if (Tile) {
        // Start one whole map left of and above the surface's corner, so that the
        // repeats cover the surface wherever the sprite stands.
        originX = originX % mapPixelWidth;
        originY = originY % mapPixelHeight;
        if (originX > 0) {
            originX -= mapPixelWidth;
        }
        if (originY > 0) {
            originY -= mapPixelHeight;
        }
        lastX = surface.width();
        lastY = surface.height();
    }
    for (int top = originY; top < lastY; top += cellHeight) {
        const int row = ((top - originY) / cellHeight) % mapHeight_;
        for (int left = originX; left < lastX; left += cellWidth) {
            const int column = ((left - originX) / cellWidth) % mapWidth_;
            Image->Draw(surface, left, top, Chip(column, row));
        }
    }
}

void TDXSpriteEngine::Move(int moveCount) {
    // Index loop: a move step may add sprites.
    for (size_t i = 0; i < sprites_.size(); ++i) {
        sprites_[i]->DoMove(moveCount);
    }
}

void TDXSpriteEngine::Dead() {
    const auto removed = std::erase_if(sprites_, [](const auto& sprite) { return sprite->dead_; });
    if (removed > 0) {
        drawOrderValid_ = false;
    }
}

void TDXSpriteEngine::Draw(QImage& surface) {
    if (!drawOrderValid_) {
        drawOrder_.clear();
        for (const auto& sprite : sprites_) {
            drawOrder_.push_back(sprite.get());
        }
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                         [](const TSprite* a, const TSprite* b) { return a->z_ < b->z_; });
        drawOrderValid_ = true;
    }
    for (TSprite* sprite : drawOrder_) {
        if (sprite->Visible) {
            sprite->DoDraw(surface);
        }
    }
}

void TDXSpriteEngine::Collision(TSprite& asking) {
    const PixelRect askingRect = RectOf(asking);
    bool done = false;
    for (size_t i = 0; i < sprites_.size(); ++i) {
        TSprite& other = *sprites_[i];
        if (&other == &asking || !other.TakesPartInCollisions()) {
            continue;
        }
        if (Overlap(askingRect, RectOf(other))) {
            // The done flag would only stop a search into sprites nested inside
            // `other`; there are none, so every overlapping sprite is reported.
            asking.DoCollision(other, done);
        }
    }
}

} // namespace zabblo
