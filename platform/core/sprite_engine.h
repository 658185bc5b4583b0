#pragma once

#include <QImage>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zabblo {

class TDXSpriteEngine;
class TPictureCollectionItem;

// A position in whole pixels, cut toward zero. Positions may arrive from the
// network as any finite number, so the result is held within a range that every
// drawing and collision computation can take.
int WholePixels(double position);

// A sprite of the play area: a position in double-precision pixels of the drawing
// surface (its top-left corner), a size, a drawing order and a per-frame move.
class TSprite {
public:
    virtual ~TSprite() = default;

    double X = 0.0;
    double Y = 0.0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;

    int Z() const { return z_; }
    void SetZ(int z);
    bool Deaded() const { return dead_; }
    // Marks the sprite for removal by the engine's next sweep.
    void Dead() { dead_ = true; }
    // Whether collision tests of other sprites consider this one.
    virtual bool TakesPartInCollisions() const { return true; }

    TDXSpriteEngine& Engine() const { return *engine_; }

    // The engine's collision test for this sprite: calls DoCollision with every
    // other sprite whose rectangle overlaps this one's.
    void Collision();

protected:
    explicit TSprite(TDXSpriteEngine& engine) : engine_(&engine) {}

    virtual void DoMove(int moveCount) { (void)moveCount; }
    virtual void DoDraw(QImage& surface) { (void)surface; }
    virtual void DoCollision(TSprite& other, bool& done) {
        (void)other;
        (void)done;
    }

private:
    friend class TDXSpriteEngine;
    TDXSpriteEngine* engine_;
    int z_ = 0;
    bool dead_ = false;
};

// A sprite drawn from the first pattern of one picture of the image list.
class TImageSprite : public TSprite {
public:
    explicit TImageSprite(TDXSpriteEngine& engine) : TSprite(engine) {}

    const TPictureCollectionItem* Image = nullptr;

protected:
    void DoDraw(QImage& surface) override;
};

// A sprite drawing a map of image cells, either once at its position or, with
// the tile flag, repeated over the whole surface. It never collides.
class TBackgroundSprite : public TSprite {
public:
    explicit TBackgroundSprite(TDXSpriteEngine& engine) : TSprite(engine) {}

    const TPictureCollectionItem* Image = nullptr;
    bool Tile = false;

    void SetMapSize(int mapWidth, int mapHeight);
    int MapWidth() const { return mapWidth_; }
    int MapHeight() const { return mapHeight_; }
    // The pattern shown in a cell; every cell starts with the first pattern.
    int& Chip(int mapX, int mapY) { return chips_.at(mapY * mapWidth_ + mapX); }

    bool TakesPartInCollisions() const override { return false; }

protected:
    void DoDraw(QImage& surface) override;

private:
    int mapWidth_ = 0;
    int mapHeight_ = 0;
    std::vector<int> chips_;
};

// Owns the sprites; moves them in the order they were created, draws them by
// drawing order, and answers collision tests.
class TDXSpriteEngine {
public:
    template <class T, class... Args> T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<TSprite, T>);
        auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *sprite;
        sprites_.push_back(std::move(sprite));
        drawOrderValid_ = false;
        return ref;
    }

    // Calls every sprite's per-frame move with the move count, in creation order.
    void Move(int moveCount);
    // Removes the sprites marked dead.
    void Dead();
    // Draws every visible sprite, lowest drawing order first (creation order among equals).
    void Draw(QImage& surface);
    void Collision(TSprite& asking);

    int Count() const { return static_cast<int>(sprites_.size()); }
    TSprite& Item(int index) const { return *sprites_.at(index); }

private:
    friend class TSprite;
    std::vector<std::unique_ptr<TSprite>> sprites_;
    std::vector<TSprite*> drawOrder_;
    bool drawOrderValid_ = false;
};

} // namespace zabblo
