#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using engine::Image;

namespace {
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("lexavo_image_" + name)).string();
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image checkerboard() {
    Image image;
    image.initFilled(4, 3, 0xFF0000FF);
    uint8_t* p = image.getMutableData();
    p[(1 * 4 + 2) * 4 + 0] = 0; // pixel (2,1) becomes transparent green
    p[(1 * 4 + 2) * 4 + 1] = 255;
    p[(1 * 4 + 2) * 4 + 3] = 0;
    return image;
}
} // namespace

TEST(Image, SavedPngDecodesToTheSamePixelsFromFileAndBytes) {
    const Image original = checkerboard();
    const std::string path = tempPath("roundtrip.png");
    ASSERT_TRUE(original.saveToFile(path));

    Image fromFile, fromBytes;
    ASSERT_TRUE(fromFile.initWithImageFile(path));
    const auto bytes = readBytes(path);
    ASSERT_TRUE(fromBytes.initWithImageData(bytes.data(), bytes.size()));
    for (const Image* decoded : {&fromFile, &fromBytes}) {
        ASSERT_EQ(decoded->getWidth(), 4);
        ASSERT_EQ(decoded->getHeight(), 3);
        EXPECT_EQ(decoded->getPixel(0, 0), 0xFF0000FFu);
        EXPECT_EQ(decoded->getPixel(2, 1), 0x00FF0000u);
    }
    std::filesystem::remove(path);
}

TEST(Image, DecodesJpegBytes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    const std::string path = tempPath("blue.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0);
    SDL_FreeSurface(surface);

    const auto bytes = readBytes(path);
    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 16);
    const uint32_t pixel = image.getPixel(8, 4);
    EXPECT_LT(pixel >> 24, 16u);          // red
    EXPECT_GT((pixel >> 8) & 0xFF, 230u); // blue
    std::filesystem::remove(path);
}

TEST(Image, RejectsMissingBrokenAndHostileInput) {
    const Image original = checkerboard();
    const std::string path = tempPath("valid.png");
    ASSERT_TRUE(original.saveToFile(path));
    const auto valid = readBytes(path);
    std::filesystem::remove(path);

    std::vector<unsigned char> truncated(valid.begin(), valid.begin() + valid.size() / 2);
    std::vector<unsigned char> huge = valid; // IHDR claiming 100000 x 100000
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    const std::string text = "<html>not found</html>";
    const std::vector<std::vector<unsigned char>> cases = {
        truncated, huge, {text.begin(), text.end()}, {0xFF, 0xD8, 0xFF}, {}};
    for (const auto& bytes : cases) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size())) << bytes.size() << " bytes";
        EXPECT_TRUE(image.isEmpty());
    }
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(tempPath("does-not-exist.png")));
    EXPECT_FALSE(Image().saveToFile(tempPath("empty.png")));
}
