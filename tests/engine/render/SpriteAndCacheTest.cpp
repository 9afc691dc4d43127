/*
 * Checks how sprites get their textures from picture files and how the shared texture cache hands
 * out, drops and reloads them. The fixture fills a temporary asset root with one real 6 × 4
 * picture and two files that do not decode, and the tests name them relative to that root. The
 * cache is a singleton, so SetUp and TearDown empty it to keep textures of one test out of the
 * counts of the next.
 */
#include "support/EngineFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {
class SpriteAndCacheTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = std::filesystem::temp_directory_path() / "lexavo_sprite_test";
        std::filesystem::create_directories(m_dir);
        FileUtils::getInstance()->setAssetRoot(m_dir.string());
        Image image;
        image.initFilled(6, 4, 0x336699FF);
        image.saveToFile((m_dir / "tile.png").string());
        // The stream is a temporary, so the text is flushed and the file closed before the next
        // statement runs.
        std::ofstream(m_dir / "broken.png") << "not a picture";
        // Opening the stream without writing is enough to leave a file of zero bytes.
        std::ofstream(m_dir / "empty.png");
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(SpriteAndCacheTest, CreationFailsForMissingOrUndecodablePictures) {
    for (const char* name : {"missing.png", "broken.png", "empty.png", ""})
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* sprite = Sprite::create("tile.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    sprite->setTexture("missing.png"); // keeps what it shows
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
}

TEST_F(SpriteAndCacheTest, CacheSharesTexturesAndReloadsAfterBeingEmptied) {
    TextureCache* cache = TextureCache::getInstance();
    Sprite* first = Sprite::create("tile.png");
    Sprite* second = Sprite::create("tile.png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(cache->getTextureCount(), 1u);

    RefPtr<Sprite> shown(first); // still on screen while a pop-up closes
    frames(1);                   // the autorelease pool lets go of the unused sprite
    // The cache gives up its entry although the sprite still shows the texture, so the reads below
    // prove that the sprite's own reference keeps it alive.
    cache->removeAllTextures();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_EQ(shown->getTexture()->getImage().getPixel(1, 1), 0x336699FFu);

    Sprite* reloaded = Sprite::create("tile.png");
    ASSERT_NE(reloaded, nullptr);
    // Pixel (5, 3) is the far corner of the 6 × 4 picture, so the reload is checked to its end.
    EXPECT_EQ(reloaded->getTexture()->getImage().getPixel(5, 3), 0x336699FFu);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(SpriteAndCacheTest, RemoveUnusedKeepsTexturesThatSpritesStillShow) {
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Sprite> kept(Sprite::create("tile.png"));
    Image other;
    other.initFilled(2, 2, 0xFFFFFFFF);
    cache->addImage(other, "photo-42");
    // Once the pool has drained, the reference held through kept decides that tile.png stays,
    // while photo-42 has no sprite behind it.
    frames(1);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("tile.png"), kept->getTexture());
    EXPECT_EQ(cache->getTextureForKey("photo-42"), nullptr);
}
