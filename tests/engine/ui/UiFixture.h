#pragma once

#include "support/EngineFixture.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>

namespace engine::testing {

/// A running scene on a 400x400 design area, with a small picture "box.png" (40x40) among the assets.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director->setFrameSize(Size(400, 400));
        director->setDesignResolutionSize(400, 400, ResolutionPolicy::NoBorder);
        m_assets = std::filesystem::temp_directory_path() / "lexavo_ui_assets";
        std::filesystem::create_directories(m_assets);
        Image image;
        image.initFilled(40, 40, 0xFFFFFFFF);
        image.saveToFile((m_assets / "box.png").string());
        FileUtils::getInstance()->setAssetRoot(m_assets.string());
        FileUtils::getInstance()->addSearchPath(LEXAVO_ASSET_DIR); // the bundled fonts
        frames(1);
    }

    /// Returns a plain sprite of `size`.
    static Sprite* square(float size) {
        Image image;
        image.initFilled(static_cast<int>(size), static_cast<int>(size), 0xFFFFFFFF);
        return Sprite::createWithTexture(Texture::createWithImage(image));
    }
    /// Presses at `from`, moves through `to` in `steps` frames, and lifts there.
    void drag(const Vec2& from, const Vec2& to, int steps = 4) {
        director->injectTouch(TouchPhase::Began, 0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            director->injectTouch(TouchPhase::Moved, 0, from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        director->injectTouch(TouchPhase::Ended, 0, to);
        frames(1);
    }
    void tap(const Vec2& at) {
        director->injectTap(at);
        frames(1);
    }

    std::filesystem::path m_assets;
};

} // namespace engine::testing
